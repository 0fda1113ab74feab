// Building the shell's font files from 8-pixel-wide glyphs.
#include "fontconv/fon.h"

#include <cstddef>

// All rows shift by the same amount, taken from the union of their pixels, so the shape stays
// aligned. With used 0x3C the shift is 2, used becomes 0xF0, and the width is 4.
int trimGlyph(GlyphRows* rows) {
    uint8_t used = 0; // every column that has a pixel in some row
    for (uint8_t row : *rows) {
        used = static_cast<uint8_t>(used | row);
    }
    // A blank glyph must leave here, because the search for the first inked column below would
    // find no bit to stop at.
    if (used == 0) {
        return 1;
    }
    int shift = 0;
    while ((used & (0x80 >> shift)) == 0) {
        ++shift;
    }
    for (uint8_t& row : *rows) {
        row = static_cast<uint8_t>(row << shift);
    }
    used = static_cast<uint8_t>(used << shift);
    int columns = 8;
    while ((used & (1 << (8 - columns))) == 0) {
        --columns;
    }
    for (int width : {1, 2, 4}) {
        if (columns <= width) {
            return width;
        }
    }
    return 8;
}

std::vector<uint8_t> packGlyph(const GlyphRows& rows, int width) {
    const int height = static_cast<int>(rows.size());
    std::vector<uint8_t> packed(static_cast<size_t>(height * width / 8), 0);
    const int rowsPerByte = 8 / width;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (rows[static_cast<size_t>(row)] & (0x80 >> column)) {
                // With width 4 two rows share a byte: row 3, column 1 goes to byte 1, bit position
                // (3 % 2) * 4 + 1 = 5, which is 0x04.
                const int bit = (row % rowsPerByte) * width + column;
                packed[static_cast<size_t>(row / rowsPerByte)] |= static_cast<uint8_t>(0x80 >> bit);
            }
        }
    }
    return packed;
}

std::vector<uint8_t> buildFon(const std::vector<GlyphRows>& glyphs, bool monospace) {
    std::vector<uint8_t> file;
    for (int code = FON_FIRST_CODE; code <= FON_LAST_CODE; ++code) {
        // Works on a copy, since trimGlyph shifts the rows in place. Monospace skips it, so glyphs
        // keep their place in the cell.
        GlyphRows rows = glyphs[static_cast<size_t>(code)];
        const int width = monospace ? 8 : trimGlyph(&rows);
        file.push_back(static_cast<uint8_t>(width));
        const std::vector<uint8_t> packed = packGlyph(rows, width);
        file.insert(file.end(), packed.begin(), packed.end());
    }
    return file;
}
