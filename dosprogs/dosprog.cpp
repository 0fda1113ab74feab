// The shared part of the programs on the drive's DOS folder.
#include "dosprog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "dos/dos.h"
#include "dos/file.h"
#include "exec/exec.h"
#include "pc/machine.h"

extern char** environ;

namespace {

const char* const DEVICE_ERRORS[] = {
    "Write protect", "Unknown unit", "Not ready",       "Unknown command",  "Data",
    "Bad request",   "Seek",         "Unknown media",   "Sector not found", "Printer out of paper",
    "Write fault",   "Read fault",   "General failure",
};

termios savedTerminal{};    // the terminal's modes before dosprogStart took it
bool terminalTaken = false; // the terminal is in the program's own mode
bool outputIsFile = false;  // standard output is a file, not the terminal: DOS bytes go as they are
File* outputFile = nullptr; // the redirected output, or null for standard output
File* inputFile = nullptr;  // the redirected input, or null for standard input
bool endedWithCr = false;   // the last line read from standard input ended with a CR
// Batched terminal output: lines kept back and written together, since each write to the
// terminal wakes the shell to read and draw it.
bool outputBatched = false;
std::string outputPending;
std::chrono::steady_clock::time_point outputShownAt;
constexpr size_t BATCH_BYTES = 4096;                // written once this much is kept back
constexpr std::chrono::milliseconds BATCH_TIME{40}; // and at least this often, for progress

// Keys are read one at a time and shown by the program when it reads them, as DOS does:
// text typed ahead stays unseen until a question takes it.
void takeTerminal() {
    termios raw{};
    if (tcgetattr(0, &raw) != 0) {
        return;
    }
    if (!terminalTaken) {
        savedTerminal = raw;
    }
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // Ctrl+S and Ctrl+Q are keys for a DOS program, not the terminal's flow control.
    raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | IXON));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    terminalTaken = tcsetattr(0, TCSANOW, &raw) == 0;
}

// Device errors are reported on the terminal and fail the call.
void deviceError(CpuRegisters* registers) {
    uint8_t flags = static_cast<uint8_t>(registers->ax >> 8);
    uint8_t code = static_cast<uint8_t>(registers->di & 0xFF);
    const char* name = code < 13 ? DEVICE_ERRORS[code] : "General failure";
    std::string text = std::string(name) + " error " + ((flags & 1) ? "writing" : "reading");
    if (!(flags & 0x80)) {
        text += std::string(" drive ") + static_cast<char>('A' + (registers->ax & 0xFF));
    }
    outLine(text);
    registers->ax = static_cast<uint16_t>((registers->ax & 0xFF00) | 3);
}

} // namespace

bool dosprogStart(const char* programName) {
    const char* drives = getenv("VELMORA_DRIVES");
    if (!drives || !*drives) {
        std::fprintf(stderr, "%s: runs from the shell's drives (VELMORA_DRIVES is not set)\n",
                     programName);
        return false;
    }
    machineReset();
    for (const ExecDrive& drive : execParseDriveMap(drives)) {
        machineMapDrive(drive.letter, drive.folder, drive.readOnly);
    }
    const char* cwd = getenv("VELMORA_CWD");
    if (cwd && *cwd) {
        machineSetCurrentDirectory(utf8ToCp437(cwd));
    }
    // PATH is the host's, for host programs; the DOS PATH comes as VELMORA_DOSPATH.
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        size_t equals = text.find('=');
        std::string name = text.substr(0, equals);
        if (name == "VELMORA_DOSPATH") {
            name = "PATH";
        } else if (equals == std::string::npos || name == "PATH" || name == "TMPDIR" ||
                   text.rfind("VELMORA_", 0) == 0) {
            continue;
        }
        machineSetEnv(utf8ToCp437(name), utf8ToCp437(text.substr(equals + 1)));
    }
    dosSetVector(INT_CRITICAL, deviceError);
    // Started with its output redirected to a DOS file, a program writes code page 437.
    outputIsFile = !isatty(1);
    takeTerminal();
    if (terminalTaken) {
        std::atexit(dosprogReleaseTerminal);
    }
    return true;
}

void dosprogReleaseTerminal() {
    if (terminalTaken) {
        dosprogShowOutput();
        tcsetattr(0, TCSANOW, &savedTerminal);
        terminalTaken = false;
    }
}

void dosprogTakeTerminal() {
    takeTerminal();
}

std::vector<std::string> dosprogArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(utf8ToCp437(argv[i]));
    }
    return arguments;
}

