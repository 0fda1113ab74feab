// The control panel: runs the settings, file-types and shortcut-editor programs, applies the
// settings afterwards, and shows the shell's version.
#pragma once

#include <cstdint>

#include "apps/version.h" // VELMORA_VERSION_TEXT, what "About Velmora" shows

struct MouseState; // input/pointer state
struct Window;     // wm/window.h

// Opens a new control panel window, drawn and active; null (after the box) on failure.
Window* createControlPanel();
// Its WindowHandler: runs the command of a button or key; gives event + 100.
int16_t controlPanelHandler(Window* window, int16_t event, MouseState* mouse, int16_t* key);
// The command a key cell chooses (0 .. 3), or the event unchanged for any other key.
int16_t controlPanelKey(int16_t key, int16_t event);
// Reads "setup.ini" again and applies it: fonts, video mode, full redraw.
void applySettings(MouseState* mouse);
// Opens the "New shortcut" dialog, drawn and active; null (after the box) on failure.
Window* showNewShortcutDialog();
// The dialog's WindowHandler: event + 100, or -101 after it destroyed itself.
int16_t newShortcutHandler(Window* window, int16_t event, MouseState* mouse, int16_t* key);
