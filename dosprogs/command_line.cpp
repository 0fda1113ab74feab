// COMMAND.COM's command lines: IF and FOR first, then the redirections, then the command
// the line names, internal or a program.
#include <string>
#include <vector>

#include "command.h"
#include "dosprog.h"
#include "platform/dos.h"
#include "platform/machine.h"

// A line enters at runLine, which strips what is not part of the command and then takes one of two
// ways. IF and FOR get the rest of the line untouched and call runLine again for the command
// inside it; other lines have their redirections taken out and put in force around runCommand,
// which picks the internal command or falls back to a program. The two flags here outlive a line
// and are shared with the rest of the interpreter.
bool echoOn = true;
// Set by EXIT; the prompt loop tests it before each new prompt.
bool exitAsked = false;

namespace {

int commandRen(const std::string& arguments) {
    std::vector<std::string> parts = words(arguments);
    if (parts.size() != 2) {
        outLine("Required parameter missing");
        return 1;
    }
    // The new name stays in the old one's folder.
    std::string target = joinPath(folderOf(parts[0]), parts[1]);
    return reportIf(dosRename(parts[0].c_str(), target.c_str()), "");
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
    // Several "@" may be stacked, with blanks between them, as in "@ @DIR".
    while (!line.empty() && line[0] == '@') {
        line = trim(line.substr(1));
    }
    CommandLine command = splitCommand(line);
    if (command.name.empty() || command.name[0] == ':') {
        return 0;
    }
    // 2. IF and FOR run another command line: the redirections are that one's.
    if ((command.name == "IF" || command.name == "FOR") && asksHelp(command)) {
        return 0;
    }
    // In "IF EXIST A DIR > B" the file B is opened by the inner runLine, so it is not created when
    // the condition fails.
    if (command.name == "IF") {
        return commandIf(command.rest);
    }
    // Each pass opens the redirection anew: with ">" the file keeps the last pass's output, with
    // ">>" it gathers them all.
    if (command.name == "FOR") {
        return commandFor(command.rest);
    }
    // 3. The redirections, in place while the command runs.
    Redirection redirection;
    std::string plain = takeRedirections(line, &redirection);
    // Both refusals come before beginRedirection, so a refused line has opened or created no file.
    if (redirection.nameMissing) {
        outLine("Syntax error");
        return 1;
    }
    if (redirection.pipe) {
        outLine("Pipes (|) are not supported");
        return 1;
    }
    // An outer redirection, such as that of a calling batch file, stays in force here.
    if (redirection.output.empty() && redirection.input.empty()) {
        return runCommand(plain);
    }
    // On failure it has shown its message and put nothing in force, so endRedirection must be
    // called only after success.
    if (!beginRedirection(redirection)) {
        return 1;
    }
    int result = runCommand(plain);
    endRedirection();
    return result;
}
