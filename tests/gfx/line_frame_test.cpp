// Lines, frames in their styles, and the drag outline with its saved pixels.
#include "apps/settings.h"
#include "gfx_fixture.h"

namespace {

// The shell draws only horizontal, vertical and 45-degree lines; those are exact end to end.
TEST_F(GfxTest, LinesIncludeBothEnds) {
    // The expected points run by row and then by column, whichever way the line is drawn: 4,9 to
    // 4,6 is listed from row 6 down. In the last case x -2 and -1 are clipped, which leaves 0 and
    // 1.
    struct Case {
        int16_t x0, y0, x1, y1;
        Points expected;
    } cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {10, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}}},
        {4, 9, 4, 6, {{4, 6}, {4, 7}, {4, 8}, {4, 9}}},
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
        {-2, 0, 1, 0, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        // Setting the mode again clears the previous case's line, which would otherwise count
        // among the set pixels.
        startMode(0x13);
        drawLine(c.x0, c.y0, c.x1, c.y1, 9, shell.screen.videoMemory);
        EXPECT_EQ(setPixels(), c.expected);
    }
}

TEST_F(GfxTest, FrameSidesTakeTheirStyleColours) {
    // Three different non-zero colours let each side show which setting it came from, and keep all
    // of them apart from the blank screen's 0.
    shell.look.lightFrameColor = 15;
    shell.look.darkFrameColor = 8;
    shell.look.desktopColor = 3;
    // Style 77 stands for a value outside the named styles, and must come out like FS_DARK.
    struct Case {
        uint8_t style;
        uint8_t top, left, right, bottom;
    } cases[] = {
        {FS_RAISED, 15, 15, 8, 8}, {FS_SUNKEN, 8, 8, 15, 15}, {FS_LIGHT, 15, 15, 15, 15},
        {FS_DARK, 8, 8, 8, 8},     {FS_DESKTOP, 3, 3, 3, 3},  {77, 8, 8, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        startMode(0x13);
        drawFrame(10, 10, 5, 5, c.style);
        // The frame lies one pixel outside (10, 10, 5, 5); later sides win at the corners.
        for (int y = 8; y <= 16; ++y) {
            for (int x = 8; x <= 16; ++x) {
                uint8_t want = 0;
                if (y == 9 && x >= 9 && x <= 15) {
                    want = c.top;
                }
                if (x == 9 && y >= 9 && y <= 15) {
                    want = c.left;
                }
                // At the top right corner, 15,9, a raised frame first gets 15 from the top and
                // then 8 from the right side, so 8 is expected.
                if (x == 15 && y >= 9 && y <= 15) {
                    want = c.right;
                }
                if (y == 15 && x >= 9 && x <= 15) {
                    want = c.bottom;
                }
                EXPECT_EQ(pixel(x, y), want) << x << "," << y;
            }
        }
    }
}

// Puts a painted background under the outline, so that pixels restored wrongly show up in a
// snapshot. The light colour 15 and dark colour 8 set here are the values the tests look for along
// a raised outline.
class DragFrameTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        shell.look.lightFrameColor = 15;
        shell.look.darkFrameColor = 8;
        startMode(0x12);
        paintBackground(0, 479);
    }
};

TEST_F(DragFrameTest, BeginSavesThePerimeterInItsBuffer) {
    const uint32_t before = heapBytesInUse();
    dragFrame(50, 40, 100, 50, DF_BEGIN);
    ASSERT_NE(shell.screen.dragOutline.buffer, nullptr);
    // Comparing with the count taken before DF_BEGIN leaves only what the drag itself allocated.
    EXPECT_EQ(heapBytesInUse() - before, 309u);
    // The outline lies one pixel outside the rectangle: its corners are 50-1, 40-1 and 50+100,
    // 40+50.
    EXPECT_EQ(pixel(49, 39), 15) << "outline drawn raised";
    EXPECT_EQ(pixel(150, 90), 8);
    dragFrame(0, 0, 0, 0, DF_END);
    EXPECT_EQ(shell.screen.dragOutline.buffer, nullptr);
    EXPECT_EQ(heapBytesInUse(), before);
    EXPECT_EQ(pixel(150, 90), 8) << "the last outline stays until the caller redraws";
}

TEST_F(DragFrameTest, MoveAndResizeRestoreExactly) {
    struct Step {
        int16_t x, y, w, h;
        uint8_t op;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Step last; // where the outline must end up
    } cases[] = {
        {"move", {{50, 40, 100, 50, DF_BEGIN}, {53, 38, 100, 50, DF_MOVE}}, {53, 38, 100, 50, 0}},
        {"move twice",
         {{50, 40, 100, 50, DF_BEGIN}, {200, 100, 100, 50, DF_MOVE}, {51, 41, 100, 50, 9}},
         {51, 41, 100, 50, 0}},
        {"resize",
         {{50, 40, 100, 50, DF_BEGIN}, {50, 40, 120, 45, DF_RESIZE}},
         {50, 40, 120, 45, 0}},
        {"off the screen",
         {{-20, -10, 100, 50, DF_BEGIN}, {600, 450, 100, 50, DF_MOVE}},
         {600, 450, 100, 50, 0}},
        {"move keeps the size",
         {{50, 40, 100, 50, DF_BEGIN}, {60, 60, 10, 10, DF_MOVE}},
         {60, 60, 100, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startMode(0x12);
        paintBackground(0, 479);
        // The reference is a fresh background with a single raised frame at the final place. Any
        // pixel an earlier outline left behind makes the second snapshot differ.
        drawFrame(c.last.x, c.last.y, c.last.w, c.last.h, FS_RAISED);
        const std::vector<uint8_t> expected = snapshot();

        startMode(0x12);
        paintBackground(0, 479);
        // A plain move ignores the size it is given, so the 10 by 10 passed in the last case still
        // yields 100 by 50. "Off the screen" begins and ends partly outside 640 by 480, so saving
        // and restoring must cope with clipped pixels.
        for (const Step& s : c.steps) {
            dragFrame(s.x, s.y, s.w, s.h, s.op);
        }
        EXPECT_TRUE(snapshot() == expected);
        // Frees the buffer before the next case begins its own drag. The snapshot is already taken
        // by then.
        dragFrame(0, 0, 0, 0, DF_END);
    }
}

TEST_F(DragFrameTest, NoBufferMeansNothingDrawn) {
    const std::vector<uint8_t> before = snapshot();
    // No DF_BEGIN has run yet, so these three calls find no buffer and must leave the screen
    // alone.
    dragFrame(10, 10, 20, 20, DF_MOVE);
    dragFrame(10, 10, 20, 20, DF_RESIZE);
    dragFrame(10, 10, 20, 20, DF_END);
    // Makes the next allocation fail, so DF_BEGIN gets no buffer. It must then draw no outline,
    // since the pixels below could not be put back, and the calls after it must do nothing either.
    heapFailNth(1);
    dragFrame(10, 10, 20, 20, DF_BEGIN);
    EXPECT_EQ(shell.screen.dragOutline.buffer, nullptr);
    dragFrame(30, 30, 20, 20, DF_MOVE);
    dragFrame(30, 30, 25, 20, DF_RESIZE);
    dragFrame(30, 30, 25, 20, DF_END);
    EXPECT_TRUE(snapshot() == before);
}

} // namespace
