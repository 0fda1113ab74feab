// COMMAND.COM's internal commands on files and the environment (DIR, TYPE, ECHO, CD, DEL,
// COPY, SET) and its lookup of programs on the PATH. The other parts: command_main.cpp (the
// prompt), command_line.cpp (which command a line is), command_text.cpp, command_batch.cpp,
// command_break.cpp, command_if.cpp, command_for.cpp, command_redirect.cpp,
// command_external.cpp (running programs), command_help.cpp.
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "dosprog.h"
#include "platform/dos.h"
#include "platform/file.h"
#include "platform/machine.h"

namespace {

std::string twoDigits(unsigned value) {
    char text[8];
    snprintf(text, sizeof text, "%02u", value % 100);
    return text;
}

std::string dateText(uint16_t date) {
    return twoDigits((date >> 5) & 15) + "-" + twoDigits(date & 31) + "-" +
           twoDigits(((date >> 9) + 80) % 100);
}

std::string timeText(uint16_t time) {
    unsigned hour = time >> 11;
    unsigned minute = (time >> 5) & 63;
    char text[16];
    snprintf(text, sizeof text, "%2u:%02u%c", hour % 12 == 0 ? 12 : hour % 12, minute,
             hour < 12 ? 'a' : 'p');
    return text;
}

} // namespace

bool isDirectory(const std::string& path) {
    uint8_t attributes = 0;
    return dosGetAttributes(path.c_str(), &attributes) == DOS_OK && (attributes & ATTR_DIRECTORY);
}

int commandDir(const std::string& arguments) {
    bool wide = false;
    std::string pattern;
    for (const std::string& word : words(arguments)) {
        std::string option = upper(word);
        if (option == "/W") {
            wide = true;
        } else if (option[0] != '/') {
            pattern = word;
        }
    }
    if (pattern.empty()) {
        pattern = "*.*";
    } else if (pattern.back() == '\\' || pattern.back() == ':') {
        pattern += "*.*";
    } else if (pattern.find_first_of("*?") == std::string::npos && isDirectory(pattern)) {
        pattern = joinPath(pattern, "*.*");
    }
    std::string folder = folderOf(pattern);
    std::string shown = currentDirectory();
    if (folder.size() >= 2 && folder[1] == ':') {
        shown = folder;
    } else if (!folder.empty() && folder[0] == '\\') {
        shown = shown.substr(0, 2) + folder;
    } else if (!folder.empty()) {
        shown = joinPath(shown, folder);
    }
    shown = upper(shown);
    outLine("");
    outLine(" Directory of " + shown);
    outLine("");
    DosFindData found{};
    unsigned files = 0;
    unsigned long bytes = 0;
    int column = 0;
    for (uint16_t status = dosFindFirst(pattern.c_str(), ATTR_DIRECTORY, &found); status == DOS_OK;
         status = dosFindNext(&found)) {
        std::string name = found.name;
        bool folderEntry = (found.attribute & ATTR_DIRECTORY) != 0;
        if (wide) {
            std::string cell = folderEntry ? "[" + name + "]" : name;
            cell.resize(16, ' ');
            out(cell);
            if (++column == 5) {
                outLine("");
                column = 0;
            }
        } else {
            std::string base = name;
            std::string extension;
            size_t dot = name.find('.');
            if (dot != std::string::npos && name != "." && name != "..") {
                base = name.substr(0, dot);
                extension = name.substr(dot + 1);
            }
            char line[96];
            snprintf(line, sizeof line, "%-8s %-3s %14s %s %s", base.c_str(), extension.c_str(),
                     folderEntry ? "<DIR>" : std::to_string(found.size).c_str(),
                     dateText(found.date).c_str(), timeText(found.time).c_str());
            outLine(line);
        }
        if (!folderEntry) {
            ++files;
            bytes += found.size;
        }
    }
    if (wide && column != 0) {
        outLine("");
    }
    char summary[96];
    snprintf(summary, sizeof summary, "%9u file(s) %14lu bytes", files, bytes);
    outLine(summary);
    DiskFree space{};
    uint8_t drive = folder.size() >= 2 && folder[1] == ':'
                        ? static_cast<uint8_t>(upper(folder.substr(0, 1))[0] - 'A' + 1)
                        : 0;
    if (dosDiskFree(drive, &space) == DOS_OK) {
        unsigned long freeBytes =
            (unsigned long)space.availableClusters * space.sectorsPerCluster * space.bytesPerSector;
        snprintf(summary, sizeof summary, "%24lu bytes free", freeBytes);
        outLine(summary);
    }
    return 0;
}

int commandType(const std::string& arguments) {
    std::string name = trim(arguments);
    if (name.empty()) {
        outLine("Required parameter missing");
        return 1;
    }
    File* file = fileOpen(name.c_str(), "rb");
    if (!file) {
        outLine(dosErrorText(fileLastError()) + " - " + name);
        return 1;
    }
    std::string text;
    for (int c = fileGetc(file); c != FILE_EOF && c != 0x1A; c = fileGetc(file)) {
        if (c != '\r') {
            text += static_cast<char>(c);
        }
    }
    fileClose(file);
    out(text);
    if (!text.empty() && text.back() != '\n') {
        outLine("");
    }
    return 0;
}

int commandEcho(const std::string& arguments) {
    std::string text = arguments;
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
    if (path.size() == 2 && path[1] == ':') {
        char directory[64] = {};
        uint8_t drive = static_cast<uint8_t>(upper(path)[0] - 'A' + 1);
        if (dosGetCurrentDirectory(drive, directory) != DOS_OK) {
            outLine("Invalid drive");
            return 1;
        }
        outLine(upper(path) + "\\" + directory);
        return 0;
    }
    if (dosChangeDirectory(path.c_str()) != DOS_OK) {
        outLine("Invalid directory");
        return 1;
    }
    return 0;
}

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
    if (isDirectory(pattern)) {
        pattern = joinPath(pattern, "*.*");
    }
    if (pattern.find("*.*") != std::string::npos &&
        !askYesNo("All files in directory will be deleted! Are you sure")) {
        return 0;
    }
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
        for (size_t i = 0; i < count && i < 256; ++i) {
            if (text.empty() || upper(entries[i]).rfind(upper(text), 0) == 0) {
                outLine(entries[i]);
            }
        }
        return 0;
    }
    machineSetEnv(upper(text.substr(0, equals)), text.substr(equals + 1));
    return 0;
}

// --- external programs -----------------------------------------------------------------------

namespace {

bool exists(const std::string& name) {
    DosFindData found{};
    return name.find_first_of("*?") == std::string::npos &&
           dosFindFirst(name.c_str(), 0, &found) == DOS_OK;
}

} // namespace

// The current directory, then each PATH entry; ".COM", ".EXE", ".BAT" for a name without one.
std::string findCommand(const std::string& name) {
    std::vector<std::string> candidates;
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
    std::vector<std::string> folders = {""};
    const char* path = dosGetEnv("PATH");
    if (!hasFolder && path) {
        std::string list = path;
        size_t at = 0;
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
