// Mouse handling of windows and the desktop: presses, drags, resizes and widget feedback.
#pragma once

#include <cstdint>

#include "state/shell_state.h"

struct Window;
struct MouseState;
struct Widget;
struct WindowEvent;

// Smallest width and body height a window is resized to with the mouse, pixels.
constexpr int16_t MinResizeSize = 120;

// Read the mouse, follow the pointer and carry out a press; the event for the caller.
WindowEvent handleWindowMouse(MouseState* mouse, Window* active);
// Classify a press (and perform the press behaviour of widgets, activation and the desktop).
WindowEvent hitTestWindows(MouseState* mouse, Window* active);

// --- the steps behind them -----------------------------------------------------------------
bool leftButtonDown(const MouseState* mouse); // the left button's bit in the pointer state
// Reads the mouse and, when it moved, moves the pointer; whether it moved.
bool followPointer(MouseState* mouse);
// Waits for the left button to be released, following the pointer when `follow` is set.
void waitForRelease(MouseState* mouse, bool follow);
// Moves the window with an outline while the button is held (title bar).
void dragWindow(MouseState* mouse, Window* window);
// Resizes the window with an outline while the button is held (resize grip).
void resizeWindowWithMouse(MouseState* mouse, Window* window);
// A press on the maximise or minimise button (`button`): it when released on it, else none.
WindowEvent trackTitleButton(MouseState* mouse, Window* window, WindowEvent button);
// Press feedback of hit rectangle `rect` of the window for its widget's kind.
void pressWidget(MouseState* mouse, Window* window, uint16_t rect);
// A press that no window took: desktop icons, then the minimised strip.
WindowEvent pressDesktop(MouseState* mouse);