bool dosprogHelp(const std::vector<std::string>& arguments, const std::vector<const char*>& help) {
    for (const std::string& argument : arguments) {
        if (argument == "/?") {
            for (const char* line : help) {
                outLine(line);
            }
            return true;
        }
    }
    return false;
}

int dosprogMain(int argc, char** argv, const DosprogInfo& info,
                int (*body)(const std::vector<std::string>& arguments)) {
    if (!dosprogStart(info.name)) {
        return info.notStarted;
    }
    const std::vector<std::string> arguments = dosprogArguments(argc, argv);
    if (!info.help.empty() && dosprogHelp(arguments, info.help)) {
        return 0;
    }
    return body(arguments);
}

void dosprogSetOutput(File* file) {
    dosprogShowOutput();
    outputFile = file;
}

void dosprogSetInput(File* file) {
    inputFile = file;
}

void dosprogShowOutput() {
    if (!outputPending.empty()) {
        std::fwrite(outputPending.data(), 1, outputPending.size(), stdout);
        outputPending.clear();
    }
    std::fflush(stdout);
    outputShownAt = std::chrono::steady_clock::now();
}

void dosprogBatchOutput(bool batched) {
    static bool showAtExit = false;
    if (batched && !showAtExit) {
        showAtExit = true;
        std::atexit([] { dosprogShowOutput(); });
    }
    if (!batched) {
        dosprogShowOutput();
    }
    outputBatched = batched;
}

void out(const std::string& text) {
    const bool asBytes = outputFile || outputIsFile;
    std::string converted;
    for (char c : text) {
        if (c == '\n') {
            converted += "\r\n";
        } else {
            converted += asBytes ? std::string(1, c) : cp437ToUtf8(std::string(1, c));
        }
    }
    if (outputFile) {
        fileWrite(converted.data(), 1, converted.size(), outputFile);
        return;
    }
    if (outputBatched) {
        outputPending += converted;
        if (outputPending.size() >= BATCH_BYTES ||
            std::chrono::steady_clock::now() - outputShownAt >= BATCH_TIME) {
            dosprogShowOutput();
        }
        return;
    }
    std::fwrite(converted.data(), 1, converted.size(), stdout);
    std::fflush(stdout);
}

void outLine(const std::string& text) {
    out(text + "\n");
}

namespace {

constexpr int SEQUENCE_WAIT_MS = 50; // an Esc with nothing after it this long is the Esc key
constexpr int LONGEST_SEQUENCE = 32; // a longer sequence is garbage

// One byte that is already on its way, or false after the wait.
bool nextByte(char* byte) {
    pollfd ready{0, POLLIN, 0};
    return poll(&ready, 1, SEQUENCE_WAIT_MS) > 0 && read(0, byte, 1) == 1;
}

// After an Esc: reads what belongs to it ("ESC [ ... final", "ESC O x", or Alt's "ESC x").
// False when nothing came: it was the Esc key itself.
bool skipKeySequence() {
    char byte = 0;
    if (!nextByte(&byte)) {
        return false;
    }
    if (byte == 'O') {
        nextByte(&byte);
    } else if (byte == '[') {
        for (int i = 0; i < LONGEST_SEQUENCE && nextByte(&byte); i++) {
            if (byte >= 0x40 && byte <= 0x7E) {
                break;
            }
        }
    } else if ((static_cast<unsigned char>(byte) & 0xC0) == 0xC0) {
        // Alt and a letter beyond ASCII: the rest of its UTF-8 bytes go with it.
        int rest = (static_cast<unsigned char>(byte) & 0xF0) == 0xF0   ? 3
                   : (static_cast<unsigned char>(byte) & 0xE0) == 0xE0 ? 2
                                                                       : 1;
        while (rest-- > 0 && nextByte(&byte)) {
        }
    }
    return true;
}

} // namespace

namespace {

// A line of the redirected input, shown as it is read; false at its end (or a Ctrl-Z).
bool readFileLine(std::string* line) {
    std::string text;
    bool any = false;
    for (int c = fileGetc(inputFile); c != FILE_EOF && c != 0x1A; c = fileGetc(inputFile)) {
        any = true;
        if (c == '\n') {
            break;
        }
        if (c != '\r') {
            text += static_cast<char>(c);
        }
    }
    if (!any) {
        return false;
    }
    outLine(text);
    *line = text;
    return true;
}

} // namespace

