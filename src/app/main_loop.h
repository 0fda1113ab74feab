// The shell's polling main loop, the window arrangements and the screen saver.
#pragma once

#include <cstdint>

#include "input/input.h" // loopMouse, the pointer record the loop passes on
#include "wm/window.h"   // fullRedrawPending, which handlers clear when they drew it all

struct MouseState; // input/pointer state

extern uint16_t idleSeconds;     // seconds without input, counted while SaverTimeout is set
extern WindowEvent pendingEvent; // the event of the current pass
extern int16_t pendingKey;       // -1 no key, 0 extended key waiting, else the character
extern uint8_t lastSeconds;      // seconds of the time of day read last

// Back to the state at load (fullRedrawPending 1, no mouse, counters 0).
void resetMainLoop();

// What any input does to the screen saver: the idle count starts again. The window manager,
// below, calls it through its input hook.
void noteInputActivity();

// Runs passes until "Exit to dos?" is answered Yes. Start-up sets loopMouse and lastSeconds.
void runMainLoop();
void tileWindows();                     // every non-clock window into a grid of cells
void cascadeWindows();                  // every non-clock window stepped down from (40, 0)
void runScreenSaver(MouseState* mouse); // SCRNSVRS/ plus SaverProgram through runProgram
