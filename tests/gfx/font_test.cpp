// Glyph packing and advances, strings with spaces, tabs, accelerators and monospace, bounded
// runs, and fonts that are missing, cut short or garbage.
#include <random>
#include <set>
#include <utility>

#include "app/shell.h"
#include "drive_fixture.h"
#include "widgets/message_box.h"

namespace {

// One glyph record: width class and packed bitmap bytes.
struct Record {
    uint8_t width;
    std::string bits;
};

// A font file of blank W = 1 records with the given records put in place.
std::string fontFile(uint8_t height, const std::vector<std::pair<uint8_t, Record>>& glyphs) {
    std::string file;
    for (int code = FIRST_GLYPH; code < FIRST_GLYPH + GLYPH_RECORDS; ++code) {
        Record record{1, std::string(height / 8, '\0')};
        for (const auto& [c, r] : glyphs) {
            if (c == code) {
                record = r;
            }
        }
        file += char(record.width);
        file += record.bits;
    }
    return file;
}

// A W = 8 glyph of `height` rows, each row the same byte.
Record wide(uint8_t height, uint8_t row) {
    return Record{8, std::string(height, char(row))};
}

// Leftmost columns of the glyph starts found in row `y`.
std::vector<int> columnsSet(int y) {
    std::vector<int> columns;
    for (int x = 0; x < 320; ++x) {
        if (adapterLinearByte(uint32_t(y * 320 + x)) != 0) {
            columns.push_back(x);
        }
    }
    return columns;
}

class FontTest : public GfxDriveTest {
  protected:
    void SetUp() override {
        GfxDriveTest::SetUp();
        startMode(0x13);
    }
    uint8_t* load(const std::string& bytes) {
        put("T.FON", bytes);
        uint8_t* font = nullptr;
        loadFont("T.FON", &font);
        return font;
    }
};

TEST_F(FontTest, GlyphsUnpackAndAdvancePerWidthClass) {
    struct Case {
        const char* name;
        uint8_t height;
        Record record;
        Points pixels; // relative to the glyph's top-left
        uint8_t advance;
    } cases[] = {
        {"W1", 8, {1, "\xA0"}, {{0, 0}, {0, 2}}, 2},
        {"W1 tall", 16, {1, std::string("\x00\x01", 2)}, {{0, 15}}, 2},
        {"W2", 8, {2, "\x90\x01"}, {{0, 0}, {1, 1}, {1, 7}}, 3},
        {"W4 column 3", 8, {4, std::string("\x81\x00\x00\x10", 4)}, {{0, 0}, {3, 1}, {3, 6}}, 5},
        {"W4 narrow", 8, {4, std::string("\x40\x00\x00\x00", 4)}, {{1, 0}}, 4},
        {"W8 columns 0-5", 8, wide(8, 0xFC), {}, 7},
        {"W8 column 7", 8, {8, std::string("\xFC\x00\x00\x00\x00\x00\x00\x01", 8)}, {}, 9},
        {"W8 column 6", 8, {8, std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8)}, {{6, 0}}, 8},
        {"W8 columns 6 and 7",
         8,
         {8, std::string("\x03\x00\x00\x00\x00\x00\x00\x00", 8)},
         {{6, 0}, {7, 0}},
         9},
        {"W3 draws nothing", 8, {3, std::string("\xFF\xFF\xFF", 3)}, {}, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pixels.empty() && c.record.width == 8) {
            for (int row = 0; row < c.height; ++row) {
                for (int column = 0; column < 8; ++column) {
                    if (uint8_t(c.record.bits[size_t(row)]) & (0x80 >> column)) {
                        c.pixels.insert({column, row});
                    }
                }
            }
        }
        gfxReset();
        startMode(0x13);
        // The glyph under test at code 33; code 34 behind it must still be found.
        uint8_t* font = load(fontFile(c.height, {{33, c.record}, {34, wide(c.height, 0x80)}}));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(drawGlyph(33, 100, 50, 7, c.height, font), c.advance);
        Points relative;
        for (const auto& [x, y] : setPixels()) {
            relative.insert({x - 100, y - 50});
        }
        EXPECT_EQ(relative, c.pixels);
        EXPECT_EQ(drawGlyph(34, 0, 0, 7, c.height, font), 7) << "the next record";
        EXPECT_EQ(adapterLinearByte(0), 7);
        farFree(font);
    }
}

TEST_F(FontTest, CodesWithoutRecordsDrawNothing) {
    std::vector<std::pair<uint8_t, Record>> all;
    for (int code = FIRST_GLYPH; code < FIRST_GLYPH + GLYPH_RECORDS; ++code) {
        all.push_back({uint8_t(code), wide(8, 0xFF)});
    }
    uint8_t* font = load(fontFile(8, all));
    ASSERT_NE(font, nullptr);
    for (int code : {0, 1, 9, 17, 31, 32, 255}) {
        EXPECT_EQ(drawGlyph(uint8_t(code), 10, 10, 5, 8, font), 0) << code;
    }
    EXPECT_EQ(drawGlyph(254, 300, 100, 5, 8, font), 9) << "the last record";
    EXPECT_EQ(setPixels().size(), 64u);
    farFree(font);
}

