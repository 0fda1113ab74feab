// The mouse record, clamping with the reported motion, and the pointer's save-under.
#include "gfx/gfx_fixture.h"
#include "input/input.h"
#include "pc/heap.h"
#include "wm/window.h"

namespace {

// Tests the mouse and pointer code against a simulated driver. Motion and buttons go in through
// mouseHostMove and mouseHostButtons, readMouse turns them into the mouse record, and
// updatePointer draws from that record, judged by comparing screen snapshots. The state lives in
// the global shell.pointer, so the fixture resets it around each test. Tests that draw keep a
// fixed order: startMode, initPointer, PTR_SAVE, then PTR_DRAW.
class PointerTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        inputReset();
        shell.pointer.dragArea = nullptr;
    }
    void TearDown() override {
        inputReset();
        // Nulled after the free because shell.pointer outlives the test and would keep a dangling
        // address.
        farFree(shell.pointer.dragArea);
        shell.pointer.dragArea = nullptr;
        GfxTest::TearDown();
    }
    // A solid 8 x 12 shape, so every pixel of the area shows whether it was drawn.
    static void solidShape() {
        // A missing file still gives an allocated, blank shape to fill. A failed ASSERT returns
        // from this helper only, not from the calling test.
        loadPointerShape("NOSUCH.CUR");
        ASSERT_NE(shell.pointer.pointerShape, nullptr);
        for (uint8_t& row : shell.pointer.pointerShape->rows) {
            row = 0xFF;
        }
    }
};

TEST_F(PointerTest, WithoutADriverThereIsNoPointer) {
    mouseDriverInstall(false);
    startMode(0x12);
    EXPECT_EQ(resetMouse(), 0);
    EXPECT_EQ(initPointer(), nullptr);
    EXPECT_EQ(shell.pointer.dragArea, nullptr);
    EXPECT_EQ(shell.pointer.pointerShape, nullptr);
    const std::vector<uint8_t> before = snapshot();
    // The record is null here, as initPointer returned it, and each operation must leave the
    // screen alone.
    for (int16_t op : {PTR_DRAW, PTR_SAVE, PTR_HIDE}) {
        updatePointer(nullptr, shell.screen.videoMemory, op);
    }
    EXPECT_EQ(readMouse(nullptr), nullptr);
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(PointerTest, DriverGivesARecordAtTheStartPosition) {
    startMode(0x06);
    MouseState* mouse = initPointer();
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->x, 160);
    EXPECT_EQ(mouse->y, 100);
    EXPECT_EQ(mouse->buttons, 0);
    ASSERT_NE(shell.pointer.dragArea, nullptr);
    EXPECT_NE(shell.pointer.pointerShape, nullptr)
        << "a missing normal.cur still gives an (empty) shape";
    DragRect* area = shell.pointer.dragArea;
    EXPECT_EQ(resetMouse(), 2);
    EXPECT_EQ(shell.pointer.dragArea, area) << "allocated once";
}

TEST_F(PointerTest, ClampingAdjustsTheReportedMotion) {
    // For example, x 629 moved by 30 would be 659. It stops at 639, the last column, so the motion
    // reported is 10, not 30.
    struct Case {
        int16_t x, y;     // start
        int dx, dy;       // mickeys
        int16_t wx, wy;   // position afterwards
        int16_t rdx, rdy; // motion reported (both 0: null)
    } cases[] = {
        {10, 50, -30, 0, 0, 50, -10, 0},   {629, 50, 30, 0, 639, 50, 10, 0},
        {50, 5, 0, -30, 50, 0, 0, -5},     {50, 478, 0, 30, 50, 479, 0, 1},
        {0, 0, -5, -5, 0, 0, 0, 0},        {639, 479, 3, 9, 639, 479, 0, 0},
        {100, 100, 7, -3, 107, 97, 7, -3}, {5, 470, -20, 20, 0, 479, -5, 9},
    };
    startMode(0x12);
    MouseState* mouse = initPointer();
    ASSERT_NE(mouse, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " by " << c.dx << "," << c.dy);
        mouse->x = c.x;
        mouse->y = c.y;
        mouseHostMove(c.dx, c.dy);
        MouseMotion* motion = readMouse(mouse);
        EXPECT_EQ(mouse->x, c.wx);
        EXPECT_EQ(mouse->y, c.wy);
        if (c.rdx == 0 && c.rdy == 0) {
            EXPECT_EQ(motion, nullptr);
        } else {
            // The result points into shell.pointer and is not a fresh allocation, so the caller
            // has nothing to free.
            ASSERT_EQ(motion, &shell.pointer.mouseMotion);
            EXPECT_EQ(motion->dx, c.rdx);
            EXPECT_EQ(motion->dy, c.rdy);
        }
    }
}

