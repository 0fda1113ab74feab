// The windows, their stacking and what the widgets keep between calls. Owner: wm and widgets.
#pragma once

#include <cstdint>

struct Window; // wm/window.h

struct WindowList {
    Window** windowList = nullptr;   // every window in creation order; the index is its identity
    uint16_t windowCount = 0;        // entries in windowList and windowOrder
    int16_t activeWindow = -1;       // index of the active window, -1 for none
    uint16_t* windowOrder = nullptr; // stacking order of windowList indexes, bottom-most first
    uint16_t cascadeX = 40;          // x of the next window created at the cascade position
    uint16_t cascadeY = 40;          // y of the next window created at the cascade position
    uint16_t desktopRedraws =
        0; // redrawDesktop calls so far: the main loop shows the pointer after one
    Window* editOnOpenWindow = nullptr; // the dialog whose field is edited on its first turn
};

// Every box asked for so far, oldest first, for the host's dump.
struct MessageBoxRecord {
    char title[64]; // the box's title, cut to fit
    char text[160]; // the box's text, cut to fit
    int16_t result; // what showMessageBox returned
    uint8_t done;   // 0 while the box is still shown
};
constexpr uint16_t MessageBoxRecordMax = 256; // records kept; later boxes are only counted

struct MessageBoxLog {
    MessageBoxRecord records[MessageBoxRecordMax] = {}; // every box asked for, oldest first
    uint16_t recordCount = 0;                           // records in use
};
