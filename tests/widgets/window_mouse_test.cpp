// Mouse presses on windows, widgets, the desktop and the minimised strip.
#include <cstring>

#include "desktop/desktop.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "pc/heap.h"
#include "widget_fixture.h"
#include "widgets/widget.h"
#include "wm/window.h"
#include "wm/window_mouse.h"

namespace {

class WindowMouseTest : public WidgetTest {
  protected:
    // A press at (x, y) followed by `then`, handled as the main loop does it.
    WindowEvent pressAt(int16_t x, int16_t y, const std::vector<InputStep>& then) {
        placePointer(x, y, false);
        feed({moveTo(x, y), down()});
        feed(then);
        Window* active = shell.windows.activeWindow >= 0
                             ? shell.windows.windowList[shell.windows.activeWindow]
                             : nullptr;
        const WindowEvent result = handleWindowMouse(mouse, active);
        EXPECT_TRUE(inputConsumed());
        return result;
    }
};

// A resizable, minimisable window at (100, 100), 200 wide, body 100 high: title bar rows 100
// to 109, body 110 to 209, frame one pixel outside.
TEST_F(WindowMouseTest, PressesAreClassifiedInOrder) {
    struct Case {
        const char* name;
        uint8_t flags;
        int16_t x, y;
        WindowEvent code;
    } cases[] = {
        {"grip", WF_RESIZABLE, 300, 210, eventOf(WindowEventKind::RESIZE_GRIP)},
        {"grip corner", WF_RESIZABLE, 301, 211, eventOf(WindowEventKind::RESIZE_GRIP)},
        {"grip needs resizable", 0, 300, 210, noEvent()},
        {"maximise", WF_RESIZABLE, 295, 104, eventOf(WindowEventKind::MAXIMIZE)},
        {"maximise frame", WF_RESIZABLE, 291, 101, eventOf(WindowEventKind::MAXIMIZE)},
        {"minimise", WF_MINIMIZABLE, 285, 104, eventOf(WindowEventKind::MINIMIZE)},
        {"no minimise button", 0, 285, 104, eventOf(WindowEventKind::TITLE_BAR)},
        {"menu button", 0, 104, 104, eventOf(WindowEventKind::MENU_BUTTON)},
        {"title bar", 0, 200, 104, eventOf(WindowEventKind::TITLE_BAR)},
        {"maximised title bar", WF_RESIZABLE | WF_MAXIMIZED, 200, 104, noEvent()},
        {"body", 0, 200, 150, noEvent()},
    };
    for (const Case& c : cases) {
        clearWindows();
        Window* window = addWindow(100, 100, 200, 100, c.flags);
        placePointer(c.x, c.y, true);
        EXPECT_EQ(hitTestWindows(mouse, window), c.code) << c.name;
    }
}

TEST_F(WindowMouseTest, AMaximisedWindowsGripIsTheScreensLastPixel) {
    Window* window = addWindow(0, 0, 640, 470, WF_RESIZABLE | WF_MAXIMIZED);
    placePointer(639, 479, true);
    EXPECT_EQ(hitTestWindows(mouse, window), eventOf(WindowEventKind::RESIZE_GRIP));
    placePointer(638, 478, true);
    EXPECT_EQ(hitTestWindows(mouse, window), noEvent());
    // Its buttons still work; its title bar does not drag it.
    EXPECT_EQ(pressAt(635, 4, {up()}), eventOf(WindowEventKind::MAXIMIZE));
    EXPECT_EQ(pressAt(300, 4, {}), noEvent()); // nothing happens, not even a wait for release
    EXPECT_EQ(window->x, 0);
}

TEST_F(WindowMouseTest, ATitleButtonCountsOnlyWhenReleasedOnIt) {
    Window* window = addWindow(100, 100, 200, 100, WF_RESIZABLE);
    drawWindow(window, true, WD_ALL);
    EXPECT_EQ(pressAt(295, 104, {moveBy(1, 0), up()}), eventOf(WindowEventKind::MAXIMIZE));
    EXPECT_EQ(pressAt(295, 104, {moveTo(200, 150), up()}), noEvent());
    // Drawn raised again: light edge at the top left of the button's frame.
    EXPECT_EQ(pixel(291, 101), LIGHT);
    EXPECT_EQ(pixel(298, 108), DARK);
}

TEST_F(WindowMouseTest, TheInsideTestIsStrict) {
    addWindow(50, 50, 400, 300);                 // index 0, below
    Window* top = addWindow(100, 100, 200, 100); // index 1, active
    placePointer(150, 150, true);
    EXPECT_EQ(hitTestWindows(mouse, top), noEvent());
    placePointer(100, 150, true); // the active window's leftmost column
    feed({up()});                 // activating waits for the release
    EXPECT_EQ(hitTestWindows(mouse, top), eventOf(WindowEventKind::ACTIVATED));
    EXPECT_EQ(shell.windows.activeWindow, 0);
    EXPECT_EQ(shell.windows.windowOrder[1], 0);
}

TEST_F(WindowMouseTest, AModalWindowKeepsPressesOutsideIt) {
    addWindow(50, 50, 400, 300);
    Window* box = addWindow(100, 100, 100, 50);
    box->modeless = 0;
    placePointer(400, 300, true);
    EXPECT_EQ(hitTestWindows(mouse, box), noEvent());
    EXPECT_EQ(shell.windows.activeWindow, 1);
}

TEST_F(WindowMouseTest, TheFirstClickOnAnInactiveWindowOnlyActivatesIt) {
    Window* left = addWindow(10, 10, 200, 100);
    ASSERT_NE(newButton(left, 10, 10, 50, 10, "OK", TEXT), nullptr);
    addWindow(300, 10, 200, 100);
    // The button at screen (20, 30): the first click brings its window up.
    EXPECT_EQ(pressAt(30, 34, {up()}), eventOf(WindowEventKind::ACTIVATED));
    EXPECT_EQ(shell.windows.activeWindow, 0);
    EXPECT_EQ(pressAt(30, 34, {up()}), hitEvent(0));
    releaseWindowWidgets(left);
}

TEST_F(WindowMouseTest, ReleasingOverAnEarlierButtonChoosesIt) {
    Window* window = addWindow(100, 100, 300, 100);
    newButton(window, 10, 10, 50, 10, "A", TEXT);  // rectangle 0: screen (110, 120)
    newButton(window, 100, 10, 50, 10, "B", TEXT); // rectangle 1: screen (200, 120)
    EXPECT_EQ(pressAt(210, 124, {moveTo(120, 124), up()}), hitEvent(0));
    EXPECT_EQ(pressAt(120, 124, {moveTo(210, 124), up()}), noEvent());
    EXPECT_EQ(pressAt(120, 124, {moveBy(3, 0), up()}), hitEvent(0));
    // The button is drawn raised once released.
    EXPECT_EQ(pixel(109, 119), LIGHT);
    releaseWindowWidgets(window);
}

TEST_F(WindowMouseTest, ListRowsAreSelectedAndClickedAgain) {
    Window* window = addWindow(100, 100, 300, 200);
    Widget* list = newList(window, 10, 10, 200, 100, nullptr, 20); // rows from screen y 120
    list->topRow = 3;
    EXPECT_EQ(pressAt(150, 135, {up()}), hitEvent(0)); // second visible row: row 4
    EXPECT_EQ(list->selected, 4);
    EXPECT_EQ(list->linkIndex, -1);
    EXPECT_EQ(pressAt(150, 131, {up()}), hitEvent(0));
    EXPECT_EQ(list->selected, 4);
    EXPECT_EQ(list->linkIndex, 4);
    EXPECT_EQ(pressAt(150, 122, {up()}), hitEvent(0));
    EXPECT_EQ(list->selected, 3);
    EXPECT_EQ(list->linkIndex, 4); // a new selection clears nothing else
    list->flags = 0;               // a list that does not select
    EXPECT_EQ(pressAt(150, 150, {up()}), hitEvent(0));
    EXPECT_EQ(list->selected, 3);
    releaseWindowWidgets(window);
}

// A vertical bar at body (10, 10), track 100: screen y from A = 120 to E = 246; arrows
// 120..131 and 234..245; the thumb 12 long at A + 13 + q.
TEST_F(WindowMouseTest, ScrollBarRegions) {
    struct Case {
        const char* name;
        uint16_t maximum, position;
        int16_t y;
        uint16_t after;
    } cases[] = {
        {"up arrow", 10, 5, 125, 4},
        {"up arrow at 0", 10, 0, 125, 0},
        {"page back", 10, 5, 140, 0},          // q = 44: thumb 177..188
        {"page back partly", 30, 25, 140, 15}, // page = 100 / 10
        {"page forward", 10, 5, 200, 10},
        {"page forward partly", 30, 5, 200, 15},
        {"down arrow", 10, 5, 240, 6},
        {"down arrow at the end", 10, 10, 240, 10},
        {"no range: page", 0, 0, 140, 0},
        {"no range: thumb place", 0, 0, 134, 0},
        {"no range: down arrow", 0, 0, 240, 0},
    };
    for (const Case& c : cases) {
        clearWindows();
        Window* window = addWindow(100, 100, 300, 200);
        uint16_t linked = 999;
        Widget* bar = newScrollBar(window, 10, 10, 0, 100, c.maximum, -1, &linked);
        bar->position = c.position;
        EXPECT_EQ(pressAt(115, c.y, {up()}), hitEvent(0)) << c.name;
        EXPECT_EQ(bar->position, c.after) << c.name;
        EXPECT_EQ(linked, c.after) << c.name;
        releaseWindowWidgets(window);
    }
}

// The bar of ScrollBarRegions: the thumb's offset q runs over 88 pixels of track and the
// position is q's share of the range, so the thumb stays under the pointer and the track's end
// is the range's end, for a range shorter or longer than the track.
TEST_F(WindowMouseTest, TheThumbStaysUnderThePointerAcrossTheWholeRange) {
    struct Case {
        const char* name;
        uint16_t maximum, position; // before the drag
        std::vector<int16_t> moves; // pointer movements down the bar
        uint16_t after;
    } cases[] = {
        {"short range, within", 10, 5, {3, 5, -2, 1}, 6}, // q 44 + 7 = 51: 5.8
        {"short range, past the end", 10, 5, {60}, 10},
        {"long range, to the end", 1000, 0, {88}, 1000}, // not one position per pixel
        {"long range, a quarter on", 1000, 500, {22}, 750},
        {"long range, above the track and back", 1000, 500, {-200, 10}, 0},
        {"long range, below the end and part way back", 1000, 500, {100, -22}, 1000},
        {"long range, below the end and back onto the track", 1000, 500, {100, -78}, 750},
    };
    for (const Case& c : cases) {
        clearWindows();
        Window* window = addWindow(100, 100, 300, 200);
        char* rows[1] = {nullptr};
        newList(window, 40, 10, 100, 100, rows, 1);
        uint16_t linked = 0;
        Widget* bar = newScrollBar(window, 10, 10, 0, 100, c.maximum, 0, &linked);
        bar->position = c.position;
        const int16_t thumbY = static_cast<int16_t>(133 + c.position * 88 / c.maximum + 3);
        std::vector<InputStep> steps;
        for (int16_t move : c.moves)
            steps.push_back(moveBy(0, move));
        steps.push_back(up());
        pressAt(115, thumbY, steps);
        EXPECT_EQ(bar->position, c.after) << c.name;
        EXPECT_EQ(linked, c.after) << c.name;
        releaseWindowWidgets(window);
    }
}

TEST_F(WindowMouseTest, DraggingMovesTheWindowAndItsDragArea) {
    Window* window = addWindow(100, 100, 200, 100);
    EXPECT_EQ(pressAt(200, 104, {moveBy(2, 2), moveBy(30, 40), moveBy(-5, 0), up()}),
              eventOf(WindowEventKind::REDRAW));
    EXPECT_EQ(window->x, 125);
    EXPECT_EQ(window->y, 140);
    EXPECT_EQ(shell.pointer.dragArea->x1, 125);
    EXPECT_EQ(shell.pointer.dragArea->y1, 140);
    EXPECT_EQ(shell.pointer.dragArea->x2, 325);
    EXPECT_EQ(shell.pointer.dragArea->y2, 150);
    EXPECT_EQ(window->flags & WF_OUTLINED, 0);
    // A release before any movement drags nothing.
    EXPECT_EQ(pressAt(200, 144, {up()}), eventOf(WindowEventKind::REDRAW));
    EXPECT_EQ(window->x, 125);
}

TEST_F(WindowMouseTest, ResizingStopsAt120InEachDimension) {
    Window* window = addWindow(100, 100, 200, 200, WF_RESIZABLE);
    // The grip at (300, 310).
    const WindowEvent result =
        pressAt(300, 310, {moveBy(1, 1), moveBy(-150, -30), moveBy(10, -100), up()});
    EXPECT_EQ(result, eventOf(WindowEventKind::REDRAW));
    EXPECT_EQ(window->width, 130);  // 200 - 150 stops at 120, then + 10
    EXPECT_EQ(window->height, 120); // 200 - 30 = 170, - 100 stops at 120
    EXPECT_EQ(window->x, 100);
    EXPECT_EQ(window->y, 100);
    EXPECT_EQ(shell.pointer.dragArea->x2, 230);
    EXPECT_NE(window->flags & WF_RESIZED, 0);
    EXPECT_EQ(window->flags & WF_OUTLINED, 0);
}

class DesktopPressTest : public WindowMouseTest {
  protected:
    void SetUp() override {
        WindowMouseTest::SetUp();
        shell.desktop.builtinIcons = static_cast<BuiltinIcon*>(farCalloc(8, sizeof(BuiltinIcon)));
        for (uint16_t i = 0; i < 2; i++) {
            shell.desktop.builtinIcons[i] = BuiltinIcon{};
            shell.desktop.builtinIcons[i].x = static_cast<int16_t>(20 + 60 * i);
            shell.desktop.builtinIcons[i].y = 20;
        }
        shell.desktop.builtinIconCount = 2;
        shell.desktop.selectedIcon = 0;
    }
};

TEST_F(DesktopPressTest, IconsAreSelectedOpenedAndDragged) {
    EXPECT_EQ(pressAt(90, 30, {up()}), eventOf(WindowEventKind::ICON_SELECTED));
    EXPECT_EQ(shell.desktop.selectedIcon, 1);
    EXPECT_EQ(pressAt(90, 30, {up()}), eventOf(WindowEventKind::OPEN_ICON));
    EXPECT_EQ(pressAt(90, 30, {moveBy(2, 2), moveBy(10, 15), up()}),
              eventOf(WindowEventKind::ICON_MOVED));
    EXPECT_EQ(shell.desktop.builtinIcons[1].x, 90);
    EXPECT_EQ(shell.desktop.builtinIcons[1].y, 35);
    EXPECT_EQ(shell.desktop.selectedIcon, 1);
}

TEST_F(DesktopPressTest, APressOnTheBareDesktopKeepsThePointerShown) {
    // The loop asks again at every pass while the button is held: the pointer must not
    // vanish each time.
    ASSERT_NE(shell.pointer.pointerShape, nullptr);
    memset(shell.pointer.pointerShape->rows, 0xFF, sizeof shell.pointer.pointerShape->rows);
    clearScreen(DESKTOP);
    placePointer(300, 300, false);
    updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW);
    ASSERT_EQ(pixel(300, 300), 0);
    EXPECT_EQ(pressAt(300, 300, {}), noEvent());
    EXPECT_EQ(pixel(300, 300), 0);
    EXPECT_EQ(pixel(307, 311), 0);
    EXPECT_EQ(pixel(308, 300), DESKTOP);
}

