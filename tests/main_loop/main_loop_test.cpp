// The main loop in process: global keys, handler calls, tiling and cascading. Every run ends
// with Esc answered Yes (Enter), which the loop reads once the keys before it were handled.
#include "apps/clock.h"
#include "dos/dos.h"
#include "wm/wm_fixture.h"

namespace {

// What the recording handler saw while its window was active.
struct Seen {
    int16_t key = -1;      // the key cell's value
    int16_t scanCode = -1; // the scan code read after a key 0
    int calls = 0;         // calls with a key cell
};
Seen seen;

WindowEvent recordingHandler(Window*, WindowEvent event, MouseState*, int16_t* key) {
    if (key != nullptr && *key != -1) {
        seen.key = *key;
        seen.calls++;
        if (*key == 0) {
            seen.scanCode = dosReadKey();
        }
    }
    return event;
}

class MainLoopTest : public WmTest {
  protected:
    void SetUp() override {
        WmTest::SetUp();
        seen = Seen{};
        initDesktop();
    }

    // Runs the loop over the keys, then leaves it.
    static void run(const std::vector<Key>& keys) {
        pressKeys(keys);
        pressKeys({{27, 0}, {13, 0}});
        runMainLoop();
        while (dosKeyWaiting()) {
            dosReadKey(); // the answer to a box that was not shown
        }
    }

    static Window* ordinary(int16_t x, int16_t y) {
        return createWindow(x, y, 200, 100, "Ordinary", 1, 1, nullptr, recordingHandler);
    }
    static Window* clockLike() {
        return createWindow(490, 460, 150, 10, "Clock", 0, 1, nullptr, clockHandler);
    }
};

TEST_F(MainLoopTest, TileGivesEveryOrdinaryWindowACell) {
    Window* first = ordinary(5, 5);
    Window* clock = clockLike();
    Window* second = ordinary(15, 15);
    Window* fixed = createWindow(25, 25, 100, 50, "Fixed", 0, 1, nullptr, recordingHandler);
    maximizeWindow(second);
    run({{0, SCAN_ALT_F5}});
    // One row of three cells 213 wide on 640 x 480; a window that cannot be resized keeps
    // its size.
    struct Expect {
        Window* window; // the window
        int16_t x, y;   // place afterwards
        int16_t w, h;   // size afterwards
    };
    const Expect expects[] = {
        {first, 0, 0, 213, 470},
        {second, 213, 0, 213, 470},
        {fixed, 426, 0, 100, 50},
        {clock, 490, 460, 150, 10},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.window->title);
        EXPECT_EQ(e.window->x, e.x);
        EXPECT_EQ(e.window->y, e.y);
        EXPECT_EQ(e.window->width, e.w);
        EXPECT_EQ(e.window->height, e.h);
    }
    EXPECT_EQ(second->flags & WF_MAXIMIZED, 0);
    EXPECT_EQ(first->flags & WF_RESIZED, WF_RESIZED);
    EXPECT_EQ(clock->flags & WF_RESIZED, 0);
    EXPECT_EQ(shell.windows.windowList[shell.windows.activeWindow], first);
    expectListInvariants();
}

TEST_F(MainLoopTest, TiledWindowsThatCannotShrinkStayOnTheScreen) {
    // Three Run dialogs (300 wide, not resizable) in cells 213 wide: the third wraps to the
    // row below, which starts at the bottom of the screen, and comes back up onto it. New
    // windows start a step apart from (40, 40), so only the tiling puts them at the edges.
    Window* dialogs[3] = {};
    for (Window*& dialog : dialogs) {
        dialog = createWindow(-1, -1, 300, 100, "Run program", 0, 1, nullptr, recordingHandler);
    }
    run({{0, SCAN_ALT_F5}});
    struct Place {
        int16_t x, y; // place afterwards
    };
    const int16_t bottomRow =
        static_cast<int16_t>(shell.screen.screenHeight - (shell.look.fontHeight + 2) - 100);
    const Place places[] = {{0, 0}, {213, 0}, {0, bottomRow}};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const Window* dialog = dialogs[i];
        EXPECT_EQ(dialog->x, places[i].x);
        EXPECT_EQ(dialog->y, places[i].y);
        EXPECT_EQ(dialog->width, 300);
        EXPECT_EQ(dialog->height, 100);
        EXPECT_LE(dialog->x + dialog->width, shell.screen.screenWidth);
        EXPECT_LE(dialog->y + shell.look.fontHeight + 2 + dialog->height,
                  shell.screen.screenHeight);
    }
}

