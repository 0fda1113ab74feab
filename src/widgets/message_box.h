// Message boxes: small modal windows that ask a question and give the answer.
#pragma once

#include <cstdint>

#include "state/shell_state.h"

struct MouseState;
struct Window;

// Button sets of showMessageBox.
enum MessageBoxButtons : uint16_t {
    MB_OK = 0,            // "OK"
    MB_OK_CANCEL = 1,     // "OK", "Cancel"
    MB_YES_NO = 2,        // "Yes", "No"
    MB_YES_NO_CANCEL = 3, // "Yes", "No", "Cancel"
    MB_NO_BUTTONS = 4,    // any value from here on: no buttons
};

// Results besides the button numbers 0, 1, 2.
constexpr int16_t MB_ESCAPE = -73;     // Esc was pressed
constexpr int16_t MB_CLOSED = -98;     // "Close window" from the box's window menu
constexpr int16_t MB_NO_MEMORY = -100; // memory ran out while the box was being completed
constexpr int16_t MB_NOT_SHOWN = -200; // memory ran out before anything was shown

// Show a modal box and wait for the answer. title and text are not copied. A null mouse means
// the box is worked with the keyboard alone.
int16_t showMessageBox(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t buttons,
                       uint8_t help, uint16_t beep, const char* text, const char* title,
                       const char* helpText, MouseState* mouse);
void showOutOfMemory(MouseState* mouse); // "Not enough memory."
// A box that its owner runs itself (a progress box): put on top of the stacking order and
// drawn as active, false when the window list could not grow; then taken away again with its
// widgets, the screen redrawn and the top window (or the one active before) active.
bool openBoxWindow(Window* box, MouseState* mouse);
void closeBoxWindow(Window* box, int16_t activeBefore, MouseState* mouse);
// A window whose making ran out of memory: destroys it (when there is one), shows the
// out-of-memory box and gives null for the maker to return.
Window* abandonWindow(Window* window);

uint16_t messageBoxRecordCount(); // records kept (at most MessageBoxRecordMax)
const MessageBoxRecord* messageBoxRecord(uint16_t index);
void resetMessageBoxes(); // forget the records
// Starts a record (its entry, -1 when the log is full) and later fills in its result.
int16_t logMessageBox(const char* title, const char* text);
void logMessageBoxResult(int16_t entry, int16_t result);
