// COMMAND.COM: the command interpreter. "/C command" runs one command line; without it, a
// prompt reads command lines until EXIT. Internal commands (DIR, TYPE, ECHO, CD, MD, RD, DEL,
// REN, COPY, SET, PATH, VER, CLS, PAUSE, REM, drive changes) work on the shell's drives;
// other names are looked up like DOS does and run: host programs in this terminal, DOS
// programs in DOSBox, batch files line by line.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "batch_file.h"
#include "dosprog.h"
#include "platform/dos.h"
#include "platform/exec.h"
#include "platform/file.h"
#include "platform/machine.h"

namespace {

// Runs command lines that come from the arguments, the prompt or a batch file. They all go through
// runLine, which splits off the command word, handles internal commands itself and hands other
// names to runExternal, where the file found decides between a host process, DOSBox and a batch.
// Batch lines lead back into runLine, so the echo setting, the exit request and the pending batch
// are kept here, shared by the nested calls. Commands return 0 for success and otherwise a nonzero
// status; "/C" passes it to the caller, the prompt ignores it.
bool echoOn = true;     // batch lines are shown before they run
// Never cleared once set; the batch loops and the prompt loop test it after a line has run.
bool exitAsked = false; // EXIT was given
// Stays at 0 or 1, because a batch named inside another is chained and not nested.
int batchDepth = 0;     // batch files running (the one started from the command line: 1)

// A batch file named by a line of a running batch: as in DOS it takes that batch's place
// instead of running inside it, so a batch that names itself loops instead of nesting
// without end.
struct ChainedBatch {
    bool named = false;    // a line named one
    std::string path;      // its DOS path
    std::string arguments; // its arguments
};
// Filled by runBatch while a batch is running, and taken out again by the loop of the outermost
// runBatch.
ChainedBatch chainedBatch;

struct CommandLine {
    std::string name; // the command word, upper case
    std::string rest; // what follows it, leading blanks removed
};

// A carriage return at the end goes too, so a line from a CR LF file does not carry it into names
// and comparisons.
std::string trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return "";
    }
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// Splits at blanks and tabs. Runs of them give no empty words, so callers may look at the first
// character of a word; quotes have no meaning here.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    size_t at = 0;
    for (;;) {
        size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string::npos) {
            break;
        }
        size_t end = text.find_first_of(" \t", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        result.push_back(text.substr(start, end - start));
        at = end;
    }
    return result;
}

// The command word ends at a blank, or where "\", "." or "/" follow an internal name
// ("CD\", "CD..", "DIR/W").
CommandLine splitCommand(const std::string& line) {
    std::string text = trim(line);
    // No separator leaves end at npos, which makes the whole text the name. The slash ends any
    // name: "DIR/W" gives DIR and "/W".
    size_t end = text.find_first_of(" \t/");
    std::string name = upper(text.substr(0, end));
    for (const char* internal : {"CD", "CHDIR", "MD", "RD", "ECHO", "DIR"}) {
        std::string prefix = internal;
        // Only a backslash or dot directly after the internal name splits it: "CD.." becomes CD
        // with "..", while "CDROM" stays a name of its own.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            (name[prefix.size()] == '\\' || name[prefix.size()] == '.')) {
            end = prefix.size();
            name = prefix;
            break;
        }
    }
    std::string rest = end == std::string::npos ? "" : text.substr(end);
    // Just one separating blank goes, so ECHO can print the further ones in "ECHO   text".
    if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) {
        rest = rest.substr(1);
    }
    return CommandLine{name, rest};
}

std::string twoDigits(unsigned value) {
    char text[8];
    snprintf(text, sizeof text, "%02u", value % 100);
    return text;
}

// Unpacks a DOS date: day in the low 5 bits, month in the next 4, years since 1980 above. 0x5822
// is day 2, month 1, year 44, shown as 01-02-24; the modulo carries the year past 1999.
std::string dateText(uint16_t date) {
    return twoDigits((date >> 5) & 15) + "-" + twoDigits(date & 31) + "-" +
           twoDigits(((date >> 9) + 80) % 100);
}

