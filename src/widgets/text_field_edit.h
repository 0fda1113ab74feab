// The steps of text-field editing, so a dialog's tests can drive them one key at a time.
#pragma once

#include <cstdint>

struct Window;

// The editor's state during one editTextField call.
struct TextFieldEdit {
    uint16_t cursor = 0; // index of the character the caret stands before, 0 .. length
    uint16_t length = 0; // characters in the buffer before its terminating zero
    uint16_t start = 0;  // index of the first character shown
};

constexpr int16_t ED_CONTINUE = -1; // textFieldKey: the key did not end the editing

// Paints the field as focused and places the caret at the character boundary the pointer's x
// is at or left of (after the first character at the least).
TextFieldEdit beginTextFieldEdit(Window* window, int16_t index, int16_t pointerX);
// Applies one key (code, and the scan code when the code is 0) to the field's buffer.
int16_t textFieldKey(Window* window, int16_t index, TextFieldEdit* edit, uint8_t code,
                     uint8_t scanCode);
// Repaints the focused field with its caret and scrolls the view for the next repaint.
void redrawTextFieldEdit(Window* window, int16_t index, TextFieldEdit* edit);