TEST_F(FontTest, CutShortOrGarbageFontsStayInsideTheirData) {
    // Cut in the middle of the record of code 40: codes 33..39 still draw.
    std::string cut = fontFile(16, {});
    std::vector<std::pair<uint8_t, Record>> marks;
    for (int code = 33; code <= 60; ++code) {
        marks.push_back({uint8_t(code), wide(16, 0x80)});
    }
    cut = fontFile(16, marks).substr(0, 7 * 17 + 5);
    uint8_t* font = load(cut);
    ASSERT_NE(font, nullptr);
    for (int code = 33; code <= 60; ++code) {
        EXPECT_EQ(drawGlyph(uint8_t(code), 0, 0, 1, 16, font), code < 40 ? 7 : 0) << code;
    }
    farFree(font);

    // Garbage of many lengths, read at both heights: every pixel stays in the glyph's box.
    std::mt19937 random(1234);
    for (size_t length : {size_t(0), size_t(1), size_t(2), size_t(17), size_t(300), size_t(5000)}) {
        std::string bytes(length, '\0');
        for (char& b : bytes) {
            b = char(random() % 5 == 0 ? random() % 9 : random());
        }
        font = load(bytes);
        ASSERT_NE(font, nullptr) << length;
        for (uint8_t height : {uint8_t(8), uint8_t(16)}) {
            for (int code = 0; code < 256; ++code) {
                fillRect(84, 84, 40, 48, 0, shell.screen.videoMemory);
                const uint8_t advance = drawGlyph(uint8_t(code), 100, 100, 3, height, font);
                EXPECT_LE(advance, 9);
                for (int y = 84; y < 132; ++y) {
                    for (int x = 84; x < 124; ++x) {
                        const bool inBox = x >= 100 && x < 108 && y >= 100 && y < 100 + height;
                        ASSERT_TRUE(inBox || pixel(x, y) == 0)
                            << "length " << length << " code " << code << " at " << x << "," << y;
                    }
                }
            }
        }
        farFree(font);
    }
}

TEST_F(FontTest, AFontInUseKeepsDrawingWhileOthersComeAndGo) {
    // As the settings are applied again and again: new blocks, while another font is drawn.
    uint8_t* kept = load(fontFile(8, {{uint8_t('A'), wide(8, 0x80)}}));
    ASSERT_NE(kept, nullptr);
    std::vector<uint8_t*> others;
    for (int i = 0; i < 20; ++i) {
        others.push_back(load(fontFile(8, {})));
        EXPECT_EQ(drawGlyph('A', 0, 0, 1, 8, kept), 7) << "after " << i + 1 << " other loads";
    }
    for (uint8_t* font : others) {
        farFree(font);
    }
    farFree(kept);
}

TEST_F(FontTest, LoadingKeepsOrClearsTheDestination) {
    uint8_t sentinel = 0;
    uint8_t* font = &sentinel;
    loadFont("MISSING.FON", &font);
    EXPECT_EQ(font, &sentinel) << "an unopenable file leaves the pointer as it was";

    put("T.FON", fontFile(8, {}));
    installShellHooks(); // the widgets' box is what reports the shortage
    resetMessageBoxes();
    machineKeyPress(13); // answers the out-of-memory box
    heapFailNth(1);
    loadFont("T.FON", &font);
    EXPECT_EQ(font, nullptr);
    ASSERT_GE(messageBoxRecordCount(), 1u);
    EXPECT_STREQ(messageBoxRecord(0)->text, "Not enough memory.");
}

class TextTest : public FontTest {
  protected:
    void SetUp() override {
        FontTest::SetUp();
        // Every glyph marks its start with a pixel in row 0 at column 0; R, u, n and M vary
        // the width. The monospace font has the same marks one row lower.
        std::vector<std::pair<uint8_t, Record>> normal;
        std::vector<std::pair<uint8_t, Record>> mono;
        for (int code = FIRST_GLYPH; code < FIRST_GLYPH + GLYPH_RECORDS; ++code) {
            normal.push_back({uint8_t(code), Record{8, std::string("\x84\0\0\0\0\0\0\0", 8)}});
            mono.push_back({uint8_t(code), Record{8, std::string("\0\x80\0\0\0\0\0\0", 8)}});
        }
        normal[size_t('M' - FIRST_GLYPH)].second = Record{8, std::string("\x81\0\0\0\0\0\0\0", 8)};
        normal[size_t('i' - FIRST_GLYPH)].second = Record{1, "\x80"};
        shell.screen.normalFont = load(fontFile(8, normal));
        put("M.FON", fontFile(8, mono));
        loadFont("M.FON", &shell.screen.monoFont);
        ASSERT_NE(shell.screen.normalFont, nullptr);
        ASSERT_NE(shell.screen.monoFont, nullptr);
    }
};

