// COMMAND.COM's command lines: IF and FOR first, then the redirections, then the command
// the line names, internal or a program.
#include <string>
#include <vector>

#include "command.h"
#include "dos/dos.h"
#include "dosprog.h"
#include "pc/machine.h"

// A line enters at runLine, which strips what is not part of the command and then takes one of two
// ways. IF and FOR get the rest of the line untouched and call runLine again for the command
// inside it; other lines have their redirections taken out and put in force around runCommand,
// which picks the internal command or falls back to a program. The two flags here outlive a line
// and are shared with the rest of the interpreter.
bool echoOn = true;
// Set by EXIT; the prompt loop tests it before each new prompt.
bool exitAsked = false;

namespace {

// One part of a new name (the base or the extension) from the old one's: "?" keeps the
// character there, "*" the rest, as DOS renames with wildcards.
std::string renamedPart(const std::string& old, const std::string& pattern) {
    std::string result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*') {
            return result + (i < old.size() ? old.substr(i) : "");
        }
        if (pattern[i] != '?') {
            result += pattern[i];
        } else if (i < old.size()) {
            result += old[i];
        }
    }
    return result;
}

std::string renamed(const std::string& old, const std::string& pattern) {
    size_t oldDot = old.find('.');
    size_t dot = pattern.find('.');
    std::string base = renamedPart(old.substr(0, oldDot), pattern.substr(0, dot));
    std::string extension =
        dot == std::string::npos
            ? ""
            : renamedPart(oldDot == std::string::npos ? "" : old.substr(oldDot + 1),
                          pattern.substr(dot + 1));
    return extension.empty() ? base : base + "." + extension;
}

int commandRen(const std::string& arguments) {
    std::vector<std::string> parts = words(arguments);
    if (parts.size() != 2) {
        outLine(parts.size() < 2 ? "Required parameter missing" : "Too many parameters");
        return 1;
    }
    if (parts[1].find_first_of("\\:") != std::string::npos) {
        outLine("Invalid parameter");
        return 1;
    }
    // The new names stay in the old ones' folder.
    std::string folder = folderOf(parts[0]);
    std::vector<FoundEntry> entries = findEntries(parts[0], 0);
    int result = entries.empty() ? 1 : 0;
    for (const FoundEntry& entry : entries) {
        std::string from = joinPath(folder, entry.name);
        std::string to = joinPath(folder, renamed(entry.name, upper(parts[1])));
        if (dosRename(from.c_str(), to.c_str()) != DOS_OK) {
            result = 1;
        }
    }
    if (result != 0) {
        outLine("Duplicate file name or file not found");
    }
    return result;
}

int commandPath(const std::string& arguments) {
    if (trim(arguments).empty()) {
        const char* path = dosGetEnv("PATH");
        outLine(path ? std::string("PATH=") + path : "No Path");
    } else {
        // The test above ensures there is a first character. One leading "=" is dropped, so "PATH
        // =C:\DOS" and "PATH C:\DOS" set the same value.
        machineSetEnv("PATH", upper(trim(arguments[0] == '=' ? arguments.substr(1) : arguments)));
    }
    return 0;
}

int commandDrive(const std::string& name) {
    // Drives count from 0, so "C:" gives 2; splitCommand has already made the letter upper case.
    uint8_t drive = static_cast<uint8_t>(name[0] - 'A');
    dosSetDrive(drive);
    // Whether the change took effect is learned by asking for the current drive again.
    if (dosGetDrive() != drive) {
        outLine("Invalid drive");
        return 1;
    }
    return 0;
}

// "/?" after an internal command: its help is shown.
bool asksHelp(const CommandLine& command) {
    std::vector<std::string> parts = words(command.rest);
    // showCommandHelp prints, so it comes last, after the test for "/?". For a name without help
    // it returns false, and the line goes on to run as usual.
    return !parts.empty() && parts[0] == "/?" && showCommandHelp(command.name);
}

// The command a line names, with its redirections already in place.
int runCommand(const std::string& line) {
    // Split afresh, now without redirections: "DIR>LIST" has the name DIR>LIST when runLine first
    // looks at it, and DIR here.
    CommandLine command = splitCommand(line);
    const std::string& name = command.name;
    const std::string& rest = command.rest;
    if (name.empty() || asksHelp(command)) {
        return 0;
    }
    if (name.size() == 2 && name[1] == ':') {
        return commandDrive(name);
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
        return reportIf(dosRemoveDirectory(trim(rest).c_str()),
                        "Invalid path, not directory,\nor directory not empty");
    }
    if (name == "DEL" || name == "ERASE") {
        return commandDel(rest);
    }
    if (name == "REN" || name == "RENAME") {
        return commandRen(rest);
    }
    if (name == "COPY") {
        return commandCopy(rest);
    }
    if (name == "SET") {
        return commandSet(rest);
    }
    if (name == "PATH") {
        return commandPath(rest);
    }
    if (name == "VER") {
        outLine("");
        outLine("Velmora command interpreter 1.0");
        return 0;
    }
    if (name == "CLS") {
        // The first sequence erases the screen, the second moves the cursor to the top left, which
        // erasing alone does not do.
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
        exitAsked = true;
        return 0;
    }
    if (name == "GOTO") {
        return commandGoto(rest);
    }
    if (name == "CALL") {
        return commandCall(rest);
    }
    if (name == "SHIFT") {
        return commandShift();
    }
    if (name == "HELP") {
        return commandHelp(rest);
    }
    // Reached only when no internal name matched, so an internal command wins over a program file
    // of the same name.
    return runExternal(name, rest, false);
}

} // namespace

int runLine(const std::string& typed) {
    // 1. "@" (which keeps a batch line from being shown) is no part of the command, and a
    //    label is no command.
    std::string line = trim(typed);
    while (!line.empty() && line[0] == '@') {
        line = trim(line.substr(1));
    }
    CommandLine command = splitCommand(line);
    if (command.name.empty() || command.name[0] == ':') {
        return 0;
    }
    // 2. A pipe's commands each run as a line of their own.
    std::vector<std::string> stages = splitPipes(line);
    if (stages.size() > 1) {
        return runPipeline(stages);
    }
    // 3. IF and FOR run another command line: the redirections are that one's.
    if ((command.name == "IF" || command.name == "FOR") && asksHelp(command)) {
        return 0;
    }
    if (command.name == "IF") {
        return commandIf(command.rest);
    }
    if (command.name == "FOR") {
        return commandFor(command.rest);
    }
    // 4. The redirections, in place while the command runs.
    Redirection redirection;
    std::string plain = takeRedirections(line, &redirection);
    if (redirection.nameMissing) {
        outLine("Syntax error");
        return 1;
    }
    if (redirection.output.empty() && redirection.input.empty()) {
        return runCommand(plain);
    }
    if (!beginRedirection(redirection)) {
        return 1;
    }
    int result = runCommand(plain);
    endRedirection();
    return result;
}
