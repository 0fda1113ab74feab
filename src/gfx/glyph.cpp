// Drawing one glyph and its advance width.
#include "gfx/font_index.h"
#include "gfx/gfx.h"

uint8_t drawGlyph(uint8_t code, int16_t x, int16_t y, uint8_t colour, uint8_t height,
                  const uint8_t* font) {
    const uint8_t* record = fontIndexFind(font, code, height);
    if (record == nullptr) {
        return 0;
    }
    const uint8_t width = record[0];
    if (width != 1 && width != 2 && width != 4 && width != 8) {
        return 0;
    }
    // Each byte holds 8 / width rows of `width` pixels, bit 7 first.
    const uint8_t* bitmap = record + 1;
    const int bytes = height * width / 8;
    const int rowsPerByte = 8 / width;
    uint8_t columnsSet = 0; // bit c set when column c has a pixel in some row
    for (int i = 0; i < bytes; ++i) {
        const uint8_t bits = bitmap[i];
        for (int b = 0; b < 8; ++b) {
            if (bits & (0x80 >> b)) {
                const int column = b % width;
                const int row = i * rowsPerByte + b / width;
                columnsSet = static_cast<uint8_t>(columnsSet | (1 << column));
                putPixel(static_cast<int16_t>(x + column), static_cast<int16_t>(y + row), colour,
                         shell.screen.videoMemory);
            }
        }
    }
    switch (width) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 4:
        return (columnsSet & 0x08) ? 5 : 4;
    default:
        if (columnsSet & 0x80) {
            return 9;
        }
        return (columnsSet & 0x40) ? 8 : 7;
    }
}
