// Video modes, the pixel layouts by their memory bytes, and the controller programming.
#include "gfx_fixture.h"

// Found by argument lookup, so outside the unnamed namespace.
inline bool operator==(const PortWrite& a, const PortWrite& b) {
    return a.port == b.port && a.value == b.value;
}

// The cast makes a byte-sized value print as a number instead of a character, so a failed
// comparison shows, for example, 3ce<-4.
inline void PrintTo(const PortWrite& w, std::ostream* os) {
    *os << std::hex << w.port << "<-" << int(w.value);
}

namespace {

// Copies the log into room for 64 writes and trims the vector to the count the adapter returns.
// Callers clear the log just before the few pixel calls they examine, so the sequences stay far
// below that limit.
std::vector<PortWrite> portWritesSinceClear() {
    std::vector<PortWrite> writes(64);
    writes.resize(adapterRecentPortWrites(writes.data(), writes.size()));
    return writes;
}

TEST_F(GfxTest, ModeSetGivesGeometry) {
    // The last two rows are modes that get no geometry of their own here: both are expected to
    // report 640 by 200 at segment A000.
    struct Case {
        uint8_t mode;
        uint16_t width, height, segment;
    } cases[] = {
        {0x06, 640, 200, 0xB800}, {0x0F, 640, 350, 0xA000}, {0x10, 640, 350, 0xA000},
        {0x11, 640, 480, 0xA000}, {0x12, 640, 480, 0xA000}, {0x13, 320, 200, 0xA000},
        {0x03, 640, 200, 0xA000}, {0x42, 640, 200, 0xA000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // 7 differs from the states the other tests expect (0 after a write, 1 after a read,
        // 0xFFFF at the start), so a mode set that touched the field would be noticed.
        shell.screen.planarState = 7;
        setVideoMode(c.mode);
        EXPECT_EQ(shell.screen.videoMode, c.mode);
        EXPECT_EQ(adapterMode(), c.mode);
        EXPECT_EQ(shell.screen.screenWidth, c.width);
        EXPECT_EQ(shell.screen.screenHeight, c.height);
        EXPECT_EQ(shell.screen.videoMemory.segment, c.segment);
        EXPECT_EQ(shell.screen.videoMemory.offset, 0);
        EXPECT_EQ(shell.screen.planarState, 7) << "a mode set leaves the controller state alone";
    }
}

TEST_F(GfxTest, PixelsLandInTheirBytes) {
    // Mode 6 keeps odd rows 0x2000 bytes after the even ones: row 199 is number 99 of its half,
    // hence 0x2000 + 99 * 80 + 79. Row 2 is number 1 of the even half, so x 9 falls in byte 80 +
    // 1, bit 0x80 >> 1 = 0x40. The other one-bit layouts and the planar ones use y * 80 + x / 8,
    // and mode 0x13 uses y * 320 + x.
    struct Case {
        uint8_t mode;
        int16_t x, y;
        uint8_t colour;
        uint32_t offset; // byte in linear memory (planar: in each plane)
        uint8_t bits;    // what the byte holds afterwards
    } cases[] = {
        {0x06, 0, 1, 1, 0x2000, 0x80},
        {0x06, 9, 2, 1, 81, 0x40},
        {0x06, 639, 199, 7, 0x2000 + 99 * 80 + 79, 0x01},
        {0x0F, 9, 2, 1, 161, 0x40},
        {0x11, 639, 479, 0xFF, 479 * 80 + 79, 0x01},
        {0x13, 319, 199, 0xAB, 63999, 0xAB},
        {0x13, 5, 1, 0x1A, 325, 0x1A},
        {0x12, 9, 2, 0x0F, 161, 0x40},
        {0x10, 639, 349, 0x0F, 349 * 80 + 79, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << " " << c.x << "," << c.y);
        startMode(c.mode);
        putPixel(c.x, c.y, c.colour, shell.screen.videoMemory);
        // The planar cases draw colour 0x0F, which sets the bit in all four planes, so one
        // expected byte serves for each of them.
        if (isPlanar(c.mode)) {
            for (int plane = 0; plane < 4; ++plane) {
                EXPECT_EQ(adapterPlaneByte(plane, c.offset), c.bits) << plane;
            }
        } else {
            EXPECT_EQ(adapterLinearByte(c.offset), c.bits);
        }
        EXPECT_EQ(getPixel(c.x, c.y, shell.screen.videoMemory), stored(c.colour));
        putPixel(c.x, c.y, 0, shell.screen.videoMemory);
        EXPECT_EQ(getPixel(c.x, c.y, shell.screen.videoMemory), 0);
    }
}

TEST_F(GfxTest, PlanarColourKeepsItsLowFourBits) {
    startMode(0x12);
    putPixel(3, 0, 0x1A, shell.screen.videoMemory); // pixel value 10: planes 1 and 3
    // x 3 is bit 0x80 >> 3 = 0x10 of byte 0, and 10 is binary 1010, which leaves planes 0 and 2
    // clear.
    const uint8_t expected[4] = {0x00, 0x10, 0x00, 0x10};
    for (int plane = 0; plane < 4; ++plane) {
        EXPECT_EQ(adapterPlaneByte(plane, 0), expected[plane]) << plane;
    }
    EXPECT_EQ(getPixel(3, 0, shell.screen.videoMemory), 10);
    // Neighbours in the same byte keep their values through the latches.
    putPixel(4, 0, 5, shell.screen.videoMemory);
    EXPECT_EQ(getPixel(3, 0, shell.screen.videoMemory), 10);
    EXPECT_EQ(getPixel(4, 0, shell.screen.videoMemory), 5);
}

TEST_F(GfxTest, EveryValueReadsBackInEveryMode) {
    for (uint8_t mode : ALL_MODES) {
        SCOPED_TRACE(int(mode));
        startMode(mode);
        for (int i = 0; i < 300; ++i) {
            const auto x = int16_t((i * 37) % shell.screen.screenWidth);
            const auto y = int16_t((i * 11) % shell.screen.screenHeight);
            // 13 is odd, so the product modulo 256 takes all 256 values within the first 256
            // steps; i = 20 gives 260, stored as 4. The factors 37 and 11 scatter the positions
            // over the screen.
            const auto colour = uint8_t(i * 13);
            putPixel(x, y, colour, shell.screen.videoMemory);
            ASSERT_EQ(getPixel(x, y, shell.screen.videoMemory), stored(colour)) << x << "," << y;
            ASSERT_EQ(pixel(x, y), stored(colour)) << x << "," << y;
        }
    }
}

TEST_F(GfxTest, PixelsOutsideTheScreenAreDropped) {
    // Without a bounds check, 640,0 would land in the first byte of a following row. The extreme
    // 16-bit values are there to catch arithmetic that wraps back onto the screen.
    const int16_t outside[][2] = {{640, 0}, {-1, 0}, {0, -1}, {-32768, 5}, {5, 480}, {0, 32767}};
    for (uint8_t mode : {uint8_t(0x11), uint8_t(0x12), uint8_t(0x06)}) {
        SCOPED_TRACE(int(mode));
        setVideoMode(mode);
        const std::vector<uint8_t> before = snapshot();
        for (const auto& p : outside) {
            putPixel(p[0], p[1], 0xFF, shell.screen.videoMemory);
        }
        EXPECT_EQ(snapshot(), before);
    }
    setVideoMode(0x13);
    // At 320 bytes a row, 320,0 would hit the first pixel of row 1, and 0,200 would be offset
    // 64000, just past the picture.
    putPixel(320, 0, 9, shell.screen.videoMemory);
    putPixel(0, 200, 9, shell.screen.videoMemory);
    EXPECT_EQ(snapshot(), std::vector<uint8_t>(64000, 0));
}

TEST_F(GfxTest, TextModeDrawsNothing) {
    // What text mode shows is the cells at B800 and the controller state that displays them.
    // Writes to A000 are lost in this mode whatever putPixel does, so it is also given the
    // text screen itself as its target: a pixel path taken in text mode writes into the
    // cells, and the planar one reprograms the controller.
    setVideoMode(0x03);
    std::vector<uint8_t> cells;
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const int i = row * TEXT_COLUMNS + column;
            // Character and attribute vary from cell to cell, so a stray write is unlikely to
            // match what was already there.
            textPutCell(row, column, uint8_t(i * 37), uint8_t(i * 11 + 5));
            cells.push_back(uint8_t(i * 37));
            cells.push_back(uint8_t(i * 11 + 5));
        }
    }
    const uint32_t portWrites = adapterPortWriteCount();
    // Taking the dirty flag also clears it. This drops the mark left by filling the cells, so the
    // final check sees only what putPixel does.
    adapterTakeDirty();
    for (FarPtr target : {shell.screen.videoMemory, farPtr(0xB800, 0)}) {
        for (int y = 0; y < shell.screen.screenHeight; ++y) {
            for (int x = 0; x < shell.screen.screenWidth; ++x) {
                putPixel(int16_t(x), int16_t(y), uint8_t(x ^ y), target);
            }
        }
    }
    std::vector<uint8_t> after;
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            after.push_back(textCharAt(row, column));
            after.push_back(textAttributeAt(row, column));
        }
    }
    EXPECT_EQ(after, cells);
    EXPECT_EQ(adapterPortWriteCount(), portWrites);
    EXPECT_FALSE(adapterTakeDirty());
}