TEST_F(MainLoopTest, TileGridsForMoreWindows) {
    struct GridCase {
        int windows;        // ordinary windows
        int16_t cellWidth;  // 640 / columns
        int16_t cellHeight; // 480 / rows
    };
    const GridCase cases[] = {
        {1, 640, 480}, {2, 320, 480}, {4, 320, 240}, {5, 320, 160}, {9, 160, 160}};
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.windows);
        resetWindows();
        for (int i = 0; i < c.windows; i++) {
            ordinary(5, 5);
        }
        tileWindows();
        const int columns = 640 / c.cellWidth;
        for (int i = 0; i < c.windows; i++) {
            EXPECT_EQ(shell.windows.windowList[i]->x, (i % columns) * c.cellWidth)
                << "window " << i;
            EXPECT_EQ(shell.windows.windowList[i]->y, (i / columns) * c.cellHeight)
                << "window " << i;
            EXPECT_EQ(shell.windows.windowList[i]->width, c.cellWidth < 120 ? 120 : c.cellWidth);
        }
    }
}

TEST_F(MainLoopTest, CascadeStepsTheOrdinaryWindows) {
    Window* a = ordinary(300, 300);
    Window* clock = clockLike();
    Window* b = ordinary(300, 300);
    Window* c = ordinary(300, 300);
    minimizeWindow(b);
    run({{0, SCAN_ALT_F6}});
    EXPECT_EQ(a->x, 50);
    EXPECT_EQ(a->y, 10);
    EXPECT_EQ(b->x, 60);
    EXPECT_EQ(b->y, 20);
    EXPECT_EQ(c->x, 70);
    EXPECT_EQ(c->y, 30);
    EXPECT_EQ(clock->x, 490);
    EXPECT_EQ(b->flags & WF_MINIMIZED, 0);
    EXPECT_EQ(shell.windows.windowList[shell.windows.activeWindow], c);
}

TEST_F(MainLoopTest, CascadeRestartsAtTheEdges) {
    useMode(6); // 640 x 200: y restarts once it exceeds 100
    for (int i = 0; i < 12; i++) {
        ordinary(0, 0);
    }
    cascadeWindows();
    // Steps that would take a window's bottom off the screen stop where the window ends at
    // the bottom edge (200 - 110).
    EXPECT_EQ(shell.windows.windowList[8]->y, 90);
    EXPECT_EQ(shell.windows.windowList[9]->y, 90);
    EXPECT_EQ(shell.windows.windowList[10]->y, 90);
    EXPECT_EQ(shell.windows.windowList[11]->y, 10);
}

TEST_F(MainLoopTest, MinimiseAllKeepsTheClocks) {
    Window* a = ordinary(10, 10);
    Window* clock = clockLike();
    Window* b = ordinary(20, 20);
    run({{0, SCAN_ALT_F2}});
    EXPECT_EQ(a->flags & WF_MINIMIZED, WF_MINIMIZED);
    EXPECT_EQ(b->flags & WF_MINIMIZED, WF_MINIMIZED);
    EXPECT_EQ(clock->flags & WF_MINIMIZED, 0);
    EXPECT_EQ(shell.windows.windowList[shell.windows.activeWindow], clock);
    expectListInvariants();
}

