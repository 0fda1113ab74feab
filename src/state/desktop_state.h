// The desktop's icons: the built-ins, the selection and where the icons were before a change
// of screen moved them, and the default icon. Owner: desktop.
#pragma once

#include <cstdint>

struct BuiltinIcon; // desktop/desktop.h
struct IconBitmap;  // gfx/icon.h

struct IconPosition {
    int16_t x; // left edge in pixels
    int16_t y; // top edge in pixels
};

struct DesktopState {
    BuiltinIcon* builtinIcons = nullptr; // room for BUILTIN_ICON_ROOM records
    uint16_t builtinIconCount = 0;       // records of builtinIcons in use (4 after start-up)
    int16_t selectedIcon = 0;            // desktop index: built-ins first, then shortcut k
    // Where each of iconHomeCount icons stood before the screen last made them fit (0: none
    // kept), and where the fitting put them.
    IconPosition* iconHomes = nullptr;
    IconPosition* iconFitted = nullptr;
    uint16_t iconHomeCount = 0;
    // Window and shortcut icon when they have none of their own; initDesktop loads it, the
    // windows draw it.
    IconBitmap* defaultIcon = nullptr;
};
