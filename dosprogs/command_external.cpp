// COMMAND.COM's programs: found like DOS finds them, host programs run in this terminal,
// DOS programs in DOSBox, batch files line by line.
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "command.h"
#include "dosprog.h"
#include "platform/dos.h"
#include "platform/exec.h"

uint8_t errorLevel = 0;

namespace {

int runHostProgram(const std::string& hostProgram, const std::string& arguments) {
    std::string folder;
    uint16_t error = DOS_OK;
    if (!execHostPath(".", &folder, &error)) {
        outLine(dosErrorText(error));
        return 1;
    }
    std::vector<std::string> argv = execSplitTail(arguments);
    argv.insert(argv.begin(), hostProgram);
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
    pid_t pid = fork();
    if (pid < 0) {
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
        if (chdir(folder.c_str()) == 0) {
            execve(argvPointers[0], argvPointers.data(), envPointers.data());
        }
        _exit(127);
    }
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
        if (result == DOS_BAD_FORMAT) {
            outLine("Cannot run DOS programs here (DOSBox is not installed)");
        }
        if (result == DOS_OK) {
            errorLevel = 0; // DOSBox does not tell how the program ended
        }
        return result == DOS_OK ? 0 : 1;
    }
    case EXEC_NONE:
        break;
    }
    outLine("Bad command or file name");
    return 1;
}
