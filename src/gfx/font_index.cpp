// Glyph record index of the loaded fonts.
#include "gfx/font_index.h"

void fontIndexAdd(const uint8_t*, uint32_t) {}

const uint8_t* fontIndexFind(const uint8_t*, uint8_t, uint8_t) {
    return nullptr;
}

void fontIndexReset() {}
