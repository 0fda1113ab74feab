// COMMAND.COM's internal commands on files and the environment (TYPE, ECHO, CD, DEL, SET) and
// its lookup of programs on the PATH. The other parts: command_main.cpp (the prompt),
// command_line.cpp (which command a line is), command_text.cpp, command_dir.cpp,
// command_copy.cpp, command_batch.cpp, command_break.cpp, command_if.cpp, command_for.cpp,
// command_redirect.cpp, command_pipe.cpp, command_external.cpp (running programs),
// command_help.cpp.
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "dos/dos.h"
#include "dos/file.h"
#include "dosprog.h"
#include "pc/machine.h"

// Carries out commands that each get the raw text after their name, trim it as they need, print
// their own messages and return 0 or 1. ECHO changes the shared echoOn, SET the environment, and
// DEL uses isDirectory to widen a directory name to its files. Program lookup is separate:
// findCommand builds candidate names and folders, then returns the first combination that exists
// accepts. isDirectory counts a failed attribute lookup as "no directory".
bool isDirectory(const std::string& path) {
    uint8_t attributes = 0;
    return dosGetAttributes(path.c_str(), &attributes) == DOS_OK && (attributes & ATTR_DIRECTORY);
}

int commandType(const std::string& arguments) {
    std::string name = trim(arguments);
    if (name.empty()) {
        outLine("Required parameter missing");
        return 1;
    }
    DosError error = DOS_OK;
    File* file = fileOpen(name.c_str(), "rb", &error);
    if (!file) {
        outLine(dosErrorText(error) + " - " + name);
        return 1;
    }
    std::string text;
    // Ctrl-Z ends the text just as the file's end does, so nothing after it is shown.
    for (int c = fileGetc(file); c != FILE_EOF && c != 0x1A; c = fileGetc(file)) {
        if (c != '\r') {
            text += static_cast<char>(c);
        }
    }
    fileClose(file);
    out(text);
    // A last line without a line feed gets one, so later output starts on its own line; an empty
    // file gets none.
    if (!text.empty() && text.back() != '\n') {
        outLine("");
    }
    return 0;
}

int commandEcho(const std::string& arguments) {
    std::string text = arguments;
    // The dot form is tested first, so "ECHO." prints an empty line and "ECHO.ON" prints ON
    // without switching anything.
    if (!text.empty() && text[0] == '.') {
        outLine(text.substr(1));
        return 0;
    }
    std::string word = upper(trim(text));
    if (word.empty()) {
        outLine(echoOn ? "ECHO is on" : "ECHO is off");
    } else if (word == "ON" || word == "OFF") {
        echoOn = word == "ON";
    } else {
        // The untrimmed text is printed; trimming served only to recognise ON, OFF and nothing.
        outLine(text);
    }
    return 0;
}

int commandCd(const std::string& arguments) {
    std::string path = trim(arguments);
    if (path.empty()) {
        outLine(currentDirectory());
        return 0;
    }
    // A drive alone asks for that drive's current directory and changes nothing.
    if (path.size() == 2 && path[1] == ':') {
        char directory[64] = {};
        // DOS counts drives from 1 here, 0 being the current one: "C:" gives 3.
        uint8_t drive = static_cast<uint8_t>(upper(path)[0] - 'A' + 1);
        if (dosGetCurrentDirectory(drive, directory) != DOS_OK) {
            outLine("Invalid drive");
            return 1;
        }
        // DOS returns the directory without drive and leading backslash, so both are put in front.
        outLine(upper(path) + "\\" + directory);
        return 0;
    }
    if (dosChangeDirectory(path.c_str()) != DOS_OK) {
        outLine("Invalid directory");
        return 1;
    }
    return 0;
}

// Turns a DOS error into an exit code; a non-empty `what` is printed in place of the DOS text.
int reportIf(uint16_t error, const std::string& what) {
    if (error == DOS_OK) {
        return 0;
    }
    outLine(what.empty() ? dosErrorText(error) : what);
    return 1;
}

