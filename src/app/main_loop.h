// The shell's polling main loop, the window arrangements and the screen saver.
#pragma once

#include <cstdint>

struct MouseState; // input/pointer state

extern uint16_t idleSeconds;      // seconds without input, counted while SaverTimeout is set
extern uint8_t fullRedrawPending; // 1: redraw the whole screen once after the handlers ran
extern MouseState* loopMouse;     // the pointer record start-up made, null without a mouse
extern int16_t pendingEvent;      // the event code of the current pass
extern int16_t pendingKey;        // -1 no key, 0 extended key waiting, else the character
extern uint8_t lastSeconds;       // seconds of the time of day read last

// Back to the state at load (fullRedrawPending 1, no mouse, counters 0).
void resetMainLoop();

// Runs passes until "Exit to dos?" is answered Yes. Start-up sets loopMouse and lastSeconds.
void runMainLoop();
void tileWindows();                     // every non-clock window into a grid of cells
void cascadeWindows();                  // every non-clock window stepped down from (40, 0)
void runScreenSaver(MouseState* mouse); // SCRNSVRS/ plus SaverProgram through runProgram