// Unpacks a DOS time, hours from bit 11 and minutes from bit 5, leaving out the seconds. 0x68A0 is
// 13:05 and gives " 1:05p"; hour 0 is shown as 12 with an "a".
std::string timeText(uint16_t time) {
    unsigned hour = time >> 11;
    unsigned minute = (time >> 5) & 63;
    char text[16];
    snprintf(text, sizeof text, "%2u:%02u%c", hour % 12 == 0 ? 12 : hour % 12, minute,
             hour < 12 ? 'a' : 'p');
    return text;
}

// A path whose attributes cannot be read counts as not a directory, so callers go on to treat it
// as a file name or pattern.
bool isDirectory(const std::string& path) {
    uint8_t attributes = 0;
    return dosGetAttributes(path.c_str(), &attributes) == DOS_OK && (attributes & ATTR_DIRECTORY);
}

int commandDir(const std::string& arguments) {
    bool wide = false;
    std::string pattern;
    // The last word that is not a switch becomes the pattern, and switches other than /W are
    // ignored.
    for (const std::string& word : words(arguments)) {
        std::string option = upper(word);
        if (option == "/W") {
            wide = true;
        } else if (option[0] != '/') {
            pattern = word;
        }
    }
    // A drive or folder becomes a search for everything in it: "C:" turns into "C:*.*". A plain
    // name that is no directory stays as it is and lists that one file.
    if (pattern.empty()) {
        pattern = "*.*";
    } else if (pattern.back() == '\\' || pattern.back() == ':') {
        pattern += "*.*";
    } else if (pattern.find_first_of("*?") == std::string::npos && isDirectory(pattern)) {
        pattern = joinPath(pattern, "*.*");
    }
    std::string folder = folderOf(pattern);
    // Builds the full path for the heading. A folder with a drive is shown as given, a rooted one
    // gets the current drive in front ("\SUB" on C: gives "C:\SUB"), and a relative one is joined
    // to the current directory.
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
    // The attribute adds directories to the ordinary files. The same structure goes to every call,
    // since it carries the state of the search from one entry to the next.
    for (uint16_t status = dosFindFirst(pattern.c_str(), ATTR_DIRECTORY, &found); status == DOS_OK;
         status = dosFindNext(&found)) {
        std::string name = found.name;
        bool folderEntry = (found.attribute & ATTR_DIRECTORY) != 0;
        if (wide) {
            std::string cell = folderEntry ? "[" + name + "]" : name;
            // Five cells of 16 characters fill a row of 80 columns.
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
            // "." and ".." would otherwise be cut at their first dot and leave an empty base name.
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
    // A full row has already had its line end, so only a partly filled one needs it here.
    if (wide && column != 0) {
        outLine("");
    }
    char summary[96];
    snprintf(summary, sizeof summary, "%9u file(s) %14lu bytes", files, bytes);
    outLine(summary);
    DiskFree space{};
    // Drive 0 stands for the current drive and A is 1, so "C:" gives 3.
    uint8_t drive = folder.size() >= 2 && folder[1] == ':'
                        ? static_cast<uint8_t>(upper(folder.substr(0, 1))[0] - 'A' + 1)
                        : 0;
    if (dosDiskFree(drive, &space) == DOS_OK) {
        // The cast comes first so that the whole product is worked out in unsigned long and not in
        // a narrower type.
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
    // Ctrl-Z ends a text file as in DOS, even with bytes after it. Carriage returns are dropped,
    // so lines end in a newline alone.
    for (int c = fileGetc(file); c != FILE_EOF && c != 0x1A; c = fileGetc(file)) {
        if (c != '\r') {
            text += static_cast<char>(c);
        }
    }
    fileClose(file);
    out(text);
    // Ends an unfinished last line, so that what is printed next starts on a line of its own.
    if (!text.empty() && text.back() != '\n') {
        outLine("");
    }
    return 0;
}

int commandEcho(const std::string& arguments) {
    std::string text = arguments;
    // The dot form prints whatever follows it: "ECHO." gives an empty line and "ECHO.ON" prints ON
    // without touching the setting.
    if (!text.empty() && text[0] == '.') {
        outLine(text.substr(1));
        return 0;
    }
    std::string word = upper(trim(text));
    if (word.empty()) {
        outLine(echoOn ? "ECHO is on" : "ECHO is off");
    } else if (word == "ON" || word == "OFF") {
        // Inside a batch this lasts until the outermost batch ends, when runBatch puts the earlier
        // setting back.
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
    // A drive alone asks for the current directory on it and changes nothing.
    if (path.size() == 2 && path[1] == ':') {
        char directory[64] = {};
        uint8_t drive = static_cast<uint8_t>(upper(path)[0] - 'A' + 1);
        if (dosGetCurrentDirectory(drive, directory) != DOS_OK) {
            outLine("Invalid drive");
            return 1;
        }
        // DOS gives the directory without drive or leading backslash, so both are added; at the
        // root this leaves "D:\".
        outLine(upper(path) + "\\" + directory);
        return 0;
    }
    if (dosChangeDirectory(path.c_str()) != DOS_OK) {
        outLine("Invalid directory");
        return 1;
    }
    return 0;
}

// Turns a DOS error code into a command's result. A given message replaces the DOS error text, and
// an empty one selects it.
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
    // A directory name has just become such a pattern, so it asks too. Answering no deletes
    // nothing and counts as success.
    if (pattern.find("*.*") != std::string::npos &&
        !askYesNo("All files in directory will be deleted! Are you sure")) {
        return 0;
    }
    // The names are gathered before the first deletion, so removing files cannot disturb a search
    // still under way.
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
            // A file that cannot be deleted does not stop the others, but the command as a whole
            // then reports failure.
            result = 1;
        }
    }
    return result;
}

// Copies what the first word matches to the second word, or into the current directory when there
// is none. Words after the second are ignored.
int commandCopy(const std::string& arguments) {
    std::vector<std::string> parts = words(arguments);
    if (parts.empty()) {
        outLine("Required parameter missing");
        return 1;
    }
    std::string source = parts[0];
    std::string target = parts.size() > 1 ? parts[1] : "";
    if (isDirectory(source)) {
        source = joinPath(source, "*.*");
    }
    std::vector<FoundEntry> entries = findEntries(source, 0);
    if (entries.empty()) {
        outLine("File not found - " + source);
        return 1;
    }
    // The test for an empty target comes first because back() must not be called on an empty
    // string. A closing backslash means a folder even if none is found there.
    bool intoFolder = target.empty() || isDirectory(target) || target.back() == '\\';
    unsigned copied = 0;
    for (const FoundEntry& entry : entries) {
        std::string from = joinPath(folderOf(source), entry.name);
        std::string to = intoFolder ? joinPath(target, entry.name) : target;
        // Neither condition changes during the loop, so this stops on the first entry, before
        // anything has been copied.
        if (!intoFolder && entries.size() > 1) {
            outLine("Cannot copy several files onto one");
            return 1;
        }
        uint16_t error = copyFile(from, to);
        if (error != DOS_OK) {
            outLine(dosErrorText(error) + " - " + from);
            // The remaining files are still tried; the copied count then falls short of the
            // entries, which makes the result 1.
            continue;
        }
        outLine(upper(from));
        ++copied;
    }
    outLine("        " + std::to_string(copied) + " file(s) copied");
    return copied == entries.size() ? 0 : 1;
}

int commandSet(const std::string& arguments) {
    std::string text = trim(arguments);
    size_t equals = text.find('=');
    // Without "=" this only lists variables: all of them, or those that begin with the text, so
    // "SET PA" shows PATH.
    if (text.empty() || equals == std::string::npos) {
        const char* entries[256] = {};
        size_t count = dosEnvironment(entries, 256);
        // The second bound keeps the loop inside the array even if the returned count is larger.
        for (size_t i = 0; i < count && i < 256; ++i) {
            if (text.empty() || upper(entries[i]).rfind(upper(text), 0) == 0) {
                outLine(entries[i]);
            }
        }
        return 0;
    }
    // The split is at the first "=", so a value may hold more of them: "SET X=a=b" stores "a=b" in
    // X.
    machineSetEnv(upper(text.substr(0, equals)), text.substr(equals + 1));
    return 0;
}

// --- external programs -----------------------------------------------------------------------

bool exists(const std::string& name) {
    DosFindData found{};
    // Wildcards are refused first, because a search with them would succeed on some other file's
    // name.
    return name.find_first_of("*?") == std::string::npos &&
           dosFindFirst(name.c_str(), 0, &found) == DOS_OK;
}

// The current directory, then each PATH entry; ".COM", ".EXE", ".BAT" for a name without one.
std::string findCommand(const std::string& name) {
    std::vector<std::string> candidates;
    // The extension is looked for after the last backslash or colon, so the dot in "A.B\PROG" does
    // not count as one.
    size_t slash = name.find_last_of("\\:");
    bool hasExtension =
        name.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
    for (const char* extension : {".COM", ".EXE", ".BAT"}) {
        candidates.push_back(hasExtension ? name : name + extension);
        if (hasExtension) {
            break;
        }
    }
    // A name with a drive or folder is looked up in that place alone, without PATH.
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
            // Empty entries, as between two semicolons or after the last one, are skipped; the
            // empty first folder already stands for the current directory.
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

// Declared ahead because a batch line can lead through runExternal to another batch file.
int runLine(const std::string& line, const std::vector<std::string>& batchArguments);

// Runs the lines of one batch file; a batch file it names is left in chainedBatch.
int runBatchLines(const std::string& path, const std::string& arguments) {
    std::vector<std::string> lines;
    // The whole file is read before the first line runs, so a line that changes or deletes the
    // file does not affect this run.
    if (!readBatch(path, &lines)) {
        return 1;
    }
    std::vector<std::string> batchArguments = words(arguments);
    // Puts the batch file's path at index 0, so that %0 gives it and %1 is the first argument.
    batchArguments.insert(batchArguments.begin(), path);
    int result = 0;
    for (const std::string& text : lines) {
        std::string expanded;
        for (size_t i = 0; i < text.size(); ++i) {
            // With A as first argument, "%1%%" becomes "A%". A number without an argument gives
            // nothing, and a percent sign before any other character stays. The extra step of i
            // passes over the character already used.
            if (text[i] == '%' && i + 1 < text.size()) {
                char next = text[i + 1];
                if (next == '%') {
                    expanded += '%';
                    ++i;
                    continue;
                }
                if (next >= '0' && next <= '9') {
                    size_t index = static_cast<size_t>(next - '0');
                    if (index < batchArguments.size()) {
                        expanded += batchArguments[index];
                    }
                    ++i;
                    continue;
                }
            }
            expanded += text[i];
        }
        std::string shown = trim(expanded);
        // Empty lines and labels are passed over. The test comes after expansion, so a line made
        // up of missing arguments is skipped as well.
        if (shown.empty() || shown[0] == ':') {
            continue;
        }
        // Shown before the line runs, so a CD appears with the directory it starts from. An "@"
        // hides the line and is taken off before it is run.
        if (echoOn && shown[0] != '@') {
            outLine(currentDirectory() + ">" + shown);
        }
        result = runLine(shown[0] == '@' ? shown.substr(1) : shown, batchArguments);
        // Leaves the remaining lines unread after EXIT or once another batch is due to take over.
        if (exitAsked || chainedBatch.named) {
            break;
        }
    }
    return result;
}

// Runs the first batch and then, in a loop, whichever batch each one hands over to, so a long
// chain does not deepen the call stack. The result is that of the last batch run.
int runBatch(const std::string& path, const std::string& arguments) {
    // Inside a batch, another one takes this one's place when this line is done.
    if (batchDepth > 0) {
        chainedBatch = ChainedBatch{true, path, arguments};
        return 0;
    }
    bool savedEcho = echoOn;
    ++batchDepth;
    int result = runBatchLines(path, arguments);
    while (chainedBatch.named && !exitAsked) {
        // Taken out and cleared before it runs. Left set, it would stop the new batch after its
        // first command and keep this loop going.
        ChainedBatch next = chainedBatch;
        chainedBatch = ChainedBatch{};
        result = runBatchLines(next.path, next.arguments);
    }
    chainedBatch = ChainedBatch{};
    --batchDepth;
    echoOn = savedEcho;
    return result;
}

int runHostProgram(const std::string& hostProgram, const std::string& arguments) {
    std::string folder;
    uint16_t error = DOS_OK;
    // The DOS current directory is translated in the parent, where a failure can still be shown
    // before the terminal is given up.
    if (!execHostPath(".", &folder, &error)) {
        outLine(dosErrorText(error));
        return 1;
    }
    std::vector<std::string> argv = execSplitTail(arguments);
    argv.insert(argv.begin(), hostProgram);
    std::vector<std::string> environment = execEnvironment();
    // These pointers refer to the strings above, which must stay alive and unchanged until execve.
    // Preparing them before fork leaves the child little to do.
    std::vector<char*> argvPointers = execPointers(argv);
    std::vector<char*> envPointers = execPointers(environment);
    // From here on, each way back to the caller has to take the terminal again, the failed fork
    // included.
    dosprogReleaseTerminal();
    // Ctrl+C and Ctrl+\ on the terminal are for the program: the interpreter waits them out,
    // as a shell does, and carries on at its prompt. The child takes them by default again.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction savedInterrupt {};
    struct sigaction savedQuit {};
    // Set before fork, so there is no moment at which the program runs and Ctrl+C could still end
    // the interpreter.
    sigaction(SIGINT, &ignore, &savedInterrupt);
    sigaction(SIGQUIT, &ignore, &savedQuit);
    pid_t pid = fork();
    if (pid < 0) {
        sigaction(SIGINT, &savedInterrupt, nullptr);
        sigaction(SIGQUIT, &savedQuit, nullptr);
        dosprogTakeTerminal();
        outLine("Insufficient memory");
        return 1;
    }
    if (pid == 0) {
        execPrepareChild();
        if (chdir(folder.c_str()) == 0) {
            execve(argvPointers[0], argvPointers.data(), envPointers.data());
        }
        // Reached only if chdir or execve failed, and ends the child without running the
        // interpreter's exit handlers.
        _exit(127);
    }
    int status = 0;
    pid_t waited = 0;
    do {
        // A signal can interrupt the wait; trying again avoids leaving the program running while
        // the prompt returns.
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    sigaction(SIGINT, &savedInterrupt, nullptr);
    sigaction(SIGQUIT, &savedQuit, nullptr);
    dosprogTakeTerminal();
    // An exit status of 3 is returned as 3. A program ended by a signal has none and counts as 1.
    return waited == pid && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int runExternal(const std::string& name, const std::string& arguments) {
    std::string path = findCommand(name);
    if (path.empty()) {
        outLine("Bad command or file name");
        return 1;
    }
    // The length is tested first, as size() - 4 would wrap round on a shorter path. Batch files
    // leave here because the interpreter runs them itself.
    if (upper(path).size() >= 4 && upper(path).compare(path.size() - 4, 4, ".BAT") == 0) {
        return runBatch(path, arguments);
    }
    std::string host;
    uint16_t error = DOS_OK;
    if (!execHostPath(path.c_str(), &host, &error)) {
        outLine(dosErrorText(error));
        return 1;
    }
    switch (execClassify(host, path)) {
    case EXEC_HOST:
        return runHostProgram(host, arguments);
    case EXEC_DOS: {
        ExecLaunch launch;
        launch.hostProgram = host;
        launch.dosProgram = path;
        launch.tailText = arguments;
        execHostPath(".", &launch.hostDirectory, &error);
        launch.environ = execEnvironment();
        uint16_t result = execInDosBox(launch);
        // This one result gets its own message; other failures show only in the returned 1.
        if (result == DOS_BAD_FORMAT) {
            outLine("Cannot run DOS programs here (DOSBox is not installed)");
        }
        return result == DOS_OK ? 0 : 1;
    }
    case EXEC_NONE:
        break;
    }
    outLine("Bad command or file name");
    return 1;
}

// Matches the upper-case command word against the internal names first, so a program called
// DIR.COM is not reached by typing DIR. A name that matches none goes to runExternal, and an empty
// line succeeds without doing anything.
int runLine(const std::string& line, const std::vector<std::string>& batchArguments) {
    (void)batchArguments;
    CommandLine command = splitCommand(line);
    const std::string& name = command.name;
    const std::string& rest = command.rest;
    if (name.empty()) {
        return 0;
    }
    if (name.size() == 2 && name[1] == ':') {
        // Drives count from 0 for A here, so "C:" gives 2, where the directory and free space
        // calls take 3.
        uint8_t drive = static_cast<uint8_t>(name[0] - 'A');
        dosSetDrive(drive);
        // Reading the drive back shows whether the change took effect.
        if (dosGetDrive() != drive) {
            outLine("Invalid drive");
            return 1;
        }
        return 0;
    }
    if (name == "DIR") {
        return commandDir(rest);
    }
    if (name == "TYPE") {
        return commandType(rest);
    }
    if (name == "ECHO" || name == "ECHO.") {
        return commandEcho(name == "ECHO." ? "." + rest : rest);
    }
    if (name == "CD" || name == "CHDIR") {
        return commandCd(rest);
    }
    if (name == "MD" || name == "MKDIR") {
        return reportIf(dosMakeDirectory(trim(rest).c_str()), "Unable to create directory");
    }
    if (name == "RD" || name == "RMDIR") {
        // An empty rest is passed on as an empty path, so it is left to the DOS call to reject it.
        return reportIf(dosRemoveDirectory(trim(rest).c_str()),
                        "Invalid path, not directory,\nor directory not empty");
    }
    if (name == "DEL" || name == "ERASE") {
        return commandDel(rest);
    }
    if (name == "REN" || name == "RENAME") {
        std::vector<std::string> parts = words(rest);
        if (parts.size() != 2) {
            outLine("Required parameter missing");
            return 1;
        }
        // The new name stays in the old one's folder.
        std::string target = joinPath(folderOf(parts[0]), parts[1]);
        return reportIf(dosRename(parts[0].c_str(), target.c_str()), "");
    }
    if (name == "COPY") {
        return commandCopy(rest);
    }
    if (name == "SET") {
        return commandSet(rest);
    }
    if (name == "PATH") {
        if (trim(rest).empty()) {
            const char* path = dosGetEnv("PATH");
            outLine(path ? std::string("PATH=") + path : "No Path");
        } else {
            // A leading "=" is dropped, so "PATH =C:\BIN" and "PATH C:\BIN" set the same value.
            // rest is not empty in this branch, so its first character may be read.
            machineSetEnv("PATH", upper(trim(rest[0] == '=' ? rest.substr(1) : rest)));
        }
        return 0;
    }
    if (name == "VER") {
        outLine("");
        outLine("Velmora command interpreter 1.0");
        return 0;
    }
    if (name == "CLS") {
        // Terminal sequences: the first clears the screen and the second moves the cursor to the
        // top left.
        out("\x1b[2J\x1b[H");
        return 0;
    }
    if (name == "PAUSE") {
        out("Press any key to continue . . .");
        readKey();
        outLine("");
        return 0;
    }
    if (name == "REM") {
        return 0;
    }
    if (name == "EXIT") {
        // Only records the request; the batch loops and the prompt stop when control comes back to
        // them.
        exitAsked = true;
        return 0;
    }
    return runExternal(name, rest);
}

} // namespace

int main(int argc, char** argv) {
    if (!dosprogStart("COMMAND.COM")) {
        return 1;
    }
    std::vector<std::string> arguments = dosprogArguments(argc, argv);
    // "/C command": one command line, then back to the caller.
    if (!arguments.empty() && upper(arguments[0]).rfind("/C", 0) == 0) {
        std::string line = arguments[0].substr(2);
        for (size_t i = 1; i < arguments.size(); ++i) {
            // Joins the arguments with single blanks, so "/C", "DIR", "/W" become "DIR /W"; the
            // test for an empty line avoids a leading blank.
            line += (line.empty() ? "" : " ") + arguments[i];
        }
        return runLine(line, {});
    }
    outLine("");
    outLine("Velmora command interpreter 1.0. Type EXIT to return to the shell.");
    outLine("");
    std::string line;
    while (!exitAsked) {
        out(currentDirectory() + ">");
        // The end of the input leaves the prompt just as EXIT does, and in both cases the exit
        // status is 0.
        if (!readLine(&line)) {
            break;
        }
        runLine(line, {});
        outLine("");
    }
    return 0;
}