bool readLine(std::string* line) {
    dosprogShowOutput();
    if (inputFile) {
        return readFileLine(line);
    }
    // Bytes up to Enter. On the terminal, which neither gathers nor shows them, each is shown
    // as it is taken; Backspace takes back a whole (UTF-8) character, Ctrl+D on an empty line
    // ends the input.
    const bool terminal = terminalTaken;
    std::string text;
    bool ended = false;
    for (;;) {
        char byte = 0;
        ssize_t got = read(0, &byte, 1);
        if (got <= 0 || (terminal && byte == 4 && text.empty())) {
            ended = text.empty();
            break;
        }
        // From a DOS text file (a redirected input) CR LF ends one line, not two.
        if (!terminal && byte == '\n' && endedWithCr && text.empty()) {
            endedWithCr = false;
            continue;
        }
        endedWithCr = false;
        if (byte == '\n' || byte == '\r') {
            endedWithCr = byte == '\r';
            break;
        }
        if (terminal && (byte == 8 || byte == 127)) {
            if (!text.empty()) {
                while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
                    text.pop_back();
                }
                text.pop_back();
                std::fputs("\b \b", stdout);
                dosprogShowOutput();
            }
            continue;
        }
        if (terminal && byte == 27) {
            // A special key's sequence, or Alt and a character, is no part of the line. The
            // Esc key alone (nothing follows it at once) takes back the whole line, as DOS's
            // line editor does.
            if (!skipKeySequence()) {
                while (!text.empty()) {
                    if ((static_cast<unsigned char>(text.back()) & 0xC0) != 0x80) {
                        std::fputs("\b \b", stdout);
                    }
                    text.pop_back();
                }
                dosprogShowOutput();
            }
            continue;
        }
        if (terminal && byte == 0x1A) {
            // Ctrl+Z, the end of a DOS text (COPY CON), is shown as DOS shows it.
            text += byte;
            std::fputs("^Z", stdout);
            dosprogShowOutput();
            continue;
        }
        if (terminal && static_cast<unsigned char>(byte) < 0x20) {
            continue; // other control keys are not part of a line
        }
        text += byte;
        if (terminal) {
            std::fputc(byte, stdout);
            dosprogShowOutput();
        }
    }
    if (terminal) {
        std::fputs("\r\n", stdout);
        dosprogShowOutput();
    }
    if (ended) {
        return false;
    }
    *line = utf8ToCp437(text);
    return true;
}

int readKey() {
    dosprogShowOutput();
    if (inputFile) {
        int c = fileGetc(inputFile);
        return c == FILE_EOF || c == 0x1A ? -1 : c;
    }
    unsigned char byte = 0;
    ssize_t got = read(0, &byte, 1);
    return got == 1 ? byte : -1;
}

int readTerminalKey() {
    dosprogShowOutput();
    if (terminalTaken && !inputFile) {
        return readKey();
    }
    // The terminal is still there on standard error while the input is redirected.
    termios saved{};
    if (tcgetattr(2, &saved) != 0) {
        return -1;
    }
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(2, TCSANOW, &raw);
    unsigned char byte = 0;
    ssize_t got = read(2, &byte, 1);
    tcsetattr(2, TCSANOW, &saved);
    return got == 1 ? byte : -1;
}

namespace {

// Lines cut at a Ctrl+Z, which ends a DOS text.
bool endsAtCtrlZ(std::string* line) {
    size_t end = line->find('\x1A');
    if (end == std::string::npos) {
        return false;
    }
    line->erase(end);
    return true;
}

} // namespace

std::vector<std::string> readInputLines() {
    std::vector<std::string> lines;
    std::string line;
    while (readLine(&line)) {
        bool ended = endsAtCtrlZ(&line);
        if (!ended || !line.empty()) {
            lines.push_back(line);
        }
        if (ended) {
            break;
        }
    }
    return lines;
}

bool readTextUpToEnd(const std::string& path, std::vector<std::string>* lines) {
    if (!readTextLines(path.c_str(), SIZE_MAX, lines)) {
        return false;
    }
    for (size_t i = 0; i < lines->size(); ++i) {
        if (endsAtCtrlZ(&(*lines)[i])) {
            lines->resize((*lines)[i].empty() ? i : i + 1);
            break;
        }
    }
    return true;
}

std::string joinArguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        text += (text.empty() ? "" : " ") + argument;
    }
    return text;
}

EditorChoice askEditorChoice(const std::string& prompt, bool changed, std::string* answer) {
    out(prompt);
    if (!readLine(answer)) {
        return CHOICE_LEAVE;
    }
    *answer = upper(*answer);
    if (*answer == "Q") {
        return !changed || askYesNo("Leave without saving") ? CHOICE_LEAVE : CHOICE_AGAIN;
    }
    return *answer == "S" ? CHOICE_SAVE : CHOICE_OTHER;
}

