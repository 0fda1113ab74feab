// Icons: 40 x 20 one-bit images drawn in one colour with a caption.
#pragma once

#include <cstdint>

constexpr int ICON_WIDTH = 40;  // pixels
constexpr int ICON_HEIGHT = 20; // pixels
constexpr int ICON_BYTES = 100; // 20 rows of 5 bytes

// Both the icon file format and the in-memory image.
struct IconBitmap {
    uint8_t bits[ICON_BYTES]; // rows top to bottom, 5 bytes each, bit 7 leftmost; set = drawn
};

// Allocates an IconBitmap, stores it through `destination` and reads the file's first 100 bytes
// into it (a shorter file leaves the rest zero). 1 on success; 0 and null on failure.
int16_t loadIconFile(IconBitmap** destination, const char* path);
// Draws the set bits at (x, y) in `colour` and the caption below, on videoMemory.
void drawIcon(int16_t x, int16_t y, const IconBitmap* bitmap, const char* caption, uint8_t colour);
