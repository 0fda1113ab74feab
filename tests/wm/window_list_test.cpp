// The window list: stacking order, activation, destruction, minimising, cascade positions,
// window menus and what a failed allocation leaves behind.
#include <cstring>

#include "wm_fixture.h"

namespace {

enum class Op {
    Create,         // a resizable, minimisable window at the cascade position
    DestroyActive,  // destroyWindow of the active window
    Activate,       // activateWindow(arg, true)
    MinimizeActive, // minimizeWindow of the active window
    Minimize,       // minimizeWindow of window arg
    Restore,        // restoreWindow(arg)
};

struct Step {
    Op op;       // what to do
    int arg = 0; // window index where the operation takes one
};

struct ListCase {
    const char* name;            // what the sequence shows
    std::vector<Step> steps;     // operations in order
    int16_t active;              // activeWindow afterwards
    std::vector<uint16_t> order; // windowOrder afterwards
};

class WindowListTest : public WmTest {};

TEST_F(WindowListTest, OperationSequencesKeepTheInvariants) {
    const ListCase cases[] = {
        {"destroying the only window", {{Op::Create}, {Op::DestroyActive}}, -1, {}},
        {"minimising the only window", {{Op::Create}, {Op::MinimizeActive}}, -1, {0}},
        {"activation moves a window to the top",
         {{Op::Create}, {Op::Create}, {Op::Create}, {Op::Activate, 0}},
         0,
         {1, 2, 0}},
        {"destroying renumbers the windows above the removed one",
         {{Op::Create}, {Op::Create}, {Op::Create}, {Op::Activate, 1}, {Op::DestroyActive}},
         1,
         {0, 1}},
        {"the next active window passes over minimised ones",
         {{Op::Create}, {Op::Create}, {Op::Create}, {Op::Minimize, 1}, {Op::DestroyActive}},
         0,
         {1, 0}},
        {"minimising keeps the place in the order, restoring brings it up",
         {{Op::Create}, {Op::Create}, {Op::MinimizeActive}, {Op::Restore, 1}},
         1,
         {0, 1}},
        {"all minimised leaves no active window",
         {{Op::Create}, {Op::Create}, {Op::MinimizeActive}, {Op::MinimizeActive}},
         -1,
         {1, 0}},
        {"destroying the last active window of several",
         {{Op::Create}, {Op::Create}, {Op::DestroyActive}, {Op::DestroyActive}},
         -1,
         {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetWindows();
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Op::Create:
                ASSERT_NE(plainWindow(-1, -1), nullptr);
                break;
            case Op::DestroyActive:
                destroyWindow(shell.windows.windowList[shell.windows.activeWindow]);
                break;
            case Op::Activate:
                activateWindow(static_cast<int16_t>(step.arg), true);
                break;
            case Op::MinimizeActive:
                minimizeWindow(shell.windows.windowList[shell.windows.activeWindow]);
                break;
            case Op::Minimize:
                minimizeWindow(shell.windows.windowList[step.arg]);
                break;
            case Op::Restore:
                restoreWindow(static_cast<int16_t>(step.arg));
                break;
            }
            expectListInvariants();
        }
        EXPECT_EQ(shell.windows.activeWindow, c.active);
        ASSERT_EQ(shell.windows.windowCount, c.order.size());
        EXPECT_EQ(std::vector<uint16_t>(shell.windows.windowOrder,
                                        shell.windows.windowOrder + shell.windows.windowCount),
                  c.order);
    }
}

TEST_F(WindowListTest, CascadePositionsRestartAcrossAndDown) {
    struct CascadeCase {
        const char* name;    // what the sizes show
        int16_t width;       // of every window
        int16_t height;      // body height of every window
        std::vector<int> xs; // x of the windows in creation order
        std::vector<int> ys; // y of the windows in creation order
    };
    // Mode 0x12: 640 x 480, title bars 10 high.
    const CascadeCase cases[] = {
        {"ordinary steps", 100, 100, {40, 50, 60, 70}, {40, 50, 60, 70}},
        {"across restarts at 40 once the next would not fit",
         560,
         100,
         {40, 50, 60, 70, 80, 40},
         {40, 50, 60, 70, 80, 90}},
        {"down restarts at 0",
         100,
         380,
         {40, 50, 60, 70, 80, 90, 100},
         {40, 50, 60, 70, 80, 90, 0}},
        {"a window wider than the screen stays at the left edge and never restarts",
         700,
         100,
         {0, 0, 0, 0, 0, 0, 0},
         {40, 50, 60, 70, 80, 90, 100}},
    };
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetWindows();
        for (size_t i = 0; i < c.xs.size(); i++) {
            Window* window = createWindow(-1, -1, c.width, c.height, "W", 0, 0, nullptr, nullptr);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->x, c.xs[i]) << "window " << i;
            EXPECT_EQ(window->y, c.ys[i]) << "window " << i;
        }
    }
    // Other negative positions do not advance the cascade; the window comes onto the screen,
    // where its title bar can be reached.
    resetWindows();
    Window* window = createWindow(-5, -2, 100, 100, "W", 0, 0, nullptr, nullptr);
    EXPECT_EQ(window->x, 0);
    EXPECT_EQ(window->y, 0);
    EXPECT_EQ(shell.windows.cascadeX, 40);
    EXPECT_EQ(shell.windows.cascadeY, 40);
}

