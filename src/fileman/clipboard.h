// The file clipboard shared by every file manager window.
#pragma once

#include <cstdint>

enum ClipboardMode : uint8_t {
    CLIP_EMPTY = 0, // nothing remembered
    CLIP_COPY = 1,  // paste copies the entry
    CLIP_CUT = 2,   // paste moves the entry
};

constexpr int CLIPBOARD_PATH_SIZE = 81; // bytes of clipboardPath, terminator included
// bytes of clipboardName, terminator included: a listed entry, "\" of a directory included
constexpr int CLIPBOARD_NAME_SIZE = 14;

extern char clipboardPath[CLIPBOARD_PATH_SIZE]; // full path of the remembered entry
extern char clipboardName[CLIPBOARD_NAME_SIZE]; // the entry as listed ("\" ends a directory)
extern uint8_t clipboardMode;                   // a ClipboardMode

void clipboardReset(); // empty, path and name cleared
