// Programs started from the shell are confined to the mapped drives with Landlock: the child
// restricts itself before it executes. The rules are built by the parent, before fork, so the
// child makes only async-signal-safe calls.
#pragma once

#include <string>
#include <vector>

#include "exec/exec_sandbox.h"

// --- whether programs are confined -----------------------------------------------------------
// The Landlock ABI the kernel offers, 0 for none.
int execLandlockAbi();
// Tests pretend an older kernel: the highest ABI used (0: no Landlock); -1 for the kernel's.
extern int execLandlockAbiLimit;
// Confinement asked for: on unless machineSetConfinement(false), or unless the shell that
// started this process ran without it (VELMORA_CONFINE=0).
bool execConfinementWanted();
void execConfinementReset(); // back to what the environment says

// A folder for the programs' temporary files (their TMPDIR, DOSBox's home), the one place
// besides the drives they may write; made on first use and removed when the process ends. A
// program started by the shell uses the shell's (VELMORA_SCRATCH). Empty when none can be made.
std::string execScratchFolder();

// What the environment of a started program says of its confinement: VELMORA_SCRATCH and
// TMPDIR, VELMORA_CONFINE=0 when it is off.
std::vector<std::string> execConfinementEnvironment();

// --- the rules -------------------------------------------------------------------------------
struct ExecConfinement {
    int ruleset = -1;     // Landlock ruleset for the child, -1 when it runs unconfined
    int abi = 0;          // the Landlock ABI the rules are made for
    bool refused = false; // confinement was wanted and is possible, but the rules failed
};
// The rules for one child: read and write beneath the folders of `world` (read only where it
// says; the drives and the scratch folder when none is given), read and execute the system's
// folders, the devices of a terminal, DOSBox and sound, and `programs` (files outside those
// folders). Says once on standard error when the kernel cannot confine.
ExecConfinement execConfinementPrepare(const std::vector<std::string>& programs = {},
                                       const SandboxWorld* world = nullptr);
// Inside a program's own world, before the rules are taken on: its own /proc and /dev/pts,
// which the rules made outside cannot name. Async-signal-safe.
void execConfinementAddInside(int ruleset, int abi);
void execConfinementRelease(ExecConfinement* confinement);
// In the child between fork and exec: takes the rules on for good. False (errno set) when the
// child must not run. Async-signal-safe.
bool execConfineChild(const ExecConfinement& confinement);

// DOSBox's startup commands that come right after its mounts: secure mode (no MOUNT, IMGMOUNT
// or CONFIG changes from inside) unless confinement is off.
std::vector<std::string> execDosBoxConfinementCommands();

// Starts `program` with its standard streams on /dev/null, confined, with nothing else of
// this process (descriptors, ignored or blocked signals), in a world of its own made of
// `world` where the machine can make one (and `world` is given). The child's process id, or
// -1 with errno set when it could not start; *programPid (when asked for) is the program's own,
// which in its world is not the child's.
int execSpawnQuiet(const std::string& program, char** argv, char** envp,
                   const ExecConfinement& confinement, const SandboxWorld* world = nullptr,
                   int* programPid = nullptr);
