// A small reader of X11 bitmap fonts in BDF text form (as pcf2bdf writes them).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fontconv/fon.h"

// One glyph as the file gives it: a box of pixels placed against the baseline.
struct BdfGlyph {
    int width = 0;              // box width in pixels (BBX)
    int height = 0;             // box height in pixels
    int xOffset = 0;            // box's left edge right of the origin
    int yOffset = 0;            // box's bottom edge above the baseline (negative below)
    std::vector<uint32_t> rows; // top row first, pixel 0 in bit 31
};

struct BdfFont {
    int ascent = 0;                      // rows above the baseline (FONT_ASCENT)
    int descent = 0;                     // rows below it (FONT_DESCENT)
    std::map<uint32_t, BdfGlyph> glyphs; // by Unicode code point (ENCODING)
};

// Parses BDF text; glyphs without an encoding (ENCODING -1) are skipped. False with a reason
// for anything malformed.
bool parseBdf(const std::string& text, BdfFont* font, std::string* error);
bool readBdfFile(const std::string& path, BdfFont* font, std::string* error);
// The glyph of `codePoint` in a cell of `height` rows whose row `top` holds the font's first
// ascent row, columns 0 to 7 from the origin; what falls outside the cell is dropped. False
// when the font has no such glyph.
bool bdfCell(const BdfFont& font, uint32_t codePoint, int height, int top, GlyphRows* cell);
