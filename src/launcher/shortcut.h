// Shortcut files: DESKTOP\*.LNK, six ";"-separated fields read into Shortcut records and
// written back when an icon moves. They live with the launcher, below the desktop that shows
// them, because the control panel and the file manager make and open them too.
#pragma once

#include <cstdint>

#include "dos/dos.h" // DosError
#include "state/shell_state.h"

struct IconBitmap;

struct Shortcut {
    char fileName[13];       // its file's 8.3 name in DESKTOP, as the directory search gave it
    char program[81];        // program path that opening the shortcut runs
    char label[33];          // caption drawn under the icon
    int16_t x;               // left edge of the icon in screen pixels
    int16_t y;               // top edge of the icon in screen pixels
    IconBitmap* icon;        // image read from iconFile (100-byte block), or null
    char* iconFile;          // icon file path as written in the file (81-byte block), or null
    uint8_t promptBeforeRun; // 0 = opening runs program at once; else the Run program dialog
};

int16_t loadShortcuts(); // 1 on success, 0 when memory ran out
// Writes shortcuts[index] back to its file: DOS_OK, or the DOS error that kept the old file.
DosError saveShortcut(uint16_t index);
void reloadShortcuts(); // releases every record and reads them again
void shortcutsReset();  // releases every record (tests)
