// Landlock confinement of the programs the shell starts: the rules (built before fork), taking
// them on in the child, the scratch folder they may write besides the drives.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos/dos_internal.h"
#include "exec/exec.h"
#include "exec/exec_confine.h"
#include "pc/machine.h"

int execLandlockAbiLimit = -1;

namespace {

// The kernel's Landlock interface (linux/landlock.h), spelled out here because the installed
// header may be older than the kernel.
constexpr uint64_t FS_EXECUTE = 1ULL << 0;
constexpr uint64_t FS_WRITE_FILE = 1ULL << 1;
constexpr uint64_t FS_READ_FILE = 1ULL << 2;
constexpr uint64_t FS_READ_DIR = 1ULL << 3;
constexpr uint64_t FS_REMOVE_DIR = 1ULL << 4;
constexpr uint64_t FS_REMOVE_FILE = 1ULL << 5;
constexpr uint64_t FS_MAKE_CHAR = 1ULL << 6;
constexpr uint64_t FS_MAKE_DIR = 1ULL << 7;
constexpr uint64_t FS_MAKE_REG = 1ULL << 8;
constexpr uint64_t FS_MAKE_SOCK = 1ULL << 9;
constexpr uint64_t FS_MAKE_FIFO = 1ULL << 10;
constexpr uint64_t FS_MAKE_BLOCK = 1ULL << 11;
constexpr uint64_t FS_MAKE_SYM = 1ULL << 12;
constexpr uint64_t FS_REFER = 1ULL << 13;           // ABI 2
constexpr uint64_t FS_TRUNCATE = 1ULL << 14;        // ABI 3
constexpr uint64_t FS_IOCTL_DEV = 1ULL << 15;       // ABI 5
constexpr uint64_t SCOPE_ABSTRACT_UNIX = 1ULL << 0; // ABI 6
constexpr uint64_t SCOPE_SIGNAL = 1ULL << 1;        // ABI 6
constexpr uint32_t CREATE_RULESET_VERSION = 1U << 0;
constexpr int RULE_PATH_BENEATH = 1;

struct RulesetAttr {
    uint64_t handledAccessFs;
    uint64_t handledAccessNet;
    uint64_t scoped;
};

struct __attribute__((packed)) PathBeneathAttr {
    uint64_t allowedAccess;
    int32_t parentFd;
};

// What a rule may give: everything for a folder, only these for a single file.
constexpr uint64_t FILE_RIGHTS =
    FS_EXECUTE | FS_WRITE_FILE | FS_READ_FILE | FS_TRUNCATE | FS_IOCTL_DEV;
constexpr uint64_t READ_RIGHTS = FS_EXECUTE | FS_READ_FILE | FS_READ_DIR;
constexpr uint64_t LOOK_RIGHTS = FS_READ_FILE | FS_READ_DIR;
constexpr uint64_t WRITE_RIGHTS = READ_RIGHTS | FS_WRITE_FILE | FS_REMOVE_DIR | FS_REMOVE_FILE |
                                  FS_MAKE_DIR | FS_MAKE_REG | FS_MAKE_SOCK | FS_MAKE_FIFO |
                                  FS_MAKE_SYM | FS_REFER | FS_TRUNCATE;
constexpr uint64_t DEVICE_RIGHTS =
    FS_READ_FILE | FS_WRITE_FILE | FS_READ_DIR | FS_TRUNCATE | FS_IOCTL_DEV;

enum ConfineSetting : uint8_t { FROM_ENVIRONMENT, CONFINE_ON, CONFINE_OFF };
ConfineSetting setting = FROM_ENVIRONMENT;
std::string scratch;     // made by this process, or handed down
bool scratchOwn = false; // made here: removed at exit

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

void removeScratch() {
    if (scratchOwn && !scratch.empty()) {
        nftw(scratch.c_str(), removeEntry, 8,
             FTW_DEPTH | FTW_PHYS | FTW_MOUNT); // never into a mount
    }
}

uint64_t handledFor(int abi) {
    uint64_t handled = FS_EXECUTE | FS_WRITE_FILE | FS_READ_FILE | FS_READ_DIR | FS_REMOVE_DIR |
                       FS_REMOVE_FILE | FS_MAKE_CHAR | FS_MAKE_DIR | FS_MAKE_REG | FS_MAKE_SOCK |
                       FS_MAKE_FIFO | FS_MAKE_BLOCK | FS_MAKE_SYM;
    if (abi >= 2) {
        handled |= FS_REFER;
    }
    if (abi >= 3) {
        handled |= FS_TRUNCATE;
    }
    if (abi >= 5) {
        handled |= FS_IOCTL_DEV;
    }
    return handled;
}

// Gives `rights` beneath the folder `fd` opens (or on the file itself, what a file can have).
// False when the kernel refuses the rule.
bool addRuleAt(int ruleset, uint64_t handled, int fd, uint64_t rights) {
    struct stat info {};
    if (fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode)) {
        rights &= FILE_RIGHTS;
    }
    PathBeneathAttr rule{rights & handled, fd};
    return syscall(SYS_landlock_add_rule, ruleset, RULE_PATH_BENEATH, &rule, 0) == 0;
}

