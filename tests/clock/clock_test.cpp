// The clock: the date-and-time text, the window, updates once per second, failures.
#include <cstring>

#include "apps/clock.h"
#include "pc/heap.h"
#include "widgets/widget.h"
#include "wm/wm_fixture.h"

namespace {

class ClockTest : public WmTest {
  protected:
    void SetUp() override {
        WmTest::SetUp();
        ASSERT_TRUE(machineSetFixedClock("2026-12-21T09:05:07"));
    }
    static const char* labelText(const Window* window) { return window->widgets[0]->text; }
};

TEST_F(ClockTest, TextShowsWeekdayDateAndTime) {
    struct TextCase {
        const char* clock; // time of day set
        const char* text;  // formatDateTime
    };
    const TextCase cases[] = {
        {"2026-12-21T09:05:07", "mon 21. 12. 2026 - 9:05:07"},
        {"2026-12-20T23:59:59", "sun 20. 12. 2026 - 23:59:59"},
        {"2000-01-01T00:00:00", "sat 1. 1. 2000 - 0:00:00"},
        {"2099-06-05T12:30:00", "fri 5. 6. 2099 - 12:30:00"},
    };
    for (const TextCase& c : cases) {
        ASSERT_TRUE(machineSetFixedClock(c.clock));
        EXPECT_STREQ(formatDateTime(), c.text);
    }
}

TEST_F(ClockTest, WindowSitsInTheBottomRightCorner) {
    useMode(6); // 640 x 200 with the 8-pixel font
    Window* clock = createClockWindow();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->x, 490);
    EXPECT_EQ(clock->y, 180);
    EXPECT_EQ(clock->width, 150);
    EXPECT_EQ(clock->height, 10);
    EXPECT_STREQ(clock->title, "Clock");
    EXPECT_EQ(clock->flags, WF_MINIMIZABLE);
    EXPECT_EQ(clock->handler, clockHandler);
    EXPECT_EQ(shell.windows.windowList[shell.windows.activeWindow], clock);
    ASSERT_EQ(clock->widgetCount, 1);
    EXPECT_EQ(clock->widgets[0]->x, 5);
    EXPECT_EQ(clock->widgets[0]->y, 1);
    EXPECT_EQ(clock->hitRectCount, 0);
    EXPECT_STREQ(labelText(clock), "mon 21. 12. 2026 - 9:05:07");
}

TEST_F(ClockTest, BodyIsRedrawnOnlyWhenTheSecondChanges) {
    Window* clock = createClockWindow();
    ASSERT_NE(clock, nullptr);
    clockHandler(clock, noEvent(), nullptr, nullptr); // the first call always shows the time
    // The body is rows 470 to 479 of 480; no font is loaded, so it is plain shell.look.windowColor.
    putPixel(600, 475, 1, shell.screen.videoMemory);
    putPixel(600, 476, 0, shell.screen.videoMemory);
    machineAdvanceClock(999999);
    EXPECT_EQ(clockHandler(clock, noEvent(), nullptr, nullptr), noEvent());
    EXPECT_EQ(pixel(600, 475), 1);
    EXPECT_EQ(pixel(600, 476), 0);
    machineAdvanceClock(1);
    clockHandler(clock, noEvent(), nullptr, nullptr);
    EXPECT_STREQ(labelText(clock), "mon 21. 12. 2026 - 9:05:08");
    EXPECT_EQ(pixel(600, 475), shell.look.windowColor);
    EXPECT_EQ(pixel(600, 476), shell.look.windowColor);
}

TEST_F(ClockTest, KeysWorkOnTheDesktopIcons) {
    initDesktop();
    Window* clock = createClockWindow();
    ASSERT_NE(clock, nullptr);
    int16_t key = 13;
    EXPECT_EQ(clockHandler(clock, noEvent(), nullptr, &key), eventOf(WindowEventKind::OPEN_ICON));
    key = 'x';
    EXPECT_EQ(clockHandler(clock, hitEvent(5), nullptr, &key), hitEvent(5));
    EXPECT_EQ(key, 'x');
    machineKeyPress(SCAN_RIGHT); // the scan code after the 0 the loop read
    key = 0;
    clockHandler(clock, noEvent(), nullptr, &key);
    EXPECT_EQ(key, -1);
    EXPECT_EQ(shell.desktop.selectedIcon, 1);
    machineKeyPress(160); // Alt+Down moves, then selects
    key = 0;
    clockHandler(clock, noEvent(), nullptr, &key);
    EXPECT_EQ(shell.desktop.builtinIcons[1].y, 30);
}

