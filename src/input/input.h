// The mouse and the software pointer: driver polling, clamping, and the 8 x 12 pointer with
// its save-under buffer. Without a mouse driver there is no MouseState and nothing here draws.
#pragma once

#include <cstdint>

#include "pc/farptr.h"
#include "state/shell_state.h"

// The pointer as the shell keeps it; one instance, made by initPointer.
struct MouseState {
    int16_t x;       // pointer column, 0 .. screenWidth - 1
    int16_t y;       // pointer row, 0 .. screenHeight - 1
    uint8_t buttons; // bit 0 left button down, bit 1 right button down
};

// A screen rectangle with exclusive right and bottom edges: where a press starts a drag.
struct DragRect {
    int16_t x1 = 0; // left edge in pixels
    int16_t y1 = 0; // top edge in pixels
    int16_t x2 = 0; // right edge in pixels, exclusive
    int16_t y2 = 0; // bottom edge in pixels, exclusive
};

// The pointer image, also the 12-byte file "normal.cur".
struct PointerShape {
    uint8_t rows[POINTER_HEIGHT]; // top to bottom, bit 7 leftmost; set = drawn in colour 0
};

// Operations of updatePointer.
enum PointerOperation : int16_t {
    PTR_DRAW = 0, // restore the old place, save and draw at the state's position
    PTR_SAVE = 1, // save the area at the state's position; nothing drawn
    PTR_HIDE = 2, // restore the saved area
};

// Resets the driver: the number of buttons, 0 without a driver. With a driver it also
// allocates the window manager's dragArea (once).
uint16_t resetMouse();
// The pointer record at (160, 100) with the shape from "normal.cur", or null without a mouse.
MouseState* initPointer();
// Allocates the shape and reads the file into it; a missing or short file leaves rows empty.
void loadPointerShape(const char* fileName);
// Polls the driver, moves and clamps the pointer, stores the buttons; the motion, or null
// when the pointer did not move.
MouseMotion* readMouse(MouseState* state);
// PTR_DRAW, PTR_SAVE or PTR_HIDE on `target` (videoMemory); a null state does nothing.
void updatePointer(MouseState* state, FarPtr target, int16_t operation);

// Back to the start: save-under at (160, 100), no motion; frees the shape and the record
// made by initPointer. dragArea belongs to the window manager and is left alone.
void inputReset();
