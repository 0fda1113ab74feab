// The shell's polling main loop, the window arrangements and the screen saver.
#pragma once

#include <cstdint>

#include "input/input.h" // loopMouse, the pointer record the loop passes on
#include "state/shell_state.h"
#include "wm/window.h" // the windows whose handlers the loop calls

struct MouseState; // input/pointer state

// What any input does to the screen saver: the idle count starts again. The window manager,
// below, calls it through its input hook.
void noteInputActivity();

// Runs passes until "Exit to dos?" is answered Yes. Start-up sets loopMouse and lastSeconds.
void runMainLoop();
void tileWindows();                     // every non-clock window into a grid of cells
void cascadeWindows();                  // every non-clock window stepped down from (40, 0)
void runScreenSaver(MouseState* mouse); // SCRNSVRS/ plus saverProgram through runProgram
