// The window menu from the keyboard, and moving or resizing a window with the arrow keys.
#include "wm_fixture.h"

namespace {

class WindowMenuTest : public WmTest {};

TEST_F(WindowMenuTest, KeysChooseItemsWithoutWrapping) {
    struct MenuCase {
        const char* name;      // what the keys show
        uint8_t resizable;     // window flags
        uint8_t minimizable;   // window flags
        std::vector<Key> keys; // typed while the menu runs
        int16_t result;        // runWindowMenu
    };
    const MenuCase cases[] = {
        {"Enter at once chooses Move window", 1, 1, {{13, 0}}, MENU_MOVE},
        {"Up on the first item stays", 1, 1, {{0, SCAN_UP}, {13, 0}}, MENU_MOVE},
        {"Down on the last item stays",
         0,
         0,
         {{0, SCAN_DOWN}, {0, SCAN_DOWN}, {0, SCAN_DOWN}, {13, 0}},
         MENU_CLOSE},
        {"Down and Up", 1, 1, {{0, SCAN_DOWN}, {0, SCAN_DOWN}, {0, SCAN_UP}, {13, 0}}, MENU_CLOSE},
        {"Minimize is the third item without resizing",
         0,
         1,
         {{0, SCAN_DOWN}, {0, SCAN_DOWN}, {13, 0}},
         MENU_MAXIMIZE},
        {"Minimize is the fifth item with resizing",
         1,
         1,
         {{0, SCAN_DOWN}, {0, SCAN_DOWN}, {0, SCAN_DOWN}, {0, SCAN_DOWN}, {13, 0}},
         MENU_MINIMIZE},
        {"Esc", 1, 1, {{0, SCAN_DOWN}, {27, 0}}, MENU_ESCAPED},
        {"other keys only redraw", 1, 1, {{'a', 0}, {0, 59}, {13, 0}}, MENU_MOVE},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetWindows();
        Window* window = plainWindow(10, 10, c.resizable, c.minimizable);
        pressKeys(c.keys);
        EXPECT_EQ(runWindowMenu(window, nullptr), c.result);
        EXPECT_TRUE(machineKeyQueueEmpty());
    }
}

TEST_F(WindowMenuTest, MenuDropsBelowTheTitleBarWithTheItemSelected) {
    Window* window = plainWindow(10, 10);
    drawWindowMenu(window, 1);
    // Items are 10 rows each from the top of the body (y 20), 100 pixels wide.
    EXPECT_EQ(pixel(105, 21), shell.look.menuColor);
    EXPECT_EQ(pixel(105, 31), shell.look.menuSelectedColor);
    EXPECT_EQ(pixel(105, 28), shell.look.menuLineColor);
    EXPECT_EQ(pixel(105, 41), shell.look.menuColor);
    EXPECT_EQ(pixel(150, 21), shell.look.windowColor); // the menu ends at x 110
}

TEST_F(WindowMenuTest, AMenuThatWouldLeaveTheScreenOpensAboveTheTitleBar) {
    // Five items of 10 rows: below the title bar at y 470 they would end at 520.
    Window* window = plainWindow(10, 10);
    window->y =
        static_cast<int16_t>(shell.screen.screenHeight - 20); // moved there, half off the screen
    drawWindowMenu(window, 1);
    EXPECT_EQ(pixel(105, 411), shell.look.menuColor);
    EXPECT_EQ(pixel(105, 421), shell.look.menuSelectedColor);
    EXPECT_EQ(pixel(105, 451),
              shell.look.menuColor); // the last item ends where the title bar begins
}

TEST_F(WindowMenuTest, KeyboardMoveAppliesEveryStep) {
    struct MoveCase {
        const char* name;      // what the keys show
        std::vector<Key> keys; // typed during the move
        int16_t x;             // window x afterwards (starts at 100)
        int16_t y;             // window y afterwards (starts at 50)
    };
    const MoveCase cases[] = {
        {"five times Right, Esc keeps it",
         {{0, SCAN_RIGHT},
          {0, SCAN_RIGHT},
          {0, SCAN_RIGHT},
          {0, SCAN_RIGHT},
          {0, SCAN_RIGHT},
          {27, 0}},
         105,
         50},
        {"Left and Up, Enter", {{0, SCAN_LEFT}, {0, SCAN_UP}, {0, SCAN_UP}, {13, 0}}, 99, 48},
        {"other keys move nothing", {{'x', 0}, {0, 59}, {0, SCAN_DOWN}, {13, 0}}, 100, 51},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetWindows();
        DragRect area{};
        shell.pointer.dragArea = &area;
        Window* window = plainWindow(100, 50);
        pressKeys(c.keys);
        keyboardMoveWindow(window);
        EXPECT_EQ(window->x, c.x);
        EXPECT_EQ(window->y, c.y);
        EXPECT_EQ(window->width, 200);
        EXPECT_EQ(window->height, 100);
        EXPECT_EQ(window->flags & (WF_OUTLINED | WF_RESIZED), 0);
        EXPECT_EQ(area.x1, c.x);
        EXPECT_EQ(area.y1, c.y);
        EXPECT_EQ(area.x2, c.x + 200);
        EXPECT_EQ(area.y2, c.y + 10);
        EXPECT_TRUE(machineKeyQueueEmpty());
        // The window is drawn again at its new place.
        EXPECT_EQ(pixel(c.x + 150, c.y + 2), shell.look.activeTitleColor);
        shell.pointer.dragArea = nullptr;
    }
}

TEST_F(WindowMenuTest, KeyboardResizeKeepsTheCornerAndStopsAtZero) {
    struct ResizeCase {
        const char* name;      // what the keys show
        int16_t width;         // before
        int16_t height;        // body height before
        std::vector<Key> keys; // typed during the resize
        int16_t newWidth;      // afterwards
        int16_t newHeight;     // afterwards
    };
    const ResizeCase cases[] = {
        {"no arrow at all", 200, 100, {{13, 0}}, 200, 100},
        {"wider and lower",
         200,
         100,
         {{0, SCAN_RIGHT}, {0, SCAN_DOWN}, {0, SCAN_DOWN}, {27, 0}},
         201,
         102},
        {"never below zero",
         1,
         1,
         {{0, SCAN_LEFT}, {0, SCAN_LEFT}, {0, SCAN_UP}, {0, SCAN_UP}, {13, 0}},
         0,
         0},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetWindows();
        DragRect area{};
        shell.pointer.dragArea = &area;
        Window* window = createWindow(100, 50, c.width, c.height, "R", 1, 1, nullptr, nullptr);
        pressKeys(c.keys);
        keyboardResizeWindow(window);
        EXPECT_EQ(window->x, 100);
        EXPECT_EQ(window->y, 50);
        EXPECT_EQ(window->width, c.newWidth);
        EXPECT_EQ(window->height, c.newHeight);
        EXPECT_EQ(area.x2, 100 + c.newWidth);
        EXPECT_EQ(window->flags & WF_RESIZED, WF_RESIZED);
        EXPECT_EQ(window->flags & WF_OUTLINED, 0);
        shell.pointer.dragArea = nullptr;
    }
}

} // namespace
