// Drawing primitives: clear, line, clipped rectangle fill, frames and the drag outline.
#pragma once

#include <cstdint>

#include "pc/farptr.h"

// Colour styles of drawFrame; any other value draws as FS_DARK.
enum FrameStyle : uint8_t {
    FS_RAISED = 0,  // light top and left, dark right and bottom
    FS_SUNKEN = 1,  // dark top and left, light right and bottom
    FS_LIGHT = 2,   // light all round
    FS_DARK = 3,    // dark all round
    FS_DESKTOP = 4, // desktop colour all round (erases a frame)
};

// Operations of dragFrame; any value other than DF_BEGIN, DF_END and DF_RESIZE acts as DF_MOVE.
enum DragFrameOperation : uint8_t {
    DF_BEGIN = 0,  // save the pixels and show the outline
    DF_MOVE = 1,   // restore the old place, show at the new one, same size
    DF_END = 2,    // forget the outline without restoring; the caller redraws
    DF_RESIZE = 3, // restore the old place, show with a new size
};

void clearScreen(uint8_t colour);
// Straight line including both end pixels, through putPixel.
void drawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour, FarPtr target);
// Clips the rectangle to the screen in place; false when nothing of it is visible.
bool clipRect(int16_t& x, int16_t& y, int16_t& w, int16_t& h);
// Clipped filled rectangle, byte-wise where the layout allows.
void fillRect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour, FarPtr target);
// The same area filled pixel by pixel through putPixel.
void fillPixels(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour, FarPtr target);
// One-pixel frame just outside the rectangle, on videoMemory.
void drawFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style);
// Shows, moves, resizes or drops the outline around (x, y, w, h).
void dragFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t operation);