TEST_F(ClockTest, ClockIconOpensFurtherClocksAtTheSamePlace) {
    initDesktop();
    ASSERT_NE(createClockWindow(), nullptr);
    shell.desktop.selectedIcon = 3;
    openSelectedIcon(nullptr);
    openSelectedIcon(nullptr);
    ASSERT_EQ(shell.windows.windowCount, 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(shell.windows.windowList[i]->x, 490);
        EXPECT_EQ(shell.windows.windowList[i]->y, 460);
        EXPECT_STREQ(labelText(shell.windows.windowList[i]), "mon 21. 12. 2026 - 9:05:07");
    }
    EXPECT_EQ(shell.windows.activeWindow, 2);
}

TEST_F(ClockTest, SharedTextSurvivesAClosedClock) {
    Window* first = createClockWindow();
    Window* second = createClockWindow();
    ASSERT_NE(second, nullptr);
    clockHandler(first, noEvent(), nullptr, nullptr);
    char* shared = formatDateTime();
    destroyWindow(second);
    machineAdvanceClock(1000000);
    clockHandler(first, noEvent(), nullptr, nullptr);
    EXPECT_STREQ(shared, "mon 21. 12. 2026 - 9:05:08");
    EXPECT_STREQ(labelText(first), "mon 21. 12. 2026 - 9:05:08");
}

TEST_F(ClockTest, FailedAllocationLeavesNoHalfMadeClock) {
    // Window record, icon buffer, title, menu, two list arrays, then the label, its slot,
    // appData and the label's text.
    for (uint32_t failing = 1; failing <= 10; failing++) {
        SCOPED_TRACE(failing);
        resetWindows();
        resetMessageBoxes();
        machineKeyPress(13); // answers an out-of-memory box that waits for a key
        machineKeyPress(13);
        heapFailNth(failing);
        Window* clock = createClockWindow();
        heapFailNth(0);
        while (dosKeyWaiting()) {
            dosReadKey();
        }
        if (clock != nullptr) {
            continue; // the failing allocation was not one the clock needed
        }
        EXPECT_EQ(shell.windows.windowCount, 0);
        EXPECT_EQ(shell.windows.activeWindow, -1);
        EXPECT_GE(messageBoxRecordCount(), 1);
        EXPECT_STREQ(messageBoxRecord(0)->text, "Not enough memory.");
    }
}

} // namespace

namespace {

TEST_F(ClockTest, ThePointerStaysVisibleWhileTheClockTicks) {
    // A solid 8 x 12 pointer shape in colour 0.
    shell.pointer.pointerShape = static_cast<PointerShape*>(farCalloc(1, sizeof(PointerShape)));
    for (uint8_t& row : shell.pointer.pointerShape->rows) {
        row = 0xff;
    }
    struct PointerCase {
        const char* name; // where the pointer is
        int16_t x;        // pointer position
        int16_t y;
        uint8_t after; // pixel at the pointer's hot spot after the update
    };
    // The clock's body is x 490..639, y 470..479 in mode 0x12.
    const PointerCase cases[] = {
        {"far away", 100, 100, 0},
        {"on the body: drawn again over the new time", 600, 472, 0},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetWindows();
        clearScreen(shell.look.desktopColor);
        Window* clock = createClockWindow();
        ASSERT_NE(clock, nullptr);
        MouseState mouse{c.x, c.y, 0};
        updatePointer(&mouse, shell.screen.videoMemory, PTR_SAVE);
        updatePointer(&mouse, shell.screen.videoMemory, PTR_DRAW);
        ASSERT_EQ(pixel(c.x, c.y), 0);
        machineAdvanceClock(1000000);
        clockHandler(clock, noEvent(), &mouse, nullptr);
        EXPECT_EQ(pixel(c.x, c.y), c.after);
        // Hiding it now gives back exactly what is under it.
        updatePointer(&mouse, shell.screen.videoMemory, PTR_HIDE);
        EXPECT_EQ(pixel(c.x, c.y), c.x == 100 ? shell.look.desktopColor : shell.look.windowColor);
    }
}

} // namespace
