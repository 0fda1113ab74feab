// The Run program dialog: program path, arguments and working directory, Run and Run & close.
#pragma once

#include <cstdint>

struct MouseState;
struct Window;
struct WindowEvent;

// Opens a dialog with the program field set to program (null: empty); null on failure.
Window* showRunDialog(const char* program);
// Its WindowHandler: the event, or HANDLED after Run & close destroyed the dialog.
WindowEvent runDialogHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key);
