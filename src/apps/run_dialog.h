// The Run program dialog: program path, arguments and working directory, Run and Run & close.
#pragma once

#include <cstdint>

struct MouseState;
struct Window;

// Opens a dialog with the program field set to program (null: empty); null on failure.
Window* showRunDialog(const char* program);
// Its WindowHandler: event + 100, or -101 after Run & close destroyed the dialog.
int16_t runDialogHandler(Window* window, int16_t event, MouseState* mouse, int16_t* key);
