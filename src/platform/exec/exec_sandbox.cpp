// The world a started program runs in, made by bubblewrap from a command line built here, and
// the step that runs inside it before the program: this very executable, started again by its
// descriptor, takes on the Landlock rules, enters the directory and executes the program.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/keyctl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos/dos_internal.h"
#include "exec/exec.h"
#include "exec/exec_confine.h"
#include "exec/exec_sandbox.h"

bool execSandboxDisabled = false;

namespace {

// The first argument that makes this executable the step inside a world.
constexpr const char* ENTER = "--velmora-enter-world";
#if defined(__SANITIZE_ADDRESS__)
// The sanitizers' runtime reads /proc/self before anything else runs: a test build gives a
// world without processes of its own the host's, read only.
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
constexpr const char* ENTER_AT = "/run/velmora-enter"; // where the world holds it

// The system's folders a program may read and run from. Where one is a link (a merged /usr),
// the world has the same link.
const char* const SYSTEM_FOLDERS[] = {"/usr",   "/bin",   "/sbin",  "/lib",
                                      "/lib32", "/lib64", "/libx32"};
// What of /etc programs read: the loader's cache, names of users and groups, time zone, locale,
// terminal descriptions, the links of the alternatives system, fonts and sound settings. Not
// the password hashes, nor the host's other settings.
const char* const SYSTEM_SETTINGS[] = {
    "/etc/ld.so.cache",  "/etc/ld.so.conf",     "/etc/ld.so.conf.d", "/etc/passwd",
    "/etc/group",        "/etc/nsswitch.conf",  "/etc/localtime",    "/etc/timezone",
    "/etc/locale.alias", "/etc/default/locale", "/etc/terminfo",     "/etc/alternatives",
    "/etc/fonts",        "/etc/asound.conf",    "/etc/alsa",         "/etc/pulse",
    "/etc/mime.types",   "/etc/magic",          "/etc/inputrc",      "/etc/X11/locale"};

std::string environmentText(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

// The socket of a local X display (":N", ":N.S", "unix:N"), or empty for one over the network.
std::string displaySocket() {
    std::string display = environmentText("DISPLAY");
    size_t colon = display.find(':');
    if (colon == std::string::npos || (colon != 0 && display.compare(0, colon, "unix") != 0)) {
        return "";
    }
    std::string number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return "";
    }
    return "/tmp/.X11-unix/X" + number;
}

// bwrap runs and can make its namespaces here: tried once.
// One try of bubblewrap making every namespace; what it said on failure goes to *said.
bool bwrapTry(const std::string& bwrap, std::string* said) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(out[1], 2);
        execl(bwrap.c_str(), bwrap.c_str(), "--unshare-all", "--die-with-parent", "--ro-bind", "/",
              "/", "--", "/bin/true", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    said->clear();
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        said->append(buffer, got > 0 ? static_cast<size_t>(got) : 0);
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether bubblewrap can make its namespaces here. A busy machine can refuse one now and
// then (a namespace still being torn down): a refusal counts only when it holds three times,
// since running without the world is what the answer decides.
bool bwrapWorks(const std::string& bwrap, std::string* said) {
    for (int attempt = 0; attempt < 3; attempt++) {
        if (bwrapTry(bwrap, said)) {
            return true;
        }
    }
    while (!said->empty() && (said->back() == '\n' || said->back() == '\r')) {
        said->pop_back();
    }
    return false;
}

std::string bwrapProgram() {
    static const std::string found = execFindOnPath("bwrap");
    return found;
}

void add(ExecSandbox* sandbox, std::initializer_list<std::string> words) {
    sandbox->words.insert(sandbox->words.end(), words);
}

// The step inside: argv is ENTER, ruleset, ABI, report, program, directory descriptor,
// directory, then the program's argv. Runs before anything else of this executable, so that it
// needs no main of its own.
void report(int fd, int chdirError, int execError) {
    if (fd >= 0) {
        ExecStartError error{chdirError, execError};
        ssize_t ignored = write(fd, &error, sizeof error);
        (void)ignored;
    }
    _exit(127);
}

__attribute__((constructor)) void enterWorld(int argc, char** argv, char** envp) {
    if (argc < 8 || std::strcmp(argv[1], ENTER) != 0) {
        return;
    }
    const int ruleset = std::atoi(argv[2]);
    const int abi = std::atoi(argv[3]);
    const int reportFd = std::atoi(argv[4]);
    const int programFd = std::atoi(argv[5]);
    const int directoryFd = std::atoi(argv[6]);
    const char* directory = argv[7];
    // Nothing of what bwrap was given reaches the program; nor an ignored signal, nor the keys
    // of the shell's session: a session keyring of its own.
    execPrepareChild();
    // ... except the channel through which it hands its DOS programs to the shell.
    const std::string channelEntry = std::string(EXEC_SHELL_CHANNEL_NAME) + "=";
    for (char** entry = envp; *entry; ++entry) {
        if (std::strncmp(*entry, channelEntry.c_str(), channelEntry.size()) == 0) {
            execGiveShellChannel(std::atoi(*entry + channelEntry.size()));
        }
    }
    if (syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr) < 0 && errno != ENOSYS) {
        report(reportFd, 0, errno);
    }
    struct stat entered {};
    struct stat opened {};
    if (chdir(directory) != 0) {
        report(reportFd, errno ? errno : ENOENT, 0);
    }
    // The folder found by its name inside must be the one the DOS layer opened.
    if (directoryFd >= 0 && (stat(".", &entered) != 0 || fstat(directoryFd, &opened) != 0 ||
                             entered.st_dev != opened.st_dev || entered.st_ino != opened.st_ino)) {
        report(reportFd, ENOENT, 0);
    }
    if (ruleset >= 0) {
        execConfinementAddInside(ruleset, abi);
        ExecConfinement confinement;
        confinement.ruleset = ruleset;
        if (!execConfineChild(confinement)) {
            report(reportFd, 0, errno ? errno : EACCES);
        }
    }
    // A "#!" script is read by its interpreter through /dev/fd/N.
    char head[2] = {};
    if (pread(programFd, head, sizeof head, 0) == 2 && head[0] == '#' && head[1] == '!') {
        fcntl(programFd, F_SETFD, 0);
    }
    syscall(SYS_execveat, programFd, "", argv + 8, envp, AT_EMPTY_PATH);
    report(reportFd, 0, errno);
}

} // namespace

