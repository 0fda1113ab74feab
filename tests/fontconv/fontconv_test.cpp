// The console font reader and the width classes of the proportional fonts.
#include <gtest/gtest.h>

#include "fontconv/fon.h"
#include "fontconv/psf.h"

namespace {

std::vector<uint8_t> psf(uint8_t mode, uint8_t height, size_t glyphBytes) {
    std::vector<uint8_t> bytes{0x36, 0x04, mode, height};
    bytes.resize(4 + glyphBytes, 0x5A);
    return bytes;
}

TEST(PsfReader, AcceptsOnlyWholePsf1Fonts) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        int glyphs;
    } cases[] = {
        {"256 glyphs", psf(0, 8, 256 * 8), true, 256},
        {"512 glyphs", psf(1, 16, 512 * 16), true, 512},
        {"with a Unicode table", psf(2, 16, 256 * 16 + 100), true, 256},
        {"cut short", psf(0, 16, 256 * 16 - 1), false, 0},
        {"512 expected", psf(1, 8, 256 * 8), false, 0},
        {"height 0", psf(0, 0, 10), false, 0},
        {"bad magic", {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0}, false, 0},
        {"empty", {}, false, 0},
        {"header only", {0x36, 0x04}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PsfFont font;
        std::string error;
        EXPECT_EQ(parsePsf1(c.bytes, &font, &error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(font.glyphCount, c.glyphs);
            EXPECT_EQ(font.rows.size(), size_t(c.glyphs * font.height));
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    PsfFont font;
    std::string error;
    EXPECT_FALSE(readPsf1File("/nonexistent/font.psf.gz", &font, &error));
}

TEST(FonWriter, GlyphsLoseTheirLeftBlankColumnsAndTakeTheNarrowestClass) {
    struct Case {
        GlyphRows rows;
        int width;
        GlyphRows trimmed;
    } cases[] = {
        {{0x00, 0x00}, 1, {0x00, 0x00}},
        {{0x10, 0x10}, 1, {0x80, 0x80}},
        {{0x30, 0x10}, 2, {0xC0, 0x40}},
        {{0x24, 0x00}, 4, {0x90, 0x00}}, // columns 2 and 5: four wide once shifted
        {{0x3E, 0x20}, 8, {0xF8, 0x80}}, // five columns
        {{0xFE, 0x81}, 8, {0xFE, 0x81}},
        {{0x01, 0x02}, 2, {0x40, 0x80}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(int(c.rows[0]));
        EXPECT_EQ(trimGlyph(&c.rows), c.width);
        EXPECT_EQ(c.rows, c.trimmed);
    }
}

TEST(FonWriter, PackingFollowsTheWidthClass) {
    const GlyphRows rows{0x80, 0x40, 0xC0, 0x00, 0x80, 0x00, 0x00, 0x40};
    EXPECT_EQ(packGlyph(rows, 2), (std::vector<uint8_t>{0x9C, 0x81}));
    EXPECT_EQ(packGlyph({0x80, 0, 0, 0, 0, 0, 0, 0x80}, 1), (std::vector<uint8_t>{0x81}));
    EXPECT_EQ(packGlyph({0x90, 0x30, 0, 0, 0, 0, 0, 0}, 4), (std::vector<uint8_t>{0x93, 0, 0, 0}));
    EXPECT_EQ(packGlyph(rows, 8), rows);
}

TEST(FonWriter, FilesHoldOneRecordPerCodeFrom33To254) {
    std::vector<GlyphRows> glyphs(256, GlyphRows(16, 0x18));
    const std::vector<uint8_t> mono = buildFon(glyphs, true);
    EXPECT_EQ(mono.size(), 222u * 17);
    EXPECT_EQ(mono[0], 8);
    const std::vector<uint8_t> proportional = buildFon(glyphs, false);
    EXPECT_EQ(proportional.size(), 222u * (1 + 4));
    EXPECT_EQ(proportional[0], 2);
    EXPECT_EQ(proportional[1], 0xFF) << "two columns of four rows a byte";
}

} // namespace
