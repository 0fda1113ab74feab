// Clipping and filling rectangles.
#include "gfx/gfx.h"
#include "platform/video.h"

bool clipRect(int16_t&, int16_t&, int16_t&, int16_t&) {
    return false;
}

void fillRect(int16_t, int16_t, int16_t, int16_t, uint8_t, FarPtr) {}

void fillPixels(int16_t, int16_t, int16_t, int16_t, uint8_t, FarPtr) {}
