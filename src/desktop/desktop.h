// The desktop: the built-in icons, the default window icon, the selected icon and what the
// keyboard and the mouse do with the desktop icons. Shortcut records live in launcher/shortcut.h.
#pragma once

#include <cstdint>

#include "state/shell_state.h"
#include "wm/desktop_layer.h" // how the windows below reach the desktop

struct IconBitmap; // gfx: the 100-byte, 40 x 20 one-bit icon image
struct MouseState; // input/pointer state

// One built-in application's icon on the desktop.
struct BuiltinIcon {
    IconBitmap* icon = nullptr; // image loaded from its file, or null when it could not be read
    char* label = nullptr;      // own copy of the caption
    int16_t x = 0;              // left edge in screen pixels
    int16_t y = 0;              // top edge in screen pixels
};

constexpr uint16_t BUILTIN_ICON_ROOM = 8; // records builtinIcons has room for
constexpr int16_t ICON_BOX_WIDTH = 40;    // hit box of a desktop icon, pixels
constexpr int16_t ICON_BOX_HEIGHT = 35;   // image and caption, pixels

// Back to the state at load: no built-in icons, no default icon, Run program selected.
void resetDesktop();

void initDesktop();      // the window-list arrays, the default icon and the four built-ins
void drawDesktopIcons(); // built-ins then shortcuts, highest index first
// After a change of screen: icons beyond it move in, icons it had moved go back.
void fitDesktopIcons();
// A press on the desktop with the pointer hidden: OPEN_ICON, ICON_SELECTED, ICON_MOVED, or none
// when no icon is under the pointer.
WindowEvent pressDesktopIcons(MouseState* mouse);
void selectIconByArrow(uint8_t scanCode); // arrows change selectedIcon; no redraw
// The arrow keys the clock takes while active: they move, then select, the desktop icons.
void desktopArrowKey(uint8_t scanCode);
void moveIconByKey(uint8_t scanCode);     // Alt+arrows move the selected icon by 10 pixels
void openSelectedIcon(MouseState* mouse); // opens what selectedIcon names
