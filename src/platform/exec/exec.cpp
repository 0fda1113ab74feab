// DOS EXEC (4B00h): finds the program's file on its drive, decides how it runs (host process
// under a pseudo-terminal, or DOSBox for genuine DOS programs) and records every call.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos/dos.h"
#include "exec/dos_view.h"
#include "exec/exec.h"
#include "exec/exec_confine.h"
#include "pc/machine.h"
#include "text/text_helpers.h"

namespace {

constexpr int DEFAULT_TIMEOUT_SECONDS = 10;

// The kernel's own sigaction record (not the C library's), for rt_sigaction.
struct KernelSigaction {
    void (*handler)(int) = SIG_DFL; // the disposition
    unsigned long flags = 0;        // SA_* flags
    void (*restorer)() = nullptr;   // return trampoline, unused without SA_RESTORER
    uint64_t mask = 0;              // signals blocked while the handler runs
};

std::vector<ExecRecord> execRecords;          // every EXEC so far, for the dump
int timeoutSeconds = DEFAULT_TIMEOUT_SECONDS; // a child still running after this is ended
bool childRunning = false;                    // a program started by EXEC has not ended
std::string childInput;                       // machineSendToChild text not yet delivered
std::string runningProgram;                   // the DOS path EXEC runs now, empty when none
uint16_t returnCode = 0; // of the last program: AL its exit code, AH 0 if it ended by itself

// Whether the DOS path names the command interpreter, COMMAND.COM, in any folder.
bool isCommandInterpreter(const char* path) {
    const char* name = path;
    for (const char* at = path; *at; ++at) {
        if (*at == '\\' || *at == '/' || *at == ':') {
            name = at + 1;
        }
    }
    return strcasecmp(name, "COMMAND.COM") == 0;
}

DosError runProgramFile(const char* path, const std::string& tailText) {
    ExecProgram program;
    DosError error = execOpenProgram(path, &program);
    if (error != DOS_OK) {
        return error;
    }
    ExecLaunch launch = execLaunchOf(program, path, tailText);
    // COMMAND.COM may start DOS programs in a DOSBox of its own and cannot mount their views
    // under its confinement: they are mounted for it. No other host program starts DOS programs
    // (they go to the shell through its channel), so none waits for the mount.
    DosViews views;
    std::string viewsEntry =
        program.kind == EXEC_HOST && isCommandInterpreter(path) ? dosViewsForChild(&views) : "";
    if (!viewsEntry.empty()) {
        launch.environ.push_back(viewsEntry);
    }
    error = program.kind == EXEC_HOST ? execHostProcess(launch) : execInDosBox(launch);
    dosViewsUnmount(&views);
    execCloseProgram(&program);
    return error;
}

} // namespace

// The DOS environment plus the drive map and the current directory; UTF-8 for the host.
std::vector<std::string> execEnvironment() {
    std::vector<std::string> result;
    const char* entries[256] = {};
    size_t count = dosEnvironment(entries, 256);
    bool haveTerm = false;
    for (size_t i = 0; i < count && i < 256; ++i) {
        std::string entry = entries[i];
        if (entry.rfind("PATH=", 0) == 0) {
            result.push_back("VELMORA_DOSPATH=" + cp437ToUtf8(entry.substr(5)));
            continue;
        }
        // The shell's own entries are made below, never taken from the DOS side.
        if (entry.rfind("VELMORA_", 0) == 0 || entry.rfind("TMPDIR=", 0) == 0) {
            continue;
        }
        haveTerm = haveTerm || entry.rfind("TERM=", 0) == 0;
        result.push_back(cp437ToUtf8(entry));
    }
    const char* hostPath = getenv("PATH");
    result.push_back(std::string("PATH=") +
                     (hostPath && *hostPath ? hostPath : "/usr/local/bin:/usr/bin:/bin"));
    for (const std::string& entry : execConfinementEnvironment()) {
        result.push_back(entry);
    }
    // The pseudo-terminal is rendered by an xterm-like emulator.
    if (!haveTerm) {
        result.push_back("TERM=xterm");
    }
    std::string views = dosViewsInheritedEntry();
    if (!views.empty()) {
        result.push_back(views);
    }
    result.push_back("VELMORA_DRIVES=" + machineDriveMap());
    result.push_back("VELMORA_CWD=" + cp437ToUtf8(machineCurrentDirectory()));
    return result;
}

std::vector<std::string> execSplitTail(const std::string& tailText) {
    return splitWords(cp437ToUtf8(tailText), BLANKS_AND_CR);
}