TEST_F(TextTest, SpacesTabsAndMonospaceAdvance) {
    struct Case {
        const char* text;
        int16_t mono;
        int row;                  // the row the font marks its glyph starts in
        std::vector<int> columns; // in that row
    } cases[] = {
        {"A A", 0, 0, {10, 15, 21, 26}}, // A advances 7, a space 4
        {"A A", 1, 1, {10, 28}},         // everything 9 in monospace, the space too
        {"A\tA", 0, 0, {10, 15, 47, 52}},
        {"A\tA", 1, 1, {10, 49}},
        {"MiA", 0, 0, {10, 17, 19, 21, 26}}, // M advances 9, i 2
        {"\x01\x02\x1F\xFF"
         "A",
         0,
         0,
         {10, 15}}, // no records: nothing drawn, no advance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " mono " << c.mono);
        clearScreen(0);
        drawText(10, 0, c.text, 1, 8, 300, c.mono);
        EXPECT_EQ(columnsSet(c.row), c.columns);
    }
}

TEST_F(TextTest, AcceleratorLetterIsUnderlinedFromTheProportionalFont) {
    for (int16_t mono : {int16_t(0), int16_t(1)}) {
        SCOPED_TRACE(mono);
        clearScreen(0);
        drawText(10, 20, "\x11Run", 1, 8, 300, mono);
        // R from the proportional font at 10 (advance 7), underlined 10..15 in row 27.
        EXPECT_EQ(columnsSet(27), (std::vector<int>{10, 11, 12, 13, 14, 15}));
        if (mono) {
            EXPECT_EQ(columnsSet(20), (std::vector<int>{10, 15}));
            EXPECT_EQ(columnsSet(21), (std::vector<int>{17, 26})) << "u and n at 9 apart";
        } else {
            EXPECT_EQ(columnsSet(20), (std::vector<int>{10, 15, 17, 22, 24, 29}));
        }
    }
}

TEST_F(TextTest, TextStopsNearTheLimit) {
    struct Case {
        int16_t limit;
        std::vector<int> columns;
    } cases[] = {
        {15, {10, 15}},                 // x + 5: the first character only
        {10, {10, 15}},                 // at least one character is handled
        {33, {10, 15, 17, 22, 24, 29}}, // a character starts while x + 8 < limit
        {32, {10, 15, 17, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        clearScreen(0);
        drawText(10, 0, "AAAAAA", 1, 8, c.limit, 0);
        EXPECT_EQ(columnsSet(0), c.columns);
    }
}

TEST_F(TextTest, RunsStopAtTheirCountLimitOrEnd) {
    const char* text = "AB DEF";
    struct Case {
        int16_t limit, max;
        int16_t x;     // where the run stopped
        size_t next;   // index of the first character not drawn
        size_t glyphs; // glyph starts in row 0
    } cases[] = {
        {300, 3, 28, 3, 4},                     // A, B and the space
        {300, 0, 49, 6, 10},                    // to the end
        {300, 1, 17, 1, 2},  {30, 0, 24, 2, 4}, // 24 + 8 >= 30
        {10, 0, 17, 1, 2},                      // the first character always
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "limit " << c.limit << " max " << c.max);
        clearScreen(0);
        const TextRunEnd end = drawTextRun(10, 0, text, 1, 8, c.limit, c.max);
        EXPECT_EQ(end.x, c.x);
        EXPECT_EQ(end.next, text + c.next);
        EXPECT_EQ(columnsSet(0).size(), c.glyphs);
    }
    const TextRunEnd empty = drawTextRun(10, 0, "", 1, 8, 300, 0);
    EXPECT_EQ(empty.x, 10);
}

TEST_F(TextTest, NoFontDrawsNothing) {
    farFree(shell.screen.normalFont);
    shell.screen.normalFont = nullptr;
    farFree(shell.screen.monoFont);
    shell.screen.monoFont = nullptr;
    drawText(10, 0, "AB C", 1, 8, 300, 0);
    drawText(10, 0, "AB C", 1, 8, 300, 1);
    drawText(10, 0,
             "\x11"
             "A",
             1, 8, 300, 0); // must not crash; its underline is all it draws
    const TextRunEnd end = drawTextRun(10, 0, "AB C", 1, 8, 300, 0);
    EXPECT_EQ(end.x, 14) << "only the space advances";
    for (const auto& [x, y] : setPixels()) {
        EXPECT_EQ(y, 7) << x;
    }
}

} // namespace
