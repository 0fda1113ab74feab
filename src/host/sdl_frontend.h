// The SDL2 window front end: the emulated PC in a resizable window, with keyboard, mouse, sound
// and the text screen. SDL types stay inside the sdl_* files.
#pragma once

struct Options;

// Opens the window, installs the window front end and runs the shell's entry routine in it.
// Returns the shell's exit status, or 2 when no window can be opened. Closing the window ends
// the process from inside the shell's input poll with status 3 (the shell was still running),
// after the exit handlers have closed the DOS files.
int runSdlFrontEnd(const Options& options, int (*shellEntry)());

// A scripted run shown in a window (--show): the script feeds the input, the window only shows
// the frame. sdlShowFrame is called from the script runner's poll.
bool sdlShowOpen(const Options& options); // false when no window can be opened
void sdlShowFrame();                      // pump window events, present a changed frame
void sdlShowClose();
