// BDF reading: the font's ascent and descent, then each glyph's encoding, box and bitmap.
#include "fontconv/bdf.h"

#include <cstdlib>
#include <sstream>

#include "fontconv/text_file.h"

namespace {

// Gives false in each case, so a caller can set the reason and leave in one return statement.
bool fail(std::string* error, int line, const std::string& why) {
    *error = "line " + std::to_string(line) + ": " + why;
    return false;
}

} // namespace

// Walks the text line by line, with inGlyph deciding whether ENCODING, BBX, BITMAP and ENDCHAR
// count; lines with other keywords are passed over. Results go straight into *font, so after a
// failure it may hold the metrics and glyphs read so far.
bool parseBdf(const std::string& text, BdfFont* font, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool started = false;
    bool inGlyph = false;
    long encoding = -1;
    BdfGlyph glyph;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        // STARTFONT has to be on the very first line, so even a blank line before it fails. The
        // check after the loop then only catches text with no lines.
        if (number == 1) {
            if (key != "STARTFONT") {
                return fail(error, number, "not a BDF font (STARTFONT missing)");
            }
            started = true;
        } else if (key == "FONT_ASCENT") {
            words >> font->ascent;
        } else if (key == "FONT_DESCENT") {
            words >> font->descent;
        } else if (key == "STARTCHAR") {
            inGlyph = true;
            encoding = -1;
            glyph = BdfGlyph{};
        } else if (inGlyph && key == "ENCODING") {
            words >> encoding;
        } else if (inGlyph && key == "BBX") {
            // A width of at most 32 lets a row fit in one uint32_t, and bdfCell relies on it when
            // it shifts by 31 - c. The offsets may be negative and are not limited here.
            if (!(words >> glyph.width >> glyph.height >> glyph.xOffset >> glyph.yOffset) ||
                glyph.width < 0 || glyph.width > 32 || glyph.height < 0 || glyph.height > 64) {
                return fail(error, number, "bad BBX");
            }
        } else if (inGlyph && key == "BITMAP") {
            // Rows are padded to whole bytes: a width of 5 takes 1 byte, a width of 9 takes 2. BBX
            // must come before BITMAP, since its size says how many lines to read here.
            const int bytes = (glyph.width + 7) / 8;
            for (int row = 0; row < glyph.height; ++row) {
                if (!std::getline(in, line)) {
                    return fail(error, number, "bitmap cut short");
                }
                ++number;
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                // Hex digits, two a byte; any padding after them is ignored.
                const size_t digits = static_cast<size_t>(bytes * 2);
                if (line.size() < digits ||
                    line.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
                    return fail(error, number, "bad bitmap row");
                }
                const unsigned long bits =
                    digits == 0 ? 0 : std::strtoul(line.substr(0, digits).c_str(), nullptr, 16);
                // Moves the row's first pixel to bit 31 whatever the width: "F8" for a 5-pixel row
                // becomes 0xF8000000.
                glyph.rows.push_back(static_cast<uint32_t>(bits << (32 - 8 * bytes)));
            }
        } else if (inGlyph && key == "ENDCHAR") {
            // bdfCell indexes rows up to height, so a glyph may only be stored when the two agree.
            // A box of height 0 passes with no rows.
            if (glyph.rows.size() != static_cast<size_t>(glyph.height)) {
                return fail(error, number, "glyph without its bitmap");
            }
            if (encoding >= 0) {
                // When two glyphs share an encoding, the later one replaces the earlier.
                font->glyphs[static_cast<uint32_t>(encoding)] = glyph;
            }
            inGlyph = false;
        }
    }
    if (!started) {
        return fail(error, number, "not a BDF font (empty)");
    }
    if (font->ascent <= 0 || font->descent < 0) {
        return fail(error, number, "FONT_ASCENT or FONT_DESCENT missing");
    }
    return true;
}

bool readBdfFile(const std::string& path, BdfFont* font, std::string* error) {
    std::string text;
    if (!readWholeFile(path, &text)) {
        *error = "cannot read " + path;
        return false;
    }
    if (!parseBdf(text, font, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

// When the glyph is missing, *cell is left untouched; otherwise its old contents are replaced by
// blank rows before drawing.
bool bdfCell(const BdfFont& font, uint32_t codePoint, int height, int top, GlyphRows* cell) {
    const auto found = font.glyphs.find(codePoint);
    if (found == font.glyphs.end()) {
        return false;
    }
    const BdfGlyph& glyph = found->second;
    cell->assign(static_cast<size_t>(height), 0);
    // The box's top row lies ascent - (yOffset + height) rows below the font's top.
    const int firstRow = top + font.ascent - (glyph.yOffset + glyph.height);
    // With ascent 12, top 0 and a box 7 rows high at yOffset -2, firstRow is 12 - 5 = 7, so the
    // box fills rows 7 to 13.
    for (int r = 0; r < glyph.height; ++r) {
        const int row = firstRow + r;
        if (row < 0 || row >= height) {
            continue;
        }
        for (int c = 0; c < glyph.width; ++c) {
            // Source pixel c sits in bit 31 - c and its target in bit 7 - column; with xOffset 1,
            // pixel 0 lands in 0x40.
            const int column = glyph.xOffset + c;
            if (column >= 0 && column < 8 &&
                (glyph.rows[static_cast<size_t>(r)] & (1u << (31 - c)))) {
                (*cell)[static_cast<size_t>(row)] |= static_cast<uint8_t>(0x80 >> column);
            }
        }
    }
    return true;
}