bool readTextLines(const char* path, size_t most, std::vector<std::string>* lines) {
    File* file = fileOpen(path, "r");
    if (!file) {
        return false;
    }
    // Lines of any length: one cut into pieces would be written back as several.
    int c = fileGetc(file);
    while (lines->size() < most && c != FILE_EOF) {
        std::string line;
        for (; c != FILE_EOF && c != '\n'; c = fileGetc(file)) {
            line += static_cast<char>(c);
        }
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines->push_back(line);
        c = fileGetc(file);
    }
    fileClose(file);
    return true;
}

bool writeTextLines(const char* path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    uint16_t error = writeWholeFile(path, text);
    if (error != DOS_OK) {
        outLine(std::string("Cannot write ") + path + ": " + dosErrorText(error));
        return false;
    }
    outLine(std::string(path) + " saved.");
    return true;
}

bool askYesNo(const std::string& question) {
    out(question + " [Y/N]?");
    for (;;) {
        int key = readKey();
        if (key < 0) {
            outLine("");
            return false;
        }
        if (key == 'y' || key == 'Y' || key == 'n' || key == 'N') {
            outLine(std::string(1, static_cast<char>(key)));
            return key == 'y' || key == 'Y';
        }
    }
}

std::string upper(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        c = static_cast<char>(cp437Upper(static_cast<uint8_t>(c)));
    }
    return result;
}

