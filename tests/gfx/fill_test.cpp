// Clearing, rectangle fills with their byte masks and clipping, and the fast paths measured
// against the pixel-by-pixel fill.
#include "gfx_fixture.h"

namespace {

// Compares the first three bytes of row 0 with masks worked out by hand, leftmost pixel in the top
// bit. With x 3 and w 20 the pixels are 3 to 22: 0x1F, a full byte, then columns 16 to 22 as 0xFE.
// With x -5 and w 10, columns 0 to 4 remain (0xF8).
TEST_F(GfxTest, FillRectWritesTheEdgeMasks) {
    struct Case {
        int16_t x, w;
        uint8_t bytes[3]; // bytes 0 to 2 of row 0 afterwards
    } cases[] = {
        {3, 20, {0x1F, 0xFF, 0xFE}}, {8, 3, {0x00, 0xE0, 0x00}}, {3, 2, {0x18, 0x00, 0x00}},
        {0, 24, {0xFF, 0xFF, 0xFF}}, {7, 2, {0x01, 0x80, 0x00}}, {-5, 10, {0xF8, 0x00, 0x00}},
    };
    for (uint8_t mode : {uint8_t(0x11), uint8_t(0x06), uint8_t(0x12)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << int(mode) << " x " << c.x << " w " << c.w);
            startMode(mode);
            fillRect(c.x, 0, c.w, 1, 0x0F, shell.screen.videoMemory);
            for (uint32_t i = 0; i < 3; ++i) {
                // Colour 0x0F has all four plane bits set, so the same mask must turn up in each
                // plane.
                if (isPlanar(mode)) {
                    for (int plane = 0; plane < 4; ++plane) {
                        EXPECT_EQ(adapterPlaneByte(plane, i), c.bytes[i]) << "byte " << i;
                    }
                } else {
                    EXPECT_EQ(adapterLinearByte(i), c.bytes[i]) << "byte " << i;
                }
            }
            if (!isPlanar(mode)) {
                // Row 1 starts at 0x2000 in mode 06h, where odd rows have their own bank, and at
                // byte 80 in mode 11h.
                EXPECT_EQ(adapterLinearByte(mode == 0x06 ? 0x2000 : 80), 0) << "row 1 untouched";
            }
        }
    }
}

// The rectangles end exactly at column or row 0 (-10 + 10 = 0), start at or past 640 or 480, or
// have a zero or negative size. The screen is cleared once, before the loop, so the single
// comparison at the end covers all the cases.
TEST_F(GfxTest, FillRectDrawsNothingWhenClippedAway) {
    struct Case {
        int16_t x, y, w, h;
    } cases[] = {
        {-10, 0, 10, 5}, {0, 480, 10, 5}, {0, -5, 10, 5}, {640, 0, 5, 5},
        {641, 0, 5, 5},  {0, 0, 0, 5},    {0, 0, 5, 0},   {0, 0, -3, 5},
    };
    startMode(0x11);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        fillRect(c.x, c.y, c.w, c.h, 1, shell.screen.videoMemory);
        int16_t x = c.x, y = c.y, w = c.w, h = c.h;
        EXPECT_FALSE(clipRect(x, y, w, h));
    }
    EXPECT_EQ(snapshot(), std::vector<uint8_t>(80 * 480, 0));
}

// Origin and size must change together: x -1 with w 642 ends at 641, which is cut to x 0 and w
// 640. The 32000 case leaves 640 - 100 = 540 by 480 - 100 = 380.
TEST_F(GfxTest, ClipRectCutsToTheScreen) {
    struct Case {
        int16_t x, y, w, h;     // given
        int16_t cx, cy, cw, ch; // clipped
    } cases[] = {
        {-5, 0, 10, 1, 0, 0, 5, 1},         {630, 470, 20, 20, 630, 470, 10, 10},
        {-1, -1, 642, 482, 0, 0, 640, 480}, {100, 100, 32000, 32000, 100, 100, 540, 380},
        {0, 0, 640, 480, 0, 0, 640, 480},
    };
    startMode(0x12);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        int16_t x = c.x, y = c.y, w = c.w, h = c.h;
        EXPECT_TRUE(clipRect(x, y, w, h));
        EXPECT_EQ(x, c.cx);
        EXPECT_EQ(y, c.cy);
        EXPECT_EQ(w, c.cw);
        EXPECT_EQ(h, c.ch);
    }
}