SandboxWorld execSandboxWorldOfDrives() {
    SandboxWorld world;
    for (const DosDrive& drive : dosDrives) {
        if (!drive.hostFolder.empty() && drive.rootFd >= 0) {
            world.folders.push_back(
                {drive.rootFd, drive.hostFolder, drive.hostFolder, drive.readOnly});
        }
    }
    const std::string scratch = execScratchFolder();
    if (!scratch.empty()) {
        world.folders.push_back({-1, scratch, scratch, false});
    }
    return world;
}

bool execSandboxAvailable() {
    if (!execConfinementWanted()) {
        return false;
    }
    static std::string refusal;
    static const bool works = !bwrapProgram().empty() && bwrapWorks(bwrapProgram(), &refusal);
    if (!works || execSandboxDisabled) {
        // Said once, by the shell itself: the programs it starts know it already.
        static bool said = false;
        if (!said && environmentText("VELMORA_SCRATCH").empty()) {
            std::fprintf(stderr,
                         "velmora: %s%s%s: programs started from the shell can reach the "
                         "network, the display, the session bus and your other "
                         "terminals, and keep running after the shell ends\n",
                         bwrapProgram().empty() || execSandboxDisabled
                             ? "bubblewrap (bwrap) is not installed"
                             : "bubblewrap cannot make namespaces on this system",
                         refusal.empty() || execSandboxDisabled ? "" : " (",
                         refusal.empty() || execSandboxDisabled ? "" : (refusal + ")").c_str());
        }
        said = true;
        return false;
    }
    return true;
}