TEST_F(WindowListTest, AWindowThatWouldLeaveTheScreenComesBackOntoIt) {
    struct PlaceCase {
        const char* name;   // what the case shows
        uint8_t mode;       // video mode
        int16_t x, y, w, h; // createWindow arguments (h: body height)
        uint8_t resizable;  // createWindow argument
        int16_t toX, toY;   // place afterwards
        int16_t toW, toH;   // size afterwards
    };
    const PlaceCase cases[] = {
        {"fits: kept as given", 0x12, 40, 40, 300, 100, 0, 40, 40, 300, 100},
        {"past the bottom: moved up", 0x12, 40, 480, 300, 100, 0, 40, 370, 300, 100},
        {"the Run dialog on 320 x 200", 0x13, 40, 40, 300, 100, 0, 20, 40, 300, 100},
        {"the control panel on 640 x 200", 0x06, 40, 140, 250, 70, 0, 40, 120, 250, 70},
        {"wider than the screen: at the left edge", 0x13, 40, 40, 400, 50, 0, 0, 40, 400, 50},
        {"resizable and too big: shrinks", 0x06, 10, 10, 700, 300, 1, 0, 0, 640, 190},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetWindows();
        useMode(c.mode);
        Window* window = createWindow(c.x, c.y, c.w, c.h, "W", c.resizable, 0, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->x, c.toX);
        EXPECT_EQ(window->y, c.toY);
        EXPECT_EQ(window->width, c.toW);
        EXPECT_EQ(window->height, c.toH);
    }
}

TEST_F(WindowListTest, MenuItemsFollowTheFlags) {
    struct MenuCase {
        uint8_t resizable;              // createWindow argument
        uint8_t minimizable;            // createWindow argument
        uint8_t flags;                  // flags afterwards
        std::vector<std::string> items; // the window menu
    };
    const MenuCase cases[] = {
        {0, 0, 0, {"Move window", "Close window"}},
        {0, 1, WF_MINIMIZABLE, {"Move window", "Close window", "Minimize"}},
        {1, 0, WF_RESIZABLE, {"Move window", "Close window", "(Un)maximize", "Resize"}},
        {1,
         1,
         WF_RESIZABLE | WF_MINIMIZABLE,
         {"Move window", "Close window", "(Un)maximize", "Resize", "Minimize"}},
    };
    for (const MenuCase& c : cases) {
        Window* window = plainWindow(10, 10, c.resizable, c.minimizable);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->flags, c.flags);
        ASSERT_EQ(window->menuItemCount, c.items.size());
        for (size_t i = 0; i < c.items.size(); i++) {
            EXPECT_EQ(window->menuItems[i], c.items[i]);
        }
    }
}

TEST_F(WindowListTest, CreateCopiesTitleAndReadsTheIcon) {
    std::string bitmap(100, '\0');
    bitmap[0] = '\x81';
    bitmap[99] = '\x7e';
    writeFile("ICONS/WIN.ICO", bitmap + "trailing bytes are ignored");
    char title[] = "Editor";
    Window* window = createWindow(5, 6, 120, 80, title, 1, 1, "ICONS/WIN.ICO", nullptr);
    ASSERT_NE(window, nullptr);
    title[0] = 'X';
    EXPECT_STREQ(window->title, "Editor");
    ASSERT_NE(window->icon, nullptr);
    EXPECT_EQ(memcmp(window->icon, bitmap.data(), 100), 0);
    EXPECT_EQ(window->modeless, 1);
    EXPECT_EQ(shell.windows.activeWindow, 0);

    // A missing icon file is no failure.
    Window* plain = createWindow(5, 6, 120, 80, "Plain", 0, 0, "ICONS/NONE.ICO", nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->icon, nullptr);
    EXPECT_EQ(messageBoxRecordCount(), 0);
}