// The byte-wise paths must give exactly the pixels of the pixel-by-pixel fill, over a
// background that shows any pixel a partial byte would disturb.
TEST_F(GfxTest, FastPathsMatchFillPixels) {
    struct Rect {
        int16_t x, y, w, h;
    } rects[] = {
        {3, 0, 20, 1},    {8, 0, 3, 1},        {3, 0, 2, 1},    {0, 0, 8, 1},
        {7, 5, 1, 3},     {9, 2, 14, 9},       {16, 1, 16, 2},  {-5, 3, 10, 4},
        {-20, -4, 37, 9}, {300, 190, 400, 40}, {633, 10, 7, 3}, {638, 340, 30, 30},
        {1, 1, 638, 2},   {0, 195, 640, 10},   {5, 11, 300, 1}, {100, 50, 3, 1},
    };
    // 0x1A has a bit above the four planes: mode 13h stores it whole, the planar modes keep 0x0A,
    // and the one-bit modes just set the pixel.
    const uint8_t colours[] = {0, 1, 0x1A, 0xFF};
    for (uint8_t mode : ALL_MODES) {
        for (const Rect& r : rects) {
            for (uint8_t colour : colours) {
                SCOPED_TRACE(::testing::Message()
                             << "mode " << int(mode) << " rect " << r.x << "," << r.y << " " << r.w
                             << "x" << r.h << " colour " << int(colour));
                startMode(mode);
                // The pattern reaches one row above and one below the rectangle, so a fill that
                // spills over vertically changes the snapshot too.
                paintBackground(r.y - 1, r.y + r.h);
                fillPixels(r.x, r.y, r.w, r.h, colour, shell.screen.videoMemory);
                const std::vector<uint8_t> expected = snapshot();

                // Both fills must start from identical memory, so the mode is set and cleared
                // again before the same pattern is repainted.
                startMode(mode);
                paintBackground(r.y - 1, r.y + r.h);
                fillRect(r.x, r.y, r.w, r.h, colour, shell.screen.videoMemory);
                ASSERT_TRUE(snapshot() == expected);
            }
        }
    }
}

// A planar clear spreads the colour's bits over the planes: 5 is 0101, which fills planes 0 and 2,
// and 0x1A loses its bit 4 and fills planes 1 and 3. Mode 06h takes the colour as the byte itself,
// while mode 11h turns 0x55 into 0xFF.
TEST_F(GfxTest, ClearScreenFillsEveryByte) {
    struct Case {
        uint8_t mode, colour;
        uint8_t planes[4]; // expected byte of each plane (linear modes: planes[0])
    } cases[] = {
        {0x06, 0x55, {0x55}},
        {0x06, 0xFF, {0xFF}},
        {0x11, 0x55, {0xFF}},
        {0x0F, 0x00, {0x00}},
        {0x13, 0x37, {0x37}},
        {0x12, 0x05, {0xFF, 0x00, 0xFF, 0x00}},
        {0x10, 0x1A, {0x00, 0xFF, 0x00, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << " colour " << int(c.colour));
        startMode(c.mode);
        paintBackground(0, 10);
        clearScreen(c.colour);
        const std::vector<uint8_t> bytes = snapshot();
        // In linear modes the whole buffer counts as one plane, so i / planeSize stays 0 and picks
        // planes[0].
        const size_t planeSize = isPlanar(c.mode) ? bytes.size() / 4 : bytes.size();
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (c.mode == 0x06 && i % 0x2000 >= 8000) {
                continue; // the gap after each bank is not screen memory
            }
            ASSERT_EQ(bytes[i], c.planes[i / planeSize]) << "byte " << i;
        }
    }
}

// Pixels 0 and 2 share a byte with pixel 1, so they keep colour 3 only if the write after the
// clear touches a single bit.
TEST_F(GfxTest, ClearScreenLeavesTheWriteStateUsable) {
    startMode(0x12);
    clearScreen(3);
    putPixel(1, 1, 12, shell.screen.videoMemory);
    EXPECT_EQ(getPixel(1, 1, shell.screen.videoMemory), 12);
    EXPECT_EQ(getPixel(0, 1, shell.screen.videoMemory), 3);
    EXPECT_EQ(getPixel(2, 1, shell.screen.videoMemory), 3);
}

TEST_F(GfxTest, ReadsAfterAClearSelectTheReadMapAgain) {
    // The clear leaves the Bit Mask register selected, also when the last access was a read:
    // the next read must not send its plane numbers to the Bit Mask.
    for (uint8_t mode : {uint8_t(0x10), uint8_t(0x12)}) {
        SCOPED_TRACE(int(mode));
        startMode(mode);
        // The value is not checked; the call makes a read the last access before the clear.
        getPixel(0, 0, shell.screen.videoMemory);
        clearScreen(3);
        EXPECT_EQ(getPixel(5, 5, shell.screen.videoMemory), 3);
        // Going from 3 (0011) to 9 (1001) has to clear plane 1 and set plane 3, so a write that
        // can only add bits would fail here.
        putPixel(5, 5, 9, shell.screen.videoMemory);
        EXPECT_EQ(getPixel(5, 5, shell.screen.videoMemory), 9);
        EXPECT_EQ(getPixel(6, 5, shell.screen.videoMemory), 3);
    }
}

} // namespace
