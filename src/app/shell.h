// The shell's entry routine.
#pragma once

// Starts the shell, runs it until "Exit to dos?" is answered Yes and gives the exit status.
int shellMain();
