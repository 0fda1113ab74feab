// A world of its own for every program the shell starts (bubblewrap): new user, PID, network,
// IPC and UTS namespaces, no capabilities, and a root that holds only the system's programs
// and libraries (read only), a private /dev and /proc, and the folders the caller exposes.
// Nothing of the program outlives it: its PID namespace ends with it, and with the shell.
// Landlock's rules are taken on inside, after the world is built, as a second wall.
#pragma once

#include <string>
#include <vector>

// One folder the program may see.
struct SandboxFolder {
    int fd = -1;           // the folder, opened by the caller; -1: `path` is opened here
    std::string path;      // host path, when fd is -1
    std::string inside;    // where the program sees it (absolute)
    bool readOnly = false; // seen read only
};

// What the program's world holds besides the system's programs and libraries.
struct SandboxWorld {
    std::vector<SandboxFolder> folders;
    bool display = false;  // the X display's socket (DOSBox's window)
    bool sound = false;    // the sound server's socket and the sound devices
    std::string soundFile; // with sound: the file SDL's disk driver plays into, when it is used
    // A PID namespace and a /proc of its own, so that nothing it starts outlives it. A program
    // that starts no other (DOSBox) may go without: then the pid its windows carry is its own.
    bool ownProcesses = true;
};

// The mapped drives (read only where :ro), by the DOS layer's own handles, each where its
// host folder is, and the scratch folder.
SandboxWorld execSandboxWorldOfDrives();

// Whether programs get a world of their own: confinement is wanted, bubblewrap is installed
// and the kernel lets it make namespaces. Says once on standard error when it cannot.
bool execSandboxAvailable();
// Tests pretend bubblewrap is missing.
extern bool execSandboxDisabled;

// A program started in its world: bubblewrap's command line, then the step inside that takes
// on the Landlock rules, enters the directory and executes the program's descriptor.
struct ExecSandbox {
    std::vector<std::string> words; // bwrap's command line, the program's argv at the end
    std::vector<char*> argv;        // the same as execve takes it
    std::vector<int> kept;          // descriptors bwrap and the step inside need
    std::vector<int> owned;         // opened here, closed by execSandboxRelease
};
// Everything before fork. `ruleset` (or -1) is taken on inside with the ABI `abi`; a failure
// inside is written on `reportFd` (or -1) as an ExecStartError; `directory` is entered by its
// inside name and must be the folder `directoryFd` (or -1) holds. False when bubblewrap cannot
// be given the world (a folder that cannot be opened).
struct ExecSandboxStart {
    int ruleset = -1;
    int abi = 0;
    int reportFd = -1;
    int programFd = -1;
    int directoryFd = -1;
    std::string directory = "/";
    int infoFd = -1; // bwrap writes the program's process id here ("child-pid"), or -1
};
bool execSandboxPrepare(const SandboxWorld& world, const ExecSandboxStart& start, char** argv,
                        ExecSandbox* sandbox);
void execSandboxRelease(ExecSandbox* sandbox);
// In the child after execPrepareChild: executes bwrap with `envp` as the program's environment.
// Returns only on failure, errno set. Async-signal-safe.
void execSandboxRun(const ExecSandbox& sandbox, char** envp);

// Reads the process id bwrap writes on its info descriptor, waiting for it within a bound;
// -1 when none came.
int execSandboxReadPid(int infoFd);

// What the step inside reports when the program could not be started.
struct ExecStartError {
    int chdirError; // errno of entering the directory, 0 when it worked
    int execError;  // errno of execve
};
