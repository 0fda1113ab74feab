// The graphics subsystem: screen geometry, pixel access, primitives, icons, fonts and text.
// Everything is drawn straight into video memory; there is no off-screen buffer.
#pragma once

#include <cstdint>

#include "pc/farptr.h"

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/icon.h"
#include "gfx/screen.h"
#include "state/shell_state.h"

// Back to the state before any mode set: geometry defaults, planarState 0xFFFF, fontHeight 8.
// Frees the fonts and the outline buffer this subsystem holds (set a font pointer to null
// after freeing it elsewhere) and forgets every font index.
void gfxReset();