TEST_F(WindowListTest, EveryFailedAllocationLeavesTheListAsItWas) {
    writeFile("ICONS/WIN.ICO", std::string(100, '\1'));
    ASSERT_NE(plainWindow(10, 10), nullptr);
    // Record, icon, title, menu, windowList, windowOrder.
    for (uint32_t failing = 1; failing <= 6; failing++) {
        SCOPED_TRACE(failing);
        resetMessageBoxes();
        machineKeyPress(13); // answers the out-of-memory box once it waits for a key
        Window* only = shell.windows.windowList[0];
        uint16_t first = shell.windows.windowOrder[0];
        uint32_t bytes = heapBytesInUse();
        heapFailNth(failing);
        EXPECT_EQ(createWindow(20, 20, 100, 100, "A title longer than the list entries", 1, 1,
                               "ICONS/WIN.ICO", nullptr),
                  nullptr);
        heapFailNth(0);
        EXPECT_EQ(shell.windows.windowCount, 1);
        EXPECT_EQ(shell.windows.activeWindow, 0);
        EXPECT_EQ(shell.windows.windowList[0], only);
        EXPECT_EQ(shell.windows.windowOrder[0], first);
        // Nothing of the window is kept; the box itself may leave both list arrays one
        // entry longer.
        EXPECT_LE(heapBytesInUse(), bytes + sizeof(Window*) + sizeof(uint16_t));
        ASSERT_EQ(messageBoxRecordCount(), 1);
        EXPECT_STREQ(messageBoxRecord(0)->text, "Not enough memory.");
    }
}

TEST_F(WindowListTest, MaximiseKeepsTheNormalGeometry) {
    Window* window = createWindow(30, 40, 200, 100, "M", 1, 1, nullptr, nullptr);
    maximizeWindow(window);
    EXPECT_EQ(window->flags & WF_MAXIMIZED, WF_MAXIMIZED);
    EXPECT_EQ(window->x, 0);
    EXPECT_EQ(window->y, 0);
    EXPECT_EQ(window->width, 640);
    EXPECT_EQ(window->height, 470);
    unmaximizeWindow(window);
    EXPECT_EQ(window->flags & WF_MAXIMIZED, 0);
    EXPECT_EQ(window->x, 30);
    EXPECT_EQ(window->y, 40);
    EXPECT_EQ(window->width, 200);
    EXPECT_EQ(window->height, 100);
}

TEST_F(WindowListTest, ActivationSetsTheDragAreaToTheTitleBar) {
    DragRect area{};
    shell.pointer.dragArea = &area;
    plainWindow(30, 40);
    plainWindow(100, 120);
    activateWindow(0, false);
    EXPECT_EQ(area.x1, 30);
    EXPECT_EQ(area.y1, 40);
    EXPECT_EQ(area.x2, 230);
    EXPECT_EQ(area.y2, 50);
}

TEST_F(WindowListTest, ActivationRedrawsOnlyTheTitleBarOfTheWindowBelow) {
    // Window 0 at (10, 10), window 1 over part of it at (100, 50); both 200 x 100.
    plainWindow(10, 10);
    plainWindow(100, 50);
    ASSERT_EQ(pixel(250, 52), shell.look.activeTitleColor);
    ASSERT_EQ(pixel(20, 12), shell.look.inactiveTitleColor);
    // Marks in window 1's body and on the desktop must survive the activation of window 0.
    putPixel(280, 140, 5, shell.screen.videoMemory);
    putPixel(400, 400, 5, shell.screen.videoMemory);
    activateWindow(0, true);
    EXPECT_EQ(pixel(250, 52), shell.look.inactiveTitleColor);
    EXPECT_EQ(pixel(280, 140), 5);
    EXPECT_EQ(pixel(400, 400), 5);
    EXPECT_EQ(pixel(20, 12), shell.look.activeTitleColor);
    EXPECT_EQ(pixel(150, 70), shell.look.windowColor); // window 0's body now covers window 1
}

TEST_F(WindowListTest, ActivatingTheOnlyWindowDrawsNothingElse) {
    plainWindow(10, 10);
    putPixel(400, 400, 5, shell.screen.videoMemory);
    activateWindow(0, true);
    EXPECT_EQ(pixel(400, 400), 5);
    EXPECT_EQ(pixel(20, 12), shell.look.activeTitleColor);
}

} // namespace
