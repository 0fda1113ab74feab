// The calls a lower layer makes into one above it. installShellHooks (app/shell_hooks.cpp)
// sets every one at start-up; until then each is null and the lower layer does without.
#pragma once

#include <cstdint>

#include "state/window_event.h"

struct MouseState; // input/input.h

struct ShellHooks {
    void (*outOfMemoryReport)(MouseState* mouse) = nullptr; // gfx: the widgets' showOutOfMemory
    void (*desktopIconsDraw)() = nullptr;                   // wm: drawDesktopIcons
    WindowEvent (*desktopIconsPress)(MouseState* mouse) = nullptr; // wm: pressDesktopIcons
    void (*desktopIconsFit)() = nullptr; // wm: fitDesktopIcons, after a change of screen
    void (*inputActivity)() = nullptr;   // wm: the main loop's noteInputActivity
    void (*clockArrowKey)(uint8_t scanCode) = nullptr; // apps: the desktop's icon keys
    // fileman: the paste progress's clock in place of the time of day (tests)
    uint32_t (*progressClock)() = nullptr;
};