// The same by name. False also when the path cannot be opened: a system folder that is
// missing is simply not there to give.
bool addRule(int ruleset, uint64_t handled, const std::string& path, uint64_t rights) {
    int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool added = addRuleAt(ruleset, handled, fd, rights);
    close(fd);
    return added;
}

std::string environmentText(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

// What a program needs to start and to use a terminal, and what DOSBox needs for a window and
// sound (SDL over X11, ALSA or a sound server). Each only where it exists.
void addSystemRules(int ruleset, uint64_t handled) {
    for (const char* folder :
         {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32", "/etc"}) {
        addRule(ruleset, handled, folder, READ_RIGHTS);
    }
    // Read only: what the C library, sanitizers and SDL read of the process and its devices.
    addRule(ruleset, handled, "/proc", LOOK_RIGHTS);
    addRule(ruleset, handled, "/sys", LOOK_RIGHTS);
    for (const char* device : {"/dev/null", "/dev/zero", "/dev/full", "/dev/random", "/dev/urandom",
                               "/dev/tty", "/dev/pts", "/dev/snd", "/dev/dri"}) {
        addRule(ruleset, handled, device, DEVICE_RIGHTS);
    }
    addRule(ruleset, handled, "/tmp/.X11-unix", LOOK_RIGHTS);
    std::string runtime = environmentText("XDG_RUNTIME_DIR");
    std::string home = environmentText("HOME");
    if (!runtime.empty()) {
        addRule(ruleset, handled, runtime + "/pulse", LOOK_RIGHTS);
    }
    std::string authority = environmentText("XAUTHORITY");
    if (!authority.empty()) {
        addRule(ruleset, handled, authority, FS_READ_FILE);
    }
    if (!home.empty()) {
        addRule(ruleset, handled, home + "/.Xauthority", FS_READ_FILE);
        addRule(ruleset, handled, home + "/.config/pulse/cookie", FS_READ_FILE);
        addRule(ruleset, handled, home + "/.asoundrc", FS_READ_FILE);
    }
}

} // namespace

int execLandlockAbi() {
    long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, CREATE_RULESET_VERSION);
    if (abi < 0) {
        abi = 0;
    }
    return execLandlockAbiLimit >= 0 && abi > execLandlockAbiLimit ? execLandlockAbiLimit
                                                                   : static_cast<int>(abi);
}

bool execConfinementWanted() {
    if (setting == FROM_ENVIRONMENT) {
        return environmentText("VELMORA_CONFINE") != "0";
    }
    return setting == CONFINE_ON;
}

void execConfinementReset() {
    setting = FROM_ENVIRONMENT;
}

