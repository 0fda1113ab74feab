// The shell's font file: one record per code 33 to 254, each a width class W (1, 2, 4 or 8)
// and (height * W) / 8 bytes of pixels packed 8 / W rows of W pixels a byte, bit 7 first.
#pragma once

#include <cstdint>
#include <vector>

constexpr int FON_FIRST_CODE = 33; // code of the first record
constexpr int FON_LAST_CODE = 254; // code of the last record

// Rows of one 8-pixel-wide glyph, bit 7 leftmost.
using GlyphRows = std::vector<uint8_t>;

// Shifts the glyph left past its blank columns; gives the smallest width class that holds
// what is left (1 for a blank glyph).
int trimGlyph(GlyphRows* rows);
// Packs rows (already fitting in `width` columns from the left) into record bytes.
std::vector<uint8_t> packGlyph(const GlyphRows& rows, int width);
// The whole file: proportional (trimmed, narrowest width class) or monospace (all W = 8).
// `glyphs` holds 256 glyphs of equal height, indexed by code.
std::vector<uint8_t> buildFon(const std::vector<GlyphRows>& glyphs, bool monospace);
