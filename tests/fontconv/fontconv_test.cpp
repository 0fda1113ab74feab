// The font readers (console fonts, X11 bitmap fonts, glyph art), the narrowing of glyphs, the
// width classes, and the fonts of the sample drive.
#include <cctype>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "fontconv/art.h"
#include "fontconv/bdf.h"
#include "fontconv/condense.h"
#include "fontconv/fon.h"
#include "fontconv/psf.h"
#include "support/velmora_test.h"

namespace {

// Builds a four-byte header, the two magic bytes, mode and height, followed by glyphBytes of
// filler. The size is passed separately from the height so that a case can make the two disagree.
std::vector<uint8_t> psf(uint8_t mode, uint8_t height, size_t glyphBytes) {
    std::vector<uint8_t> bytes{0x36, 0x04, mode, height};
    bytes.resize(4 + glyphBytes, 0x5A);
    return bytes;
}

TEST(PsfReader, AcceptsOnlyWholePsf1Fonts) {
    // Bit 0 of the mode doubles the glyph count, so modes 0 and 2 give 256 and mode 1 gives 512.
    // Bytes beyond the glyphs are accepted, but one too few is refused: mode 1 at height 8 needs
    // 512 * 8 = 4096 bytes and "512 expected" supplies 2048.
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
            // The rows lie in one flat array, height bytes to a glyph, so a table after the glyphs
            // must not be counted in: 256 * 16 = 4096, without the extra 100.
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
    // The shift is shared by the rows and set by the leftmost pixel in any of them, so the shape
    // survives: 0x30 and 0x10 both move two columns, to 0xC0 and 0x40. The width is then rounded
    // up to 1, 2, 4 or 8, which takes five columns to 8. A blank glyph gets 1.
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
    // Not const, because trimGlyph changes the rows in place and returns the width class.
    for (Case& c : cases) {
        SCOPED_TRACE(int(c.rows[0]));
        EXPECT_EQ(trimGlyph(&c.rows), c.width);
        EXPECT_EQ(c.rows, c.trimmed);
    }
}

TEST(FonWriter, PackingFollowsTheWidthClass) {
    // Packing takes the leftmost bits of each row and fills bytes from the high end. At width 2
    // the first four rows give 10 01 11 00, or 0x9C, and the last four 10 00 00 01, or 0x81. At
    // width 8 nothing changes.
    const GlyphRows rows{0x80, 0x40, 0xC0, 0x00, 0x80, 0x00, 0x00, 0x40};
    EXPECT_EQ(packGlyph(rows, 2), (std::vector<uint8_t>{0x9C, 0x81}));
    EXPECT_EQ(packGlyph({0x80, 0, 0, 0, 0, 0, 0, 0x80}, 1), (std::vector<uint8_t>{0x81}));
    EXPECT_EQ(packGlyph({0x90, 0x30, 0, 0, 0, 0, 0, 0}, 4), (std::vector<uint8_t>{0x93, 0, 0, 0}));
    EXPECT_EQ(packGlyph(rows, 8), rows);
}

TEST(FonWriter, FilesHoldOneRecordPerCodeFrom33To254) {
    // Codes 33 to 254 make 222 records, each a width byte and then the rows. 0x18 is two columns
    // wide, so a monospace record takes 1 + 16 bytes and a proportional one 1 + 16 * 2 / 8 = 5.
    std::vector<GlyphRows> glyphs(256, GlyphRows(16, 0x18));
    const std::vector<uint8_t> mono = buildFon(glyphs, true);
    EXPECT_EQ(mono.size(), 222u * 17);
    EXPECT_EQ(mono[0], 8);
    const std::vector<uint8_t> proportional = buildFon(glyphs, false);
    EXPECT_EQ(proportional.size(), 222u * (1 + 4));
    EXPECT_EQ(proportional[0], 2);
    EXPECT_EQ(proportional[1], 0xFF) << "two columns of four rows a byte";
}

// Rows of a glyph from art-like strings, '#' set, left-aligned.
GlyphRows rowsOf(std::initializer_list<const char*> art) {
    GlyphRows rows;
    for (const char* line : art) {
        uint8_t bits = 0;
        for (int c = 0; line[c] != '\0'; ++c) {
            // Column 0 is the top bit, so ".#.#" becomes 0x50. Any other character leaves its bit
            // clear, and an empty string gives a blank row.
            if (line[c] == '#') {
                bits = static_cast<uint8_t>(bits | (0x80 >> c));
            }
        }
        rows.push_back(bits);
    }
    return rows;
}

// BBX gives width, height, then the x and y offsets from the origin on the baseline. A stands on
// the baseline, one column in; g has offset -1, so its lower row falls below. The third glyph has
// no encoding and should not be kept.
const char* const SMALL_BDF = "STARTFONT 2.1\n"
                              "FONT_ASCENT 3\n"
                              "FONT_DESCENT 1\n"
                              "STARTCHAR A\nENCODING 65\nBBX 3 3 1 0\nBITMAP\n40\nA0\nE0\nENDCHAR\n"
                              "STARTCHAR g\nENCODING 103\nBBX 2 2 0 -1\nBITMAP\nC0\n40\nENDCHAR\n"
                              "STARTCHAR none\nENCODING -1\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"
                              "ENDFONT\n";

TEST(BdfReader, PlacesEachGlyphAgainstTheBaselineOfItsCell) {
    BdfFont font;
    std::string error;
    ASSERT_TRUE(parseBdf(SMALL_BDF, &font, &error)) << error;
    EXPECT_EQ(font.glyphs.size(), 2u) << "the glyph without an encoding is left out";
    // A glyph's first row in the cell is top + ascent - (y offset + height). For A that is 0 + 3 -
    // (0 + 3) = 0, and for g it is 0 + 3 - (-1 + 2) = 2. With top 1, g starts at row 3 and its
    // second row falls outside the four-row cell.
    struct Case {
        uint32_t character;
        int height, top;
        GlyphRows cell;
    } cases[] = {
        // A: three rows above the baseline, one column in from the origin.
        {65, 4, 0, rowsOf({"..#", ".#.#", ".###", ""})},
        {65, 8, 2, rowsOf({"", "", "..#", ".#.#", ".###", "", "", ""})},
        // g: its second row below the baseline.
        {103, 4, 0, rowsOf({"", "", "##", ".#"})},
        // Rows pushed past the cell's bottom are dropped.
        {103, 4, 1, rowsOf({"", "", "", "##"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        SCOPED_TRACE(c.top);
        GlyphRows cell;
        ASSERT_TRUE(bdfCell(font, c.character, c.height, c.top, &cell));
        EXPECT_EQ(cell, c.cell);
    }
    GlyphRows cell;
    // A character the font lacks is reported as a failure, not returned as a blank cell.
    EXPECT_FALSE(bdfCell(font, 66, 4, 0, &cell));
}

TEST(BdfReader, RefusesWhatIsNotAWholeFont) {
    // A sound start for a glyph and for a font, so that each of the last four cases fails on its
    // bounding box or bitmap and not on a missing header.
    const std::string glyph = "STARTCHAR A\nENCODING 65\n";
    const std::string head = "STARTFONT 2.1\nFONT_ASCENT 3\nFONT_DESCENT 1\n";
    const std::string cases[] = {
        "",
        "STARTCHAR A\n",
        "STARTFONT 2.1\nENDFONT\n",                               // no ascent
        head + glyph + "BBX 3 3 0 0\nBITMAP\n40\nENDCHAR\n",      // rows missing, ENDCHAR early
        head + glyph + "BBX 3 2 0 0\nBITMAP\nzz\n40\nENDCHAR\n",  // not hex
        head + glyph + "BBX 40 2 0 0\nBITMAP\n40\n40\nENDCHAR\n", // too wide
        head + glyph + "BBX 3 2 0 0\nENDCHAR\n",                  // no bitmap
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        BdfFont font;
        std::string error;
        EXPECT_FALSE(parseBdf(text, &font, &error));
        // A refusal has to come with a message as well as false.
        EXPECT_FALSE(error.empty());
    }
    BdfFont font;
    std::string error;
    EXPECT_FALSE(readBdfFile("/nonexistent/font.bdf", &font, &error));
}

TEST(Condense, FiveColumnsLoseTheOneThatCarriesLeast) {
    // Only glyphs exactly five columns wide are narrowed; the others return false with their rows
    // unchanged. In the "o" each column holds two pixels, a tie, so the middle one goes. In the
    // "+" the upright has to survive, and ends in the second of the four columns. Width is
    // measured from the leftmost pixel, so five columns at the right edge count as five.
    struct Case {
        const char* name;
        GlyphRows rows;
        bool narrowed;
        GlyphRows result;
    } cases[] = {
        {"o: on a tie the middle column goes", rowsOf({".###.", "#...#", "#...#", ".###."}), true,
         rowsOf({".##.", "#..#", "#..#", ".##."})},
        {"+: its lone stroke is merged, not dropped", rowsOf({"..#..", "#####", "..#.."}), true,
         rowsOf({".#..", "####", ".#.."})},
        {"shifted right first", rowsOf({"...#...#", "...#####"}), true, rowsOf({"#..#", "####"})},
        {"four columns stay", rowsOf({"#..#", "####"}), false, rowsOf({"#..#", "####"})},
        {"six columns stay", rowsOf({"######", "#....#"}), false, rowsOf({"######", "#....#"})},
        {"blank stays", rowsOf({"", ""}), false, rowsOf({"", ""})},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(condenseGlyph(&c.rows), c.narrowed);
        EXPECT_EQ(c.rows, c.result);
    }
}

TEST(GlyphArt, ReadsGlyphsByCodeAndRefusesMalformedOnes) {
    // '#' begins a comment line ahead of a glyph but is a set pixel inside its rows. A code may be
    // a quoted character or a hex number, and blank lines between glyphs are skipped.
    std::map<int, GlyphRows> glyphs;
    std::string error;
    ASSERT_TRUE(parseGlyphArt("# two glyphs\nglyph 'i'\n.\n#\n#\n\nglyph 0xFE\n##\n##\n..\n", 3,
                              &glyphs, &error))
        << error;
    // Checked before the lookups, because operator[] on a map adds an empty entry for a missing
    // code.
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs['i'], rowsOf({"", "#", "#"}));
    EXPECT_EQ(glyphs[254], rowsOf({"##", "##", ""}));
    // Each text is read at height 3, as the good one was. Codes 32 and 255 lie just outside the 33
    // to 254 that a font file has records for.
    const char* const bad[] = {
        "glyph 'i'\n.\n#\n",                            // a row short
        "glyph 32\n.\n.\n.\n",                          // no record for the space
        "glyph 255\n.\n.\n.\n",                         // nor for 255
        "glyph 'i'\n.\n##\n#\n",                        // rows of different widths
        "glyph 'i'\n.\nx\n#\n",                         // not '.' or '#'
        "glyph 'i'\n#########\n.........\n.........\n", // nine columns
        "glph 'i'\n.\n#\n#\n",                          // not a glyph line
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::map<int, GlyphRows> none;
        std::string why;
        EXPECT_FALSE(parseGlyphArt(text, 3, &none, &why));
        // The message has to point to a line of the art; the test looks for the word, not the
        // number.
        EXPECT_NE(why.find("line"), std::string::npos) << why;
    }
}

// The width class of each record of a font file, by code.
std::map<int, int> widthClasses(const std::string& path, int height) {
    const std::string bytes = readFile(path);
    std::map<int, int> classes;
    size_t at = 0;
    // Records carry no code of their own: a record's place in the file gives it, so the walk has
    // to start at the first code and skip none. The size check ends the walk early on a short
    // file.
    for (int code = FON_FIRST_CODE; code <= FON_LAST_CODE && at < bytes.size(); ++code) {
        // Through unsigned char, so that a byte above 127 cannot turn into a negative width.
        const int width = static_cast<unsigned char>(bytes[at]);
        classes[code] = width;
        // One width byte and the packed rows: height 16 and width 4 take 1 + 8 = 9 bytes.
        // Multiplying before dividing matters, since width / 8 alone would be 0 for the narrow
        // classes.
        at += 1 + static_cast<size_t>(height * width / 8);
    }
    // Differs both when bytes are left over and when the last record runs past the end, as the
    // step above is taken without checking that the whole record is there.
    EXPECT_EQ(at, bytes.size()) << path << ": the records fill the file exactly";
    return classes;
}

TEST(SampleFonts, ProportionalFontsUseTheWidthClassesAndMonospaceOnesDoNot) {
    const std::string fonts = std::string(VELMORA_BUILD_DIR) + "/drive_c/FONTS/";
    for (auto [name, height] : {std::pair{"CGA.FON", 8}, std::pair{"VGA.FON", 16}}) {
        SCOPED_TRACE(name);
        std::map<int, int> classes = widthClasses(fonts + name, height);
        // Fatal because a missing code would read as width 0 through operator[] and pass the "at
        // most" checks below.
        ASSERT_EQ(classes.size(), 222u);
        for (char c : std::string("il!.:'|")) {
            EXPECT_LE(classes[c], 2) << c;
        }
        for (char c : std::string("mwMW")) {
            EXPECT_EQ(classes[c], 8) << c;
        }
        int lowerInFour = 0;
        for (int c = 33; c < 127; ++c) {
            // Letters and digits apart from m, w, M and W must fit in four columns; punctuation is
            // not held to this.
            if (std::isalnum(c) &&
                std::string("mwMW").find(static_cast<char>(c)) == std::string::npos) {
                EXPECT_LE(classes[c], 4) << static_cast<char>(c) << ": only m, w, M and W are wide";
            }
            if ((std::isdigit(c) || std::islower(c)) && classes[c] == 4) {
                ++lowerInFour;
            }
        }
        // There are 10 digits and 24 lower-case letters besides m and w, so at least 30 of these
        // 34 have to be in class 4; up to four may be narrower, as i and l are.
        EXPECT_GE(lowerInFour, 10 + 20) << "the digits and most lower-case letters";
    }
    for (auto [name, height] : {std::pair{"CGAMON.FON", 8}, std::pair{"VGAMON.FON", 16}}) {
        SCOPED_TRACE(name);
        std::map<int, int> classes = widthClasses(fonts + name, height);
        ASSERT_EQ(classes.size(), 222u);
        // Even the narrowest glyphs keep the full eight columns here, so the records of one file
        // are equally long: 9 bytes at height 8 and 17 at height 16.
        for (const auto& [code, width] : classes) {
            EXPECT_EQ(width, 8) << code;
        }
    }
}

} // namespace
