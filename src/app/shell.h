// The shell's entry routine.
#pragma once

// Starts the shell, runs it until "Exit to dos?" is answered Yes and gives the exit status.
int shellMain();

// Every subsystem back to its state at load: no front end, the emulated PC at power-on and the
// shell's state (ShellState) as the program loads it. The tests start each case from it.
void resetShell();

// Sets every hook through which a lower layer calls one above it (state/shell_hooks.h).
void installShellHooks();
