// The clock window and the shell's date and time routines.
#pragma once

#include <cstdint>

#include "dos/dos.h"
#include "state/shell_state.h"

struct Window;      // wm/window.h
struct WindowEvent; // wm/window.h
struct MouseState;  // input/pointer state

constexpr int16_t CLOCK_WIDTH = 150; // width of a clock window in pixels

Window* createClockWindow(); // a clock at the bottom-right corner; null when memory ran out
WindowEvent clockHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key);
DosTime* getTime();     // the time of day; one static record the next call overwrites
DosDate* getDate();     // the date; one static record the next call overwrites
char* formatDateTime(); // the shared text, e.g. "mon 21. 12. 2026 - 9:05:07"
void waitMicroseconds(uint16_t count);
