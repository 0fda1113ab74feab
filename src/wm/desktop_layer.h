// The desktop lies above the window manager, which draws it under the windows and hands it the
// presses no window took, through shell.hooks (desktopIconsDraw, desktopIconsPress,
// desktopIconsFit) that installShellHooks sets; until then the desktop has no icons.
#pragma once

#include <cstdint>

#include "state/shell_state.h"

struct IconBitmap; // gfx: the 100-byte, 40 x 20 one-bit icon image
struct MouseState; // input/pointer state