void machineSetConfinement(bool confined) {
    setting = confined ? CONFINE_ON : CONFINE_OFF;
}

bool machineProgramsConfined() {
    return execConfinementWanted();
}

std::string execScratchFolder() {
    if (!scratch.empty()) {
        return scratch;
    }
    std::string given = environmentText("VELMORA_SCRATCH");
    struct stat info {};
    if (!given.empty() && given[0] == '/' && stat(given.c_str(), &info) == 0 &&
        S_ISDIR(info.st_mode)) {
        scratch = given;
        return scratch;
    }
    std::string base = environmentText("TMPDIR");
    if (base.empty() || base[0] != '/') {
        base = "/tmp";
    }
    std::string name = base + "/velmora-XXXXXX";
    if (mkdtemp(name.data())) {
        scratch = name;
        scratchOwn = true;
        std::atexit(removeScratch);
    }
    return scratch;
}

std::vector<std::string> execConfinementEnvironment() {
    std::vector<std::string> entries;
    std::string folder = execScratchFolder();
    if (!folder.empty()) {
        entries.push_back("VELMORA_SCRATCH=" + folder);
        entries.push_back("TMPDIR=" + folder);
    }
    if (!execConfinementWanted()) {
        entries.push_back("VELMORA_CONFINE=0");
    }
    return entries;
}

ExecConfinement execConfinementPrepare(const std::vector<std::string>& programs,
                                       const SandboxWorld* world) {
    ExecConfinement confinement;
    if (!execConfinementWanted()) {
        return confinement;
    }
    int abi = execLandlockAbi();
    if (abi == 0) {
        // Said once, by the shell itself: the programs it starts know it already.
        static bool said = false;
        if (!said && environmentText("VELMORA_SCRATCH").empty()) {
            std::fprintf(stderr,
                         "velmora: this kernel has no Landlock: programs started from the shell "
                         "are not confined %s\n",
                         execSandboxAvailable() ? "by it inside their world" : "to its drives");
        }
        said = true;
        return confinement;
    }
    const uint64_t handled = handledFor(abi);
    // No signal and no abstract socket reaches beyond the program's own (the second wall, and
    // the only one where no namespace hides them).
    RulesetAttr attr{handled, 0, abi >= 6 ? SCOPE_SIGNAL | SCOPE_ABSTRACT_UNIX : 0};
    size_t size = abi >= 6 ? sizeof attr : sizeof attr.handledAccessFs;
    long ruleset = syscall(SYS_landlock_create_ruleset, &attr, size, 0);
    if (ruleset < 0) {
        confinement.refused = true;
        return confinement;
    }
    int fd = static_cast<int>(ruleset);
    // The drives by the handles the DOS layer holds: the very folders it shows, even when
    // their names have been given to others since.
    const SandboxWorld drives = world ? SandboxWorld{} : execSandboxWorldOfDrives();
    bool complete = !execScratchFolder().empty();
    for (const SandboxFolder& folder : (world ? *world : drives).folders) {
        const uint64_t rights = folder.readOnly ? READ_RIGHTS : WRITE_RIGHTS;
        complete = (folder.fd >= 0 ? addRuleAt(fd, handled, folder.fd, rights)
                                   : addRule(fd, handled, folder.path, rights)) &&
                   complete;
    }
    if (world && !world->soundFile.empty()) {
        addRule(fd, handled, world->soundFile, FS_READ_FILE | FS_WRITE_FILE | FS_TRUNCATE);
    }
    for (const std::string& program : programs) {
        addRule(fd, handled, program, FS_READ_FILE | FS_EXECUTE);
    }
    addSystemRules(fd, handled);
    if (!complete) {
        close(fd);
        confinement.refused = true;
        return confinement;
    }
    confinement.ruleset = fd;
    confinement.abi = abi;
    return confinement;
}

