// Taking one column out of a five-column glyph where it carries least of the shape.
#include "fontconv/condense.h"

namespace {

bool pixel(uint8_t row, int column) {
    return column >= 0 && column < 8 && (row & (0x80 >> column)) != 0;
}

// One way to lose a column: drop `column`, or merge it with the one right of it.
struct Cut {
    bool merge;
    int column;
};

// Tried in this order, so that a tie keeps the glyph's middle: dropping the centre column,
// merging next to it, dropping beside it, merging at the edges.
constexpr Cut CUTS[] = {{false, 2}, {true, 1}, {true, 2}, {false, 1},
                        {false, 3}, {true, 0}, {true, 3}};

int cost(const GlyphRows& rows, Cut cut) {
    int total = 0;
    const int c = cut.column;
    for (uint8_t row : rows) {
        if (!cut.merge) {
            if (pixel(row, c) && !pixel(row, c - 1) && !pixel(row, c + 1)) {
                total += 2; // a stroke of its own vanishes
            } else if (!pixel(row, c) && pixel(row, c - 1) && pixel(row, c + 1)) {
                total += 1; // two strokes run together
            }
        } else if (pixel(row, c) != pixel(row, c + 1)) {
            // The merged pixel is set: it closes a gap on the side that was clear.
            if (pixel(row, c) ? pixel(row, c + 2) : pixel(row, c - 1)) {
                total += 1;
            }
        }
    }
    return total;
}

uint8_t apply(uint8_t row, Cut cut) {
    if (cut.merge && pixel(row, cut.column + 1)) {
        row = static_cast<uint8_t>(row | (0x80 >> cut.column));
    }
    // The column that goes: the cut one, or the right one of a merged pair.
    const int gone = cut.merge ? cut.column + 1 : cut.column;
    const auto before = static_cast<uint8_t>(0xFF << (8 - gone));
    return static_cast<uint8_t>((row & before) | ((row << 1) & ~before & 0xFF));
}

} // namespace

bool condenseGlyph(GlyphRows* rows) {
    GlyphRows trimmed = *rows;
    if (trimGlyph(&trimmed) != 8) {
        return false;
    }
    uint8_t used = 0;
    for (uint8_t row : trimmed) {
        used = static_cast<uint8_t>(used | row);
    }
    if ((used & 0x07) != 0 || (used & 0x08) == 0) {
        return false; // not exactly five columns
    }
    Cut best = CUTS[0];
    for (Cut cut : CUTS) {
        if (cost(trimmed, cut) < cost(trimmed, best)) {
            best = cut;
        }
    }
    for (uint8_t& row : trimmed) {
        row = apply(row, best);
    }
    *rows = trimmed;
    return true;
}
