// The graphics subsystem: screen geometry, pixel access, primitives, icons, fonts and text.
// Everything is drawn straight into video memory; there is no off-screen buffer.
#pragma once

#include <cstdint>

#include "pc/farptr.h"

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/icon.h"
#include "gfx/screen.h"

// --- screen globals ------------------------------------------------------------------------
extern uint8_t VideoMode;     // BIOS mode number last set by setVideoMode
extern uint16_t ScreenWidth;  // width of the screen in pixels
extern uint16_t ScreenHeight; // height of the screen in pixels
extern FarPtr VideoMemory;    // start of the frame buffer of the current mode
// Graphics controller state as last programmed by putPixel/getPixel: 0 write state (write mode
// 2, Bit Mask selected), 1 read state (Read Map Select selected); 0xFFFF until the first write.
extern uint16_t PlanarState;

// --- text globals --------------------------------------------------------------------------
extern uint8_t FontHeight;  // height of every glyph in pixels, 8 or 16
extern uint8_t* NormalFont; // the proportional font file as loaded, null until loaded
extern uint8_t* MonoFont;   // the monospace font file as loaded, null until first needed

// --- outline shown while a window is moved or resized ----------------------------------------
struct DragOutline {
    uint8_t* buffer; // pixel values under the outline, 2w + 2h + 9 bytes; null when none shown
    int16_t x;       // left of the rectangle the outline surrounds, in pixels
    int16_t y;       // top of that rectangle, in pixels
    int16_t w;       // width of that rectangle, in pixels
    int16_t h;       // height of that rectangle, in pixels
};
extern DragOutline dragOutline; // the one outline of dragFrame

// Back to the state before any mode set: geometry defaults, PlanarState 0xFFFF, FontHeight 8.
// Frees the fonts and the outline buffer this subsystem holds (set a font pointer to null
// after freeing it elsewhere) and forgets every font index.
void gfxReset();