std::vector<char*> execPointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<ExecDrive> execParseDriveMap(const std::string& map) {
    std::vector<ExecDrive> drives;
    size_t at = 0;
    while (at < map.size()) {
        size_t end = map.find(';', at);
        if (end == std::string::npos) {
            end = map.size();
        }
        std::string entry = map.substr(at, end - at);
        at = end + 1;
        if (entry.size() < 3 || entry[1] != '=') {
            continue;
        }
        ExecDrive drive{entry[0], entry.substr(2), false};
        if (drive.folder.size() > 3 &&
            drive.folder.compare(drive.folder.size() - 3, 3, ":ro") == 0) {
            drive.folder.resize(drive.folder.size() - 3);
            drive.readOnly = true;
        }
        // %XX stands for the character of that code ('%', ';' and ':' of the folder's name).
        auto hexValue = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
        };
        std::string folder;
        for (size_t i = 0; i < drive.folder.size(); i++) {
            const std::string& text = drive.folder;
            int high = i + 2 < text.size() && text[i] == '%' ? hexValue(text[i + 1]) : -1;
            int low = high >= 0 ? hexValue(text[i + 2]) : -1;
            if (low >= 0) {
                folder += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                folder += text[i];
            }
        }
        drive.folder = folder;
        drives.push_back(drive);
    }
    return drives;
}

void execPrepareChild() {
    // 1. Descriptors the host program inherited, or that a library opened without
    //    close-on-exec, are not the child's business; the report pipe (close-on-exec
    //    itself) stays open until the exec.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        struct rlimit limit {};
        int last = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536
                       ? static_cast<int>(limit.rlim_cur)
                       : 65536;
        for (int fd = 3; fd < last; ++fd) {
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    // 2. Ignored signals stay ignored across exec, and so does the mask. The C library keeps
    //    two real-time signals for itself and refuses to change them, yet a parent such as
    //    make may have ignored them: those are reset through the kernel itself.
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP && signal(sig, SIG_DFL) == SIG_ERR) {
            KernelSigaction byDefault{};
            syscall(SYS_rt_sigaction, sig, &byDefault, nullptr, sizeof byDefault.mask);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

bool execChildEnded(int pid) {
    siginfo_t info{};
    for (;;) {
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
            return info.si_pid == pid;
        }
        if (errno != EINTR) {
            return true; // not a child of ours (any more): nothing to wait for
        }
    }
}

void execReset() {
    execRecords.clear();
    timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
    childRunning = false;
    childInput.clear();
    runningProgram.clear();
    returnCode = 0;
    execConfinementReset();
}

DosError dosExec(const char* path, const ExecParamBlock* block) {
    ExecRecord record{};
    record.program = path ? path : "";
    std::string tailText;
    if (block && block->commandTail) {
        // The count byte, at most 126 characters, the CR: never more than the 128-byte field.
        const uint8_t* tail = block->commandTail;
        size_t length = tail[0] > 126 ? 126 : tail[0];
        record.tail.assign(tail, tail + length + 1);
        record.tail.push_back(tail[length + 1]);
        tailText.assign(reinterpret_cast<const char*>(tail + 1), length);
    }
    record.drive = static_cast<char>('A' + dosGetDrive());
    char directory[64] = {};
    (void)dosGetCurrentDirectory(0, directory); // the current drive is always mapped
    record.directory = std::string("\\") + directory;
    returnCode = 0;
    runningProgram = record.program;
    record.result = path ? runProgramFile(path, tailText) : DOS_FILE_NOT_FOUND;
    runningProgram.clear();
    execRecords.push_back(record);
    return record.result;
}

const std::vector<ExecRecord>& machineExecRecords() {
    return execRecords;
}

void machineSetExecTimeout(int seconds) {
    timeoutSeconds = seconds < 0 ? 0 : seconds;
}

void machineSendToChild(const std::string& bytes) {
    if (childRunning) {
        childInput += bytes;
    }
}

bool machineChildRunning() {
    return childRunning;
}

bool machineChildWaitsForInput() {
    return childInput.empty() && execTerminalWaitsForInput();
}

std::string machineRunningProgram() {
    return childRunning ? runningProgram : std::string();
}

int execTimeout() {
    return timeoutSeconds;
}

void execSetChildRunning(bool running) {
    childRunning = running;
    if (!running) {
        childInput.clear();
    }
}

void execSetReturnCode(int waitStatus) {
    // A program ended from outside (a signal: the timeout, Ctrl-Break) counts as broken off.
    returnCode =
        WIFEXITED(waitStatus) ? static_cast<uint16_t>(WEXITSTATUS(waitStatus)) : uint16_t{0x0100};
}

uint16_t dosReturnCode() {
    return returnCode;
}

std::string execTakeChildInput() {
    std::string taken;
    taken.swap(childInput);
    return taken;
}

ExecLaunch execLaunchOf(const ExecProgram& program, const std::string& dosProgram,
                        const std::string& tailText) {
    ExecLaunch launch;
    launch.dosProgram = dosProgram;
    launch.tailText = tailText;
    launch.hostProgram = program.hostPath;
    launch.programFd = program.fd;
    launch.hostDirectory = program.hostDirectory;
    launch.directoryFd = program.directoryFd;
    launch.environ = execEnvironment();
    return launch;
}
