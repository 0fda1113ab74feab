// The desktop lies above the window manager, which draws it under the windows and hands it the
// presses no window took. The desktop registers what it does here when it is linked in; until
// then the desktop has no icons.
#pragma once

#include <cstdint>

struct IconBitmap;  // gfx: the 100-byte, 40 x 20 one-bit icon image
struct MouseState;  // input/pointer state
struct WindowEvent; // wm/window.h

// Window and shortcut icon when they have none of their own; initDesktop loads it.
extern IconBitmap* defaultIcon;

extern void (*desktopIconsDraw)();                          // drawDesktopIcons
extern WindowEvent (*desktopIconsPress)(MouseState* mouse); // pressDesktopIcons
extern void (*desktopIconsFit)(); // fitDesktopIcons, after a change of screen