std::string utf8ToCp437(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size();) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        uint32_t c = byte;
        size_t length = 1;
        if (byte >= 0xF0 && i + 3 < text.size()) {
            c = ((byte & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) |
                ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3Fu);
            length = 4;
        } else if (byte >= 0xE0 && i + 2 < text.size()) {
            c = ((byte & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
            length = 3;
        } else if (byte >= 0xC0 && i + 1 < text.size()) {
            c = ((byte & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
            length = 2;
        }
        result += c < 0x80 ? static_cast<char>(c) : static_cast<char>(unicodeToCp437(c));
        i += length;
    }
    return result;
}

std::string dosErrorText(uint16_t error) {
    switch (error) {
    case DOS_FILE_NOT_FOUND:
        return "File not found";
    case DOS_PATH_NOT_FOUND:
        return "Path not found";
    case DOS_TOO_MANY_FILES:
        return "Too many open files";
    case DOS_ACCESS_DENIED:
        return "Access denied";
    case DOS_NOT_ENOUGH_MEMORY:
        return "Insufficient memory";
    case DOS_INVALID_DRIVE:
        return "Invalid drive";
    case DOS_CURRENT_DIRECTORY:
        return "Attempt to remove current directory";
    case DOS_NOT_SAME_DEVICE:
        return "Not same device";
    case DOS_NO_MORE_FILES:
        return "File not found";
    case DOS_WRITE_PROTECTED:
        return "Write protect error";
    case DOS_NOT_READY:
        return "Drive not ready";
    case DOS_FILE_EXISTS:
        return "File exists";
    default:
        return "Error " + std::to_string(error);
    }
}

std::string currentDirectory() {
    char directory[64] = {};
    (void)dosGetCurrentDirectory(0, directory); // the current drive is always mapped
    return std::string(1, static_cast<char>('A' + dosGetDrive())) + ":\\" + directory;
}

std::string wholePath(const std::string& path) {
    std::string result;
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') {
        result = path;
    } else if (!path.empty() && path[0] == '\\') {
        result = currentDirectory().substr(0, 2) + path;
    } else if (path.size() >= 2 && path[1] == ':') {
        char directory[64] = {};
        // A drive that is not there has no directory: the path stays at its root.
        (void)dosGetCurrentDirectory(static_cast<uint8_t>(upper(path)[0] - 'A' + 1), directory);
        result = joinPath(path.substr(0, 2) + "\\" + directory, path.substr(2));
    } else {
        result = joinPath(currentDirectory(), path);
    }
    return upper(result);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    char last = folder.back();
    return last == '\\' || last == ':' ? folder + name : folder + "\\" + name;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of("\\:");
    if (slash == std::string::npos) {
        return "";
    }
    if (path[slash] == ':' || slash == 0 || (slash == 2 && path[1] == ':')) {
        return path.substr(0, slash + 1);
    }
    return path.substr(0, slash);
}

std::vector<FoundEntry> findEntries(const std::string& pattern, uint8_t attributes) {
    std::vector<FoundEntry> entries;
    DosFindData found{};
    for (uint16_t status = dosFindFirst(pattern.c_str(), attributes, &found); status == DOS_OK;
         status = dosFindNext(&found)) {
        std::string name = found.name;
        if (name == "." || name == "..") {
            continue;
        }
        entries.push_back(FoundEntry{name, found.attribute, found.size, found.time, found.date});
    }
    return entries;
}

namespace {

// The source's bytes into an open target, the host copying them itself where it can; DOS_OK,
// or the error that stopped it.
uint16_t copyBytes(File* source, File* target) {
    constexpr size_t COPY_BLOCK = size_t{1} << 30;
    // Done at the size the source had when opened: asking once more would only find its end.
    // A source seen to grow on the way is copied to its end.
    const long size = fileOpenedSize(source);
    long copied = 0;
    while (copied != size) {
        const size_t moved = fileCopyBytes(source, target, COPY_BLOCK);
        if (moved == 0 || fileError(target)) {
            break;
        }
        copied += static_cast<long>(moved);
    }
    if (fileError(target)) {
        return DOS_ACCESS_DENIED; // the tools tell a write that failed as denied access
    }
    return fileError(source) ? uint16_t{DOS_ACCESS_DENIED} : uint16_t{DOS_OK};
}

} // namespace

std::string temporaryBeside(const std::string& path) {
    std::string folder = folderOf(path);
    std::vector<char> name(folder.size() + 16); // the folder, a backslash and an 8.3 name
    return dosTemporaryName(folder.c_str(), name.data(), name.size()) ? std::string(name.data())
                                                                      : std::string();
}

uint16_t copyFile(const std::string& from, const std::string& to, bool toMissing) {
    DosError opening = DOS_OK;
    File* source = fileOpen(from.c_str(), "rb", &opening);
    if (!source) {
        return opening;
    }
    // A file that is overwritten stays whole until its copy is complete: the copy is written
    // under a free name beside it and then takes its place. A copy that fails on the way (a
    // full disk) leaves no part of itself behind.
    uint8_t attributes = 0;
    bool replacing = !toMissing && dosGetAttributes(to.c_str(), &attributes) == DOS_OK;
    // A file is never copied onto itself; a target that is not there is not the source.
    if (replacing && ((attributes & (ATTR_READ_ONLY | ATTR_DIRECTORY)) ||
                      dosSameFile(from.c_str(), to.c_str()))) {
        fileClose(source);
        return DOS_ACCESS_DENIED;
    }
    // A new file is named like its source: a copy under the source's own DOS name keeps its
    // long host name. It is written in place as it is created; a copy that fails is deleted.
    DosError creating = DOS_OK;
    File* target = replacing ? nullptr : fileCreateLike(to.c_str(), from.c_str(), &creating);
    if (creating == DOS_WRITE_PROTECTED || creating == DOS_NOT_READY) {
        fileClose(source); // the device error was told once; trying again would tell it twice
        return creating;
    }
    std::string written = replacing ? temporaryBeside(to) : to;
    if (!target && !written.empty()) {
        target = fileOpen(written.c_str(), "wb", &opening);
    }
    if (!target) {
        uint16_t error = written.empty() ? uint16_t{DOS_ACCESS_DENIED} : uint16_t{opening};
        fileClose(source);
        return error;
    }
    uint16_t result = copyBytes(source, target);
    fileClose(source);
    if (fileClose(target) != 0 && result == DOS_OK) {
        result = DOS_ACCESS_DENIED;
    }
    if (result == DOS_OK && replacing) {
        result = dosReplaceFile(written.c_str(), to.c_str());
    }
    if (result != DOS_OK) {
        // The copy, or the new file written in place; a device or a file never created is
        // not there.
        (void)dosDeleteFile(written.c_str());
    }
    return result;
}

uint16_t writeWholeFile(const std::string& path, const std::string& text, const char* mode) {
    std::string written = temporaryBeside(path);
    DosError opening = DOS_ACCESS_DENIED;
    File* file = written.empty() ? nullptr : fileOpen(written.c_str(), mode, &opening);
    if (!file) {
        return opening;
    }
    bool whole = fileWrite(text.data(), 1, text.size(), file) == text.size();
    uint16_t error = whole ? uint16_t{DOS_OK} : uint16_t{DOS_ACCESS_DENIED};
    if (fileClose(file) != 0 || !whole) {
        (void)dosDeleteFile(written.c_str()); // the failure is told whether or not it goes
        return error != DOS_OK ? error : uint16_t{DOS_ACCESS_DENIED};
    }
    error = dosReplaceFile(written.c_str(), path.c_str());
    if (error != DOS_OK) {
        (void)dosDeleteFile(written.c_str()); // the failure is told whether or not it goes
    }
    return error;
}