TEST_F(GfxTest, ControllerIsReprogrammedOnlyWhenTheDirectionChanges) {
    setVideoMode(0x12);
    putPixel(0, 0, 1, shell.screen.videoMemory); // the first write programs the write state
    adapterClearPortLog();

    getPixel(9, 0, shell.screen.videoMemory);
    // A read selects register 4, Read Map Select, once through the index port 0x3CE, then asks for
    // planes 3 to 0 through the data port 0x3CF.
    EXPECT_EQ(portWritesSinceClear(),
              (std::vector<PortWrite>{{0x3CE, 4}, {0x3CF, 3}, {0x3CF, 2}, {0x3CF, 1}, {0x3CF, 0}}));
    EXPECT_EQ(shell.screen.planarState, 1);

    adapterClearPortLog();
    putPixel(9, 0, 1, shell.screen.videoMemory);
    // Going back to writing sets register 5 to write mode 2, then selects register 8, the bit
    // mask. x 9 is the second pixel of its byte, hence 0x40.
    EXPECT_EQ(portWritesSinceClear(),
              (std::vector<PortWrite>{{0x3CE, 5}, {0x3CF, 2}, {0x3CE, 8}, {0x3CF, 0x40}}));
    EXPECT_EQ(shell.screen.planarState, 0);

    adapterClearPortLog();
    putPixel(10, 0, 1, shell.screen.videoMemory);
    // The bit mask register is still selected, so a second write in a row sends only the new mask,
    // 0x20 for x 10.
    EXPECT_EQ(portWritesSinceClear(), (std::vector<PortWrite>{{0x3CF, 0x20}}));

    adapterClearPortLog();
    getPixel(9, 0, shell.screen.videoMemory);
    getPixel(10, 0, shell.screen.videoMemory);
    EXPECT_EQ(portWritesSinceClear().size(), 1u + 4u + 4u) << "Read Map Select chosen once";
}