TEST_F(MainLoopTest, CloseAndMinimiseKeys) {
    struct KeyCase {
        const char* name;  // the situation
        bool allMinimised; // no active window before the key
        uint8_t scan;      // the global key
        uint16_t count;    // windowCount afterwards
        int16_t active;    // activeWindow afterwards
    };
    const KeyCase cases[] = {
        {"Alt+F4 closes the active window", false, SCAN_ALT_F4, 1, 0},
        {"Alt+F4 without an active window does nothing", true, SCAN_ALT_F4, 2, -1},
        {"Alt+F3 minimises the active window", false, SCAN_ALT_F3, 2, 0},
        {"Alt+F3 without an active window does nothing", true, SCAN_ALT_F3, 2, -1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetWindows();
        ordinary(10, 10);
        ordinary(20, 20);
        if (c.allMinimised) {
            minimizeWindow(shell.windows.windowList[1]);
            minimizeWindow(shell.windows.windowList[0]);
        }
        run({{0, c.scan}});
        EXPECT_EQ(shell.windows.windowCount, c.count);
        EXPECT_EQ(shell.windows.activeWindow, c.active);
        expectListInvariants();
    }
}

TEST_F(MainLoopTest, AltTabRestoresTheBottomWindow) {
    ordinary(10, 10);
    ordinary(20, 20);
    ordinary(30, 30);
    minimizeWindow(shell.windows.windowList[2]); // order 0 1 2, 1 active
    activateWindow(1, false);                    // order 0 2 1
    run({{0, SCAN_ALT_TAB}});
    EXPECT_EQ(shell.windows.activeWindow, 0);
    EXPECT_EQ(shell.windows.windowOrder[2], 0);
    run({{0, SCAN_ALT_TAB}});
    EXPECT_EQ(shell.windows.activeWindow, 2);
    EXPECT_EQ(shell.windows.windowList[2]->flags & WF_MINIMIZED, 0);
    // The active handler then gets the scan code as the key.
    EXPECT_EQ(seen.key, SCAN_ALT_TAB);
}

TEST_F(MainLoopTest, OtherExtendedKeysReachTheActiveHandler) {
    ordinary(10, 10);
    ordinary(20, 20);
    run({{0, SCAN_F1}});
    EXPECT_EQ(seen.key, 0);
    EXPECT_EQ(seen.scanCode, SCAN_F1);
    EXPECT_EQ(seen.calls, 1);
    run({{'a', 0}});
    EXPECT_EQ(seen.key, 'a');
}

TEST_F(MainLoopTest, ArrowsWithoutActiveWindowMoveTheDesktopSelection) {
    run({{0, SCAN_RIGHT}, {0, SCAN_RIGHT}, {0, SCAN_LEFT}});
    EXPECT_EQ(shell.desktop.selectedIcon, 1);
    run({{0, 160}}); // Alt+Down moves File manager
    EXPECT_EQ(shell.desktop.builtinIcons[1].y, 30);
}

TEST_F(MainLoopTest, MenuCommandsFromTheHandler) {
    // A handler may hand the loop a window-menu command as its result.
    static WindowEvent command{};
    auto commanding = [](Window*, WindowEvent event, MouseState*, int16_t* key) -> WindowEvent {
        if (key != nullptr && *key == 'c') {
            return command;
        }
        return event;
    };
    struct CommandCase {
        WindowEvent command; // what the handler returns
        uint8_t resizable;   // window flags
        uint8_t flags;       // window flags afterwards (when it still exists)
        uint16_t count;      // windowCount afterwards
    };
    const CommandCase cases[] = {
        {menuEvent(MENU_MAXIMIZE), 1, WF_RESIZABLE | WF_MINIMIZABLE | WF_MAXIMIZED | WF_RESIZED, 1},
        {menuEvent(MENU_MAXIMIZE), 0, WF_MINIMIZABLE | WF_MINIMIZED, 1},
        {eventOf(WindowEventKind::MAXIMIZE), 1,
         WF_RESIZABLE | WF_MINIMIZABLE | WF_MAXIMIZED | WF_RESIZED, 1},
        {menuEvent(MENU_MINIMIZE), 1, WF_RESIZABLE | WF_MINIMIZABLE | WF_MINIMIZED, 1},
        {menuEvent(MENU_CLOSE), 1, 0, 0},
        {eventOf(WindowEventKind::REDRAW), 1, WF_RESIZABLE | WF_MINIMIZABLE, 1},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.command.kind) << " " << c.command.index
                                        << " resizable " << int(c.resizable));
        resetWindows();
        command = c.command;
        Window* window = createWindow(10, 10, 200, 100, "C", c.resizable, 1, nullptr, commanding);
        run({{'c', 0}});
        ASSERT_EQ(shell.windows.windowCount, c.count);
        if (c.count > 0) {
            EXPECT_EQ(window->flags, c.flags);
        }
    }
}

TEST_F(MainLoopTest, UnmaximiseRestoresTheGeometry) {
    Window* window = ordinary(30, 40);
    maximizeWindow(window);
    window->flags &= static_cast<uint8_t>(~WF_RESIZED);
    static WindowEvent command = eventOf(WindowEventKind::MAXIMIZE);
    window->handler = [](Window*, WindowEvent event, MouseState*, int16_t* key) -> WindowEvent {
        return key != nullptr && *key == 'm' ? command : event;
    };
    run({{'m', 0}, {'x', 0}});
    EXPECT_EQ(window->x, 30);
    EXPECT_EQ(window->y, 40);
    EXPECT_EQ(window->width, 200);
    EXPECT_EQ(window->flags & (WF_MAXIMIZED | WF_RESIZED), WF_RESIZED);
    EXPECT_EQ(shell.mainLoop.fullRedrawPending,
              0); // asked for by the command, done in the next pass
}

} // namespace