bool execSandboxPrepare(const SandboxWorld& world, const ExecSandboxStart& start, char** argv,
                        ExecSandbox* sandbox) {
    *sandbox = ExecSandbox{};
    // This executable, for the step inside.
    int self = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (self < 0) {
        return false;
    }
    sandbox->owned.push_back(self);
    if (world.ownProcesses) {
        add(sandbox, {bwrapProgram(), "--unshare-all"});
    } else {
        add(sandbox, {bwrapProgram(), "--unshare-user-try", "--unshare-ipc", "--unshare-net",
                      "--unshare-uts", "--unshare-cgroup-try"});
    }
    add(sandbox, {"--die-with-parent", "--cap-drop", "ALL"});
    if (start.infoFd >= 0) {
        add(sandbox, {"--info-fd", std::to_string(start.infoFd)});
    }
    for (const char* folder : SYSTEM_FOLDERS) {
        char target[4096];
        ssize_t length = readlink(folder, target, sizeof target - 1);
        if (length > 0) {
            add(sandbox, {"--symlink", std::string(target, static_cast<size_t>(length)), folder});
        } else {
            add(sandbox, {"--ro-bind-try", folder, folder});
        }
    }
    for (const char* file : SYSTEM_SETTINGS) {
        add(sandbox, {"--ro-bind-try", file, file});
    }
    if (world.ownProcesses) {
        add(sandbox, {"--proc", "/proc"});
    } else if (SANITIZED) {
        add(sandbox, {"--ro-bind", "/proc", "/proc"});
    }
    add(sandbox, {"--dev", "/dev", "--tmpfs", "/tmp"});
    if (world.display) {
        std::string socket = displaySocket();
        if (!socket.empty()) {
            add(sandbox, {"--ro-bind-try", socket, socket});
        }
        add(sandbox, {"--dev-bind-try", "/dev/dri", "/dev/dri", "--ro-bind-try", "/sys", "/sys"});
    }
    if (world.sound) {
        add(sandbox, {"--dev-bind-try", "/dev/snd", "/dev/snd"});
        std::string runtime = environmentText("XDG_RUNTIME_DIR");
        if (!runtime.empty() && runtime[0] == '/') {
            add(sandbox, {"--ro-bind-try", runtime + "/pulse/native", runtime + "/pulse/native",
                          "--ro-bind-try", runtime + "/pipewire-0", runtime + "/pipewire-0"});
        }
        if (!world.soundFile.empty()) {
            add(sandbox, {"--bind-try", world.soundFile, world.soundFile});
        }
    }
    // A folder inside another is bound after it, on top; of one folder given twice (two
    // drives), the writable one last, as the DOS side shows it.
    std::vector<SandboxFolder> folders = world.folders;
    std::stable_sort(folders.begin(), folders.end(),
                     [](const SandboxFolder& a, const SandboxFolder& b) {
                         if (a.inside.size() != b.inside.size()) {
                             return a.inside.size() < b.inside.size();
                         }
                         return a.readOnly && !b.readOnly;
                     });
    for (const SandboxFolder& folder : folders) {
        int fd = folder.fd;
        if (fd < 0) {
            fd = open(folder.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) {
                execSandboxRelease(sandbox);
                return false;
            }
            sandbox->owned.push_back(fd);
        }
        sandbox->kept.push_back(fd);
        add(sandbox,
            {folder.readOnly ? "--ro-bind-fd" : "--bind-fd", std::to_string(fd), folder.inside});
    }
    // The step inside, by the descriptor of this executable, bound where nothing else is.
    add(sandbox, {"--ro-bind-fd", std::to_string(self), ENTER_AT});
    add(sandbox, {"--", ENTER_AT, ENTER, std::to_string(start.ruleset), std::to_string(start.abi),
                  std::to_string(start.reportFd), std::to_string(start.programFd),
                  std::to_string(start.directoryFd), start.directory});
    for (char** word = argv; *word; ++word) {
        sandbox->words.emplace_back(*word);
    }
    for (int fd :
         {self, start.ruleset, start.reportFd, start.programFd, start.directoryFd, start.infoFd}) {
        if (fd >= 0) {
            sandbox->kept.push_back(fd);
        }
    }
    sandbox->argv = execPointers(sandbox->words);
    return true;
}

void execSandboxRelease(ExecSandbox* sandbox) {
    for (int fd : sandbox->owned) {
        close(fd);
    }
    sandbox->owned.clear();
    sandbox->kept.clear();
}

int execSandboxReadPid(int infoFd) {
    constexpr int INFO_MS = 10000; // bwrap writes it once the namespaces are made
    std::string text;
    char buffer[256];
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(INFO_MS);
    const std::string key = "\"child-pid\":";
    // Read to the end: bwrap writes its report in parts and closes it, and a part written
    // after the reader has gone would end bwrap with SIGPIPE.
    while (std::chrono::steady_clock::now() < giveUp) {
        pollfd ready{infoFd, POLLIN, 0};
        if (poll(&ready, 1, 100) < 0 && errno != EINTR) {
            break;
        }
        if (ready.revents != 0) {
            ssize_t got = read(infoFd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<size_t>(got));
        }
    }
    size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

void execSandboxRun(const ExecSandbox& sandbox, char** envp) {
    for (int fd : sandbox.kept) {
        fcntl(fd, F_SETFD, 0);
    }
    // Ctrl+C on the terminal is the program's: bwrap, in the same process group, ignores it,
    // and the step inside gives the program the default again.
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);
    execve(sandbox.argv[0], sandbox.argv.data(), envp);
}
