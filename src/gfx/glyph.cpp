// Drawing one glyph and its advance width.
#include "gfx/gfx.h"

uint8_t drawGlyph(uint8_t, int16_t, int16_t, uint8_t, uint8_t, const uint8_t*) {
    return 0;
}
