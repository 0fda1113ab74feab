// The headless front end: no window, no sound, input from the script.
#pragma once

// Runs the shell with the script given to scriptStart as its only input; returns the exit
// status. With no script the run ends as soon as the shell waits for input.
// `showFrame`, when given, is called at every poll (a --show window presenting the frame).
int runHeadless(void (*showFrame)());