TEST_F(GfxTest, FirstWriteAfterStartProgramsTheController) {
    setVideoMode(0x12);
    // 0xFFFF matches neither the read nor the write state, which forces the first access to
    // program the controller in full.
    ASSERT_EQ(shell.screen.planarState, 0xFFFF);
    adapterClearPortLog();
    putPixel(0, 0, 1, shell.screen.videoMemory);
    EXPECT_EQ(portWritesSinceClear(),
              (std::vector<PortWrite>{{0x3CE, 5}, {0x3CF, 2}, {0x3CE, 8}, {0x3CF, 0x80}}));
}

TEST_F(GfxTest, ReadBeforeAnyWriteSelectsTheReadMap) {
    setVideoMode(0x12);
    putPixel(0, 0, 0, shell.screen.videoMemory);
    portOut(0x3CE, 8); // leave the controller as a write would
    // Forgets the direction while the index still points at register 8. If getPixel did not select
    // register 4 first, its plane numbers would go into the bit mask.
    shell.screen.planarState = 0xFFFF;
    adapterClearPortLog();
    EXPECT_EQ(getPixel(0, 0, shell.screen.videoMemory), 0);
    ASSERT_FALSE(portWritesSinceClear().empty());
    EXPECT_EQ(portWritesSinceClear()[0], (PortWrite{0x3CE, 4}));
}

} // namespace