int commandDel(const std::string& arguments) {
    std::string pattern = trim(arguments);
    if (pattern.empty()) {
        outLine("Required parameter missing");
        return 1;
    }
    // This must come before the question below, so that naming a directory is asked about as well.
    if (isDirectory(pattern)) {
        pattern = joinPath(pattern, "*.*");
    }
    if (pattern.find("*.*") != std::string::npos &&
        !askYesNo("All files in directory will be deleted! Are you sure")) {
        return 0;
    }
    // Attribute 0 leaves out hidden files, system files and directories. The list is complete
    // before the first deletion, so deleting can't disturb the search.
    std::vector<FoundEntry> entries = findEntries(pattern, 0);
    if (entries.empty()) {
        outLine("File not found");
        return 1;
    }
    std::string folder = folderOf(pattern);
    int result = 0;
    // From the last name to the first: deleting a name can renumber the aliases after it
    // (LONGNA~2 becomes LONGNA~1), never those before it.
    for (auto found = entries.rbegin(); found != entries.rend(); ++found) {
        const FoundEntry& entry = *found;
        std::string path = joinPath(folder, entry.name);
        uint16_t error = dosDeleteFile(path.c_str());
        if (error != DOS_OK) {
            outLine(dosErrorText(error) + " - " + path);
            // One failure sets the result, but the remaining files are still tried.
            result = 1;
        }
    }
    return result;
}

int commandSet(const std::string& arguments) {
    std::string text = trim(arguments);
    size_t equals = text.find('=');
    if (text.empty() || equals == std::string::npos) {
        const char* entries[256] = {};
        size_t count = dosEnvironment(entries, 256);
        // The second bound keeps the loop inside the array should count be larger than 256.
        for (size_t i = 0; i < count && i < 256; ++i) {
            // Without "=", the text is a prefix in any case: "SET pa" lists PATH and whatever else
            // starts with PA.
            if (text.empty() || upper(entries[i]).rfind(upper(text), 0) == 0) {
                outLine(entries[i]);
            }
        }
        return 0;
    }
    // Only the first "=" divides, so "A=B=C" sets A to "B=C". The name is stored in upper case,
    // the value as typed.
    machineSetEnv(upper(text.substr(0, equals)), text.substr(equals + 1));
    return 0;
}

// --- external programs -----------------------------------------------------------------------

namespace {

// Wildcards are refused because the search would accept them and report some other file's presence
// as a match.
bool exists(const std::string& name) {
    DosFindData found{};
    return name.find_first_of("*?") == std::string::npos &&
           dosFindFirst(name.c_str(), 0, &found) == DOS_OK;
}

} // namespace

// The current directory, then each PATH entry; ".COM", ".EXE", ".BAT" for a name without one.
std::string findCommand(const std::string& name) {
    std::vector<std::string> candidates;
    // The dot is looked for after the last separator, so "C:\V1.0\EDIT" counts as having no
    // extension.
    size_t slash = name.find_last_of("\\:");
    bool hasExtension =
        name.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
    for (const char* extension : {".COM", ".EXE", ".BAT"}) {
        candidates.push_back(hasExtension ? name : name + extension);
        if (hasExtension) {
            break;
        }
    }
    bool hasFolder = name.find_first_of("\\:") != std::string::npos;
    // The empty folder leaves the name as typed, relative to the current directory; it is the only
    // one tried when the name has its own folder or drive.
    std::vector<std::string> folders = {""};
    const char* path = dosGetEnv("PATH");
    if (!hasFolder && path) {
        std::string list = path;
        size_t at = 0;
        // For "A;B", at goes 0, 2, 4 and stops past size 3. Empty entries, as after a closing ";",
        // are skipped.
        while (at <= list.size()) {
            size_t end = list.find(';', at);
            if (end == std::string::npos) {
                end = list.size();
            }
            std::string entry = trim(list.substr(at, end - at));
            if (!entry.empty()) {
                folders.push_back(entry);
            }
            at = end + 1;
        }
    }
    for (const std::string& candidate : candidates) {
        for (const std::string& folder : folders) {
            std::string full = joinPath(folder, candidate);
            if (exists(full)) {
                return full;
            }
        }
    }
    return "";
}
