// The box a long Paste shows: the file's name and the bytes copied so far, redrawn a few times
// a second, and a button that stops the copy.
#pragma once

#include <cstdint>

#include "state/shell_state.h"
#include "wm/window.h"

struct MouseState;

constexpr uint32_t PROGRESS_SHOW_MS = 500;   // a copy this long shows the box
constexpr uint32_t PROGRESS_REDRAW_MS = 250; // how often the box is drawn again and answers
constexpr int PROGRESS_TEXT_SIZE = 48;       // bytes of the figures line

struct PasteProgress {
    const char* name = nullptr; // the file's name as listed
    uint32_t startMs = 0;       // progressClock when the copy began
    uint32_t lastMs = 0;        // progressClock when the box was last drawn
    bool shown = false;         // the box is on the screen
    int16_t logEntry = -1;      // its record among the message boxes
    int16_t activeBefore = -1;  // the active window before the box came
    Window box{};               // the box's window record
};

// Milliseconds of a clock that runs on (the DOS time of day); tests give another.

void progressBegin(PasteProgress* progress, const char* name);
// After each block: shows the box once the copy has lasted PROGRESS_SHOW_MS, then draws the
// figures and reads the mouse and the keys every PROGRESS_REDRAW_MS. False when the user asked
// to stop (the Stop button, Enter or Esc).
bool progressStep(PasteProgress* progress, uint64_t copied, uint64_t total, MouseState* mouse);
// Takes the box away, if it was shown; `stopped` goes into its record.
void progressEnd(PasteProgress* progress, bool stopped, MouseState* mouse);