TEST_F(DesktopPressTest, AMinimisedWindowIsRestoredByAClickThatDoesNotMove) {
    Window* first = addWindow(100, 100, 200, 100);
    Window* second = addWindow(150, 150, 200, 100);
    first->flags |= WF_MINIMIZED;
    second->flags |= WF_MINIMIZED;
    shell.windows.activeWindow = -1;
    // Slot 1 is (75, 440) 68 x 39: the second minimised window.
    EXPECT_EQ(pressAt(80, 450, {moveBy(1, 0), up()}), noEvent());
    EXPECT_NE(second->flags & WF_MINIMIZED, 0);
    EXPECT_EQ(shell.windows.activeWindow, -1);
    EXPECT_EQ(pressAt(80, 450, {up()}), noEvent());
    EXPECT_EQ(second->flags & WF_MINIMIZED, 0);
    EXPECT_NE(first->flags & WF_MINIMIZED, 0);
    EXPECT_EQ(shell.windows.activeWindow, 1);
    // Above the strip nothing is hit.
    second->flags |= WF_MINIMIZED;
    shell.windows.activeWindow = -1;
    EXPECT_EQ(pressAt(80, 440, {}), noEvent());
    EXPECT_NE(second->flags & WF_MINIMIZED, 0);
}

} // namespace
