// Starting and ending a run of the shell, for every front end.
#pragma once

#include <string>

#include "host/options.h"

// Configures the emulated PC from the options: drives, directory, environment, clock, mouse,
// heap limit, program timeout. False with a message when a drive or directory is unusable.
bool configureMachine(const Options& options, std::string* error);

// Remembers where the dump and the screenshot of the run go (empty: not written).
void runSetOutputs(const std::string& dumpFile, const std::string& screenshotFile);
// Writes them; `exitStatus` is the shell's, or DUMP_RUNNING while it still runs.
void runWriteOutputs(int exitStatus);
// Ends the run while the shell is still inside its loop (the script is used up): writes the
// outputs and leaves the program with status 3.
[[noreturn]] void runEndWhileShellRuns();

// The shell's entry routine, run with `frontEnd` wired to the PC; writes the outputs when it
// returns and gives back its exit status.
struct FrontEnd;
int runShell(const FrontEnd* frontEnd);

constexpr int EXIT_SCRIPT_ENDED = 3; // the script ended while the shell was still running
constexpr int EXIT_BAD_OPTIONS = 2;  // the command line could not be used
