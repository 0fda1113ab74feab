// COMMAND.COM's programs: found like DOS finds them, host programs run in this terminal,
// DOS programs in DOSBox (through the shell, in its window), batch files line by line.
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "command.h"
#include "dos/dos.h"
#include "dosprog.h"
#include "exec/exec.h"
#include "exec/exec_confine.h"

uint8_t errorLevel = 0;

namespace {

int runHostProgram(const ExecProgram& program, const std::string& arguments) {
    std::vector<std::string> argv = execSplitTail(arguments);
    argv.insert(argv.begin(), program.hostPath);
    std::vector<std::string> environment = execEnvironment();
    std::vector<char*> argvPointers = execPointers(argv);
    std::vector<char*> envPointers = execPointers(environment);
    ChildDescriptors redirected;
    if (!childDescriptors(&redirected)) {
        outLine("File creation error");
        return 1;
    }
    dosprogReleaseTerminal();
    // Ctrl+C and Ctrl+\ on the terminal are for the program: the interpreter waits them out,
    // as a shell does, and carries on at its prompt. The child takes them by default again.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction savedInterrupt {};
    struct sigaction savedQuit {};
    sigaction(SIGINT, &ignore, &savedInterrupt);
    sigaction(SIGQUIT, &ignore, &savedQuit);
    ExecConfinement confinement = execConfinementPrepare();
    pid_t pid = fork();
    if (pid < 0) {
        execConfinementRelease(&confinement);
        sigaction(SIGINT, &savedInterrupt, nullptr);
        sigaction(SIGQUIT, &savedQuit, nullptr);
        closeChildDescriptors(redirected);
        dosprogTakeTerminal();
        outLine("Insufficient memory");
        return 1;
    }
    if (pid == 0) {
        if (redirected.output >= 0) {
            dup2(redirected.output, 1);
        }
        if (redirected.input >= 0) {
            dup2(redirected.input, 0);
        }
        execPrepareChild();
        bool entered = false;
        execRunProgram(program.fd, program.directoryFd, confinement, argvPointers.data(),
                       envPointers.data(), &entered);
        _exit(127);
    }
    execConfinementRelease(&confinement);
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    sigaction(SIGINT, &savedInterrupt, nullptr);
    sigaction(SIGQUIT, &savedQuit, nullptr);
    closeChildDescriptors(redirected);
    dosprogTakeTerminal();
    // What DOS tells of the program's end (4Dh) is what IF ERRORLEVEL compares.
    if (waited == pid) {
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) {
            batchBreakNote(); // the batch that started it asks whether to go on
        }
        execSetReturnCode(status);
        errorLevel = static_cast<uint8_t>(dosReturnCode() & 0xFF);
    }
    return waited == pid && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int runExternal(const std::string& name, const std::string& arguments, bool called) {
    std::string path = findCommand(name);
    if (path.empty()) {
        outLine("Bad command or file name");
        return 1;
    }
    if (upper(path).size() >= 4 && upper(path).compare(path.size() - 4, 4, ".BAT") == 0) {
        return runBatch(path, arguments, called);
    }
    // Opened once beneath the drive: the header, the run and the folder all use that file.
    ExecProgram program;
    uint16_t error = execOpenProgram(path.c_str(), &program);
    if (error == DOS_BAD_FORMAT) {
        outLine("Bad command or file name");
        return 1;
    }
    if (error != DOS_OK) {
        outLine(dosErrorText(error));
        return 1;
    }
    int result = 1;
    if (program.kind == EXEC_HOST) {
        result = runHostProgram(program, arguments);
    } else {
        ExecLaunch launch = execLaunchOf(program, path, arguments);
        // Redirections reach it as files DOSBox hands it in place of the keyboard and screen.
        ChildDescriptors redirected;
        if (!childDescriptors(&redirected)) {
            execCloseProgram(&program);
            outLine("File creation error");
            return 1;
        }
        launch.inputFd = redirected.input;
        launch.outputFd = redirected.output;
        // The shell owns the window: a program with the keyboard and the screen shows there
        // when the shell runs it. One redirected runs here, with its files, unseen.
        uint16_t started = DOS_OK;
        uint16_t returnCode = 0;
        const bool hasFiles = redirected.input >= 0 || redirected.output >= 0;
        if (hasFiles || !execAskShell(path, arguments, currentDirectory(), &started, &returnCode)) {
            started = execInDosBox(launch);
            returnCode = dosReturnCode();
        }
        closeChildDescriptors(redirected);
        if (started == DOS_BAD_FORMAT) {
            outLine("Cannot run DOS programs here (DOSBox is not installed)");
        }
        if (started == DOS_OK) {
            errorLevel = static_cast<uint8_t>(returnCode & 0xFF);
        }
        result = started == DOS_OK ? errorLevel : 1;
    }
    execCloseProgram(&program);
    return result;
}
