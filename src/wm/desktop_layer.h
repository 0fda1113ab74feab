// The desktop lies above the window manager, which draws it under the windows and hands it the
// presses no window took. The desktop registers what it does here when it is linked in; until
// then the desktop has no icons.
#pragma once

#include "state/shell_state.h"
#include <cstdint>

struct IconBitmap; // gfx: the 100-byte, 40 x 20 one-bit icon image
struct MouseState; // input/pointer state