void execConfinementAddInside(int ruleset, int abi) {
    const uint64_t handled = handledFor(abi);
    for (const char* folder : {"/proc", "/dev/pts"}) {
        int fd = open(folder, O_PATH | O_CLOEXEC);
        if (fd >= 0) {
            addRuleAt(ruleset, handled, fd, folder[1] == 'p' ? LOOK_RIGHTS : DEVICE_RIGHTS);
            close(fd);
        }
    }
}

void execConfinementRelease(ExecConfinement* confinement) {
    if (confinement->ruleset >= 0) {
        close(confinement->ruleset);
    }
    confinement->ruleset = -1;
}

bool execConfineChild(const ExecConfinement& confinement) {
    if (confinement.refused) {
        errno = EACCES;
        return false;
    }
    if (confinement.ruleset < 0) {
        return true;
    }
    // No set-user-ID program may lift the rules (and the kernel asks for it).
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        return false;
    }
    return syscall(SYS_landlock_restrict_self, confinement.ruleset, 0) == 0;
}

std::vector<std::string> execDosBoxConfinementCommands() {
    if (!execConfinementWanted()) {
        return {};
    }
    return {"config -securemode"};
}

namespace {

// The program in its world: bwrap started by the child, the program by its descriptor inside,
// in the folder the world's first folder is (DOSBox's private home is given by name).
bool prepareQuietSandbox(const std::string& program, char** argv,
                         const ExecConfinement& confinement, const SandboxWorld& world, int infoFd,
                         int* programFd, ExecSandbox* sandbox) {
    *programFd = open(program.c_str(), O_RDONLY | O_CLOEXEC);
    if (*programFd < 0) {
        return false;
    }
    ExecSandboxStart start;
    start.ruleset = confinement.ruleset;
    start.abi = confinement.abi;
    start.programFd = *programFd;
    start.directory = execScratchFolder();
    start.infoFd = infoFd;
    if (!execSandboxPrepare(world, start, argv, sandbox)) {
        close(*programFd);
        *programFd = -1;
        return false;
    }
    return true;
}

} // namespace

int execSpawnQuiet(const std::string& program, char** argv, char** envp,
                   const ExecConfinement& confinement, const SandboxWorld* world, int* programPid) {
    ExecSandbox sandbox;
    int programFd = -1;
    int info[2] = {-1, -1};   // bwrap's report of the program's process id
    int report[2] = {-1, -1}; // closed by a successful exec, else the child's errno
    auto closeAll = [&](std::initializer_list<int*> fds) {
        for (int* fd : fds) {
            if (*fd >= 0) {
                close(*fd);
            }
            *fd = -1;
        }
    };
    auto fail = [&](int error) {
        execSandboxRelease(&sandbox);
        closeAll({&programFd, &info[0], &info[1], &report[0], &report[1]});
        errno = error;
        return -1;
    };
    const bool sandboxed = world && !confinement.refused && execSandboxAvailable();
    if (sandboxed && programPid && pipe2(info, O_CLOEXEC) != 0) {
        return fail(errno);
    }
    if (sandboxed &&
        !prepareQuietSandbox(program, argv, confinement, *world, info[1], &programFd, &sandbox)) {
        return fail(EACCES);
    }
    if (pipe2(report, O_CLOEXEC) != 0) {
        return fail(errno);
    }
    pid_t pid = fork();
    if (pid < 0) {
        return fail(errno);
    }
    if (pid == 0) {
        close(report[0]);
        execPrepareChild();
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            if (null > 2) {
                close(null);
            }
        }
        if (sandboxed) {
            execSandboxRun(sandbox, envp);
        } else if (execConfineChild(confinement)) {
            execve(program.c_str(), argv, envp);
        }
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    execSandboxRelease(&sandbox);
    closeAll({&programFd, &info[1], &report[1]});
    if (programPid) {
        *programPid = info[0] >= 0 ? execSandboxReadPid(info[0]) : pid;
    }
    closeAll({&info[0]});
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        waitpid(pid, nullptr, 0);
        errno = error;
        return -1;
    }
    return pid;
}
