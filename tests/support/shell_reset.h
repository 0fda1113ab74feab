// Every subsystem back to its state at load, so a fixture starts from a clean shell.
#pragma once

// No front end, the emulated PC at power-on, and the shell's globals as the program loads them.
void resetShellState();