TEST_F(PointerTest, ButtonsAreStoredEvenWithoutMotion) {
    startMode(0x12);
    MouseState* mouse = initPointer();
    ASSERT_NE(mouse, nullptr);
    // Only the low two bits are stored: 4 | 1 gives 1. The result stays null even when the buttons
    // change, so a caller must look at mouse->buttons to notice a click.
    const struct {
        uint16_t driver;
        uint8_t stored;
    } cases[] = {{1, 1}, {3, 3}, {2, 2}, {4 | 1, 1}, {0, 0}};
    for (const auto& c : cases) {
        mouseHostButtons(c.driver);
        EXPECT_EQ(readMouse(mouse), nullptr);
        EXPECT_EQ(mouse->buttons, c.stored) << c.driver;
    }
}

TEST_F(PointerTest, CornerPointerShowsOnlyItsHotSpotAndHidesExactly) {
    for (uint8_t mode : ALL_MODES) {
        SCOPED_TRACE(int(mode));
        inputReset();
        startMode(mode);
        paintBackground(0, shell.screen.screenHeight - 1);
        MouseState* mouse = initPointer();
        ASSERT_NE(mouse, nullptr);
        solidShape();
        const std::vector<uint8_t> before = snapshot();
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);

        mouse->x = int16_t(shell.screen.screenWidth - 1);
        mouse->y = int16_t(shell.screen.screenHeight - 1);
        updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW);
        EXPECT_EQ(pixel(shell.screen.screenWidth - 1, shell.screen.screenHeight - 1), 0);
        // The hot spot is the shape's top left pixel, so pixels[0] is the colour it covered.
        // Putting that back by hand must give the whole earlier screen, which shows that the other
        // 95 pixels of the 8 x 12 shape did not wrap round to another row or column.
        putPixel(int16_t(shell.screen.screenWidth - 1), int16_t(shell.screen.screenHeight - 1),
                 shell.pointer.pointerSaveUnder.pixels[0], shell.screen.videoMemory);
        EXPECT_TRUE(snapshot() == before) << "nothing but the hot spot drawn";
        // Draws the hot spot again; otherwise the last check would pass even if PTR_HIDE did
        // nothing.
        putPixel(int16_t(shell.screen.screenWidth - 1), int16_t(shell.screen.screenHeight - 1), 0,
                 shell.screen.videoMemory);

        updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
        EXPECT_TRUE(snapshot() == before);
    }
}

TEST_F(PointerTest, DrawAfterARedrawRestoresWhatIsThere) {
    startMode(0x12);
    paintBackground(0, 479);
    MouseState* mouse = initPointer();
    ASSERT_NE(mouse, nullptr);
    solidShape();
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW); // shown at (160, 100)

    // The protocol: hide, draw, save; the pointer is then invisible.
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    // Covers rows 95 to 104, so it changes only the upper part of the pointer's old place, rows
    // 100 to 111.
    fillRect(150, 95, 30, 10, 9, shell.screen.videoMemory);
    // Takes the new pixels into the save-under. Without this the next PTR_DRAW would put back the
    // old ones at (160, 100).
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    const std::vector<uint8_t> redrawn = snapshot();

    mouseHostMove(100, 50);
    ASSERT_NE(readMouse(mouse), nullptr);
    updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW);
    for (int y = 100; y < 112; ++y) {
        for (int x = 160; x < 168; ++x) {
            EXPECT_EQ(pixel(x, y), pixelIn(&redrawn, x, y)) << x << "," << y;
            EXPECT_EQ(pixel(x + 100, y + 50), 0) << "pointer at the new place";
        }
    }
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    EXPECT_TRUE(snapshot() == redrawn);
}

} // namespace
