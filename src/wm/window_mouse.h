// Mouse handling of windows and the desktop: presses, drags, resizes and widget feedback.
#pragma once

#include <cstdint>

struct Window;
struct MouseState;

// Smallest width and body height a window is resized to with the mouse, pixels.
constexpr int16_t MinResizeSize = 120;

// Read the mouse, follow the pointer and carry out a press; an event code for the caller.
int16_t handleWindowMouse(MouseState* mouse, Window* active);
// Classify a press (and perform the press behaviour of widgets, activation and the desktop).
int16_t hitTestWindows(MouseState* mouse, Window* active);
