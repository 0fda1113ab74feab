// The clock window and the shell's date and time routines.
#pragma once

#include <cstdint>

#include "platform/dos.h"

struct Window;      // wm/window.h
struct WindowEvent; // wm/window.h
struct MouseState;  // input/pointer state

constexpr int16_t CLOCK_WIDTH = 150;     // width of a clock window in pixels
constexpr uint16_t CLOCK_TEXT_SIZE = 32; // bytes of the shared date-and-time text

Window* createClockWindow(); // a clock at the bottom-right corner; null when memory ran out
// While the clock is active the arrow keys move and select the desktop icons; the desktop, which
// lies above, registers what they do.
extern void (*clockArrowKey)(uint8_t scanCode);
WindowEvent clockHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key);
DosTime* getTime();     // the time of day; one static record the next call overwrites
DosDate* getDate();     // the date; one static record the next call overwrites
char* formatDateTime(); // the shared text, e.g. "mon 21. 12. 2026 - 9:05:07"
void waitMicroseconds(uint16_t count);
