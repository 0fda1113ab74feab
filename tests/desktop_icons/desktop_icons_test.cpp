// The desktop icons: set-up, drawing of the selection, arrow-key selection and Alt+arrow moves.
#include <cstring>

#include "pc/heap.h"
#include "wm/wm_fixture.h"

namespace {

// Sets up the desktop through initDesktop, overwrites icon places and the selection in the shared
// shell state, calls one routine and checks the state, the pixels or the shortcut file. One index
// covers both kinds of icon: 0 to 3 are the built-ins and 4 onwards the shortcuts, so selectedIcon
// 4 means shortcuts[0]. Places and selection have to be written after initDesktop, which sets the
// built-in places and selects icon 0.
struct Place {
    int16_t x; // left edge
    int16_t y; // top edge
};

class DesktopIconsTest : public WmTest {
  protected:
    // Shortcut records at the given places, as loadShortcuts would leave them.
    static void makeShortcuts(const std::vector<Place>& places) {
        // The extra record keeps the request above zero bytes for an empty list. The old pointer
        // is overwritten without being freed, so a test that calls this repeatedly runs
        // shortcutsReset in between.
        shell.shortcutList.shortcuts =
            static_cast<Shortcut*>(farCalloc(places.size() + 1, sizeof(Shortcut)));
        shell.shortcutList.shortcutCount = static_cast<uint16_t>(places.size());
        for (size_t k = 0; k < places.size(); k++) {
            // The remainder holds the number to two digits; names repeat from record 100 on, which
            // is S0.LNK again.
            snprintf(shell.shortcutList.shortcuts[k].fileName,
                     sizeof shell.shortcutList.shortcuts[k].fileName, "S%u.LNK",
                     static_cast<unsigned>(k % 100));
            snprintf(shell.shortcutList.shortcuts[k].label,
                     sizeof shell.shortcutList.shortcuts[k].label, "S%u",
                     static_cast<unsigned>(k % 100));
            shell.shortcutList.shortcuts[k].x = places[k].x;
            shell.shortcutList.shortcuts[k].y = places[k].y;
        }
    }
};

TEST_F(DesktopIconsTest, StartUpPlacesFourBuiltinsWithRunProgramSelected) {
    initDesktop();
    ASSERT_EQ(shell.desktop.builtinIconCount, 4);
    const char* labels[] = {"Run program", "File manager", "Control panel", "Clock"};
    for (int i = 0; i < 4; i++) {
        EXPECT_STREQ(shell.desktop.builtinIcons[i].label, labels[i]);
        EXPECT_EQ(shell.desktop.builtinIcons[i].x, 20 + 60 * i);
        EXPECT_EQ(shell.desktop.builtinIcons[i].y, 20);
    }
    EXPECT_EQ(shell.desktop.selectedIcon, 0);
    // Start-up also creates the window lists, so they exist before any window does.
    EXPECT_NE(shell.windows.windowList, nullptr);
    EXPECT_NE(shell.windows.windowOrder, nullptr);
    EXPECT_EQ(shell.windows.windowCount, 0);

    // The selected icon's frame is light, the others' are in the desktop colour.
    shell.look.desktopColor = 3;
    redrawDesktop();
    // The frame runs one pixel outside the image: x 19 for the icon at 20, x 79 for the one at 80.
    EXPECT_EQ(pixel(19, 40), shell.look.lightFrameColor);
    EXPECT_EQ(pixel(79, 40), shell.look.desktopColor);
    shell.desktop.selectedIcon = 1;
    redrawDesktop();
    EXPECT_EQ(pixel(19, 40), shell.look.desktopColor);
    EXPECT_EQ(pixel(79, 40), shell.look.lightFrameColor);
}

TEST_F(DesktopIconsTest, IconsAreReadFromTheirFiles) {
    // Only the top bit of the first byte is set, so the clock shows a single pixel in its upper
    // left corner. The default image is all ones, which makes the two easy to tell apart on the
    // screen.
    std::string image(100, '\0');
    image[0] = '\x80';
    writeFile("icons/clock.ico", image);
    writeFile("icons/wndwdflt.ico", std::string(100, '\xff'));
    initDesktop();
    ASSERT_NE(shell.desktop.builtinIcons[3].icon, nullptr);
    EXPECT_EQ(shell.desktop.builtinIcons[3].icon->bits[0], 0x80);
    EXPECT_EQ(shell.desktop.builtinIcons[0].icon, nullptr);
    ASSERT_NE(shell.desktop.defaultIcon, nullptr);
    // An icon without an image of its own is drawn with the default one.
    redrawDesktop();
    // Icon 0 has no file here, so this pixel comes from the default image, in the selected colour.
    // The clock at 200 is not selected: its one pixel has the plain icon colour and its neighbour
    // is desktop.
    EXPECT_EQ(pixel(21, 21), shell.look.selectedIconColor);
    EXPECT_EQ(pixel(200, 20), shell.look.iconColor);
    EXPECT_EQ(pixel(201, 20), shell.look.desktopColor);
}

TEST_F(DesktopIconsTest, ArrowKeysSelectTheNearestIconThatWay) {
    struct ArrowCase {
        const char* name;             // the situation
        std::vector<Place> builtins;  // places of the four built-in icons
        std::vector<Place> shortcuts; // places of the shortcut icons (index 4 on)
        int16_t from;                 // selectedIcon before
        uint8_t scan;                 // arrow key
        int16_t to;                   // selectedIcon after
    };
    const std::vector<Place> row = {{20, 20}, {80, 20}, {140, 20}, {200, 20}};
    // Three built-ins are parked at the left edge far below, where Right from x 20 cannot reach
    // them, so only the shortcuts compete.
    const std::vector<Place> aside = {{20, 20}, {0, 300}, {0, 300}, {0, 300}};
    // Distance along the arrow is not all that counts. Right from (20,20), the icon at (80,60) is
    // 60 ahead but 40 off the line and loses to (100,20), 80 ahead and straight; with both on the
    // line the nearer one, at 80, wins. Up from (130,100) picks x 140, 10 to the side, over x 80,
    // which is 50 away. With no candidate the selection stays.
    const ArrowCase cases[] = {
        {"Right from Run program", row, {}, 0, SCAN_RIGHT, 1},
        {"Left with nothing to the left", row, {}, 0, SCAN_LEFT, 0},
        {"Left from File manager", row, {}, 1, SCAN_LEFT, 0},
        {"Down with nothing below", row, {}, 2, SCAN_DOWN, 2},
        {"Up picks the nearest in x", row, {{130, 100}}, 4, SCAN_UP, 2},
        {"Down to a shortcut", row, {{130, 100}}, 2, SCAN_DOWN, 4},
        {"the later icon fails the secondary limit",
         aside,
         {{80, 60}, {100, 20}},
         0,
         SCAN_RIGHT,
         5},
        {"the later icon passes both limits", aside, {{80, 20}, {100, 20}}, 0, SCAN_RIGHT, 4},
        {"ties go to the lower index", row, {{80, 20}}, 0, SCAN_RIGHT, 1},
        {"other scan codes do nothing", row, {}, 0, 59, 0},
        {"a selection naming no icon does nothing", row, {}, 9, SCAN_RIGHT, 9},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetWindows();
        resetDesktop();
        shortcutsReset();
        initDesktop();
        for (int i = 0; i < 4; i++) {
            shell.desktop.builtinIcons[i].x = c.builtins[i].x;
            shell.desktop.builtinIcons[i].y = c.builtins[i].y;
        }
        makeShortcuts(c.shortcuts);
        shell.desktop.selectedIcon = c.from;
        selectIconByArrow(c.scan);
        EXPECT_EQ(shell.desktop.selectedIcon, c.to);
    }
}

TEST_F(DesktopIconsTest, SelectionWithoutMemoryForTheTableStays) {
    initDesktop();
    // The first allocation inside the selection fails. The same key from the same place normally
    // leads to icon 1, so staying at 0 shows that the call gave up without touching the selection.
    heapFailNth(1);
    selectIconByArrow(SCAN_RIGHT);
    heapFailNth(0);
    EXPECT_EQ(shell.desktop.selectedIcon, 0);
}

TEST_F(DesktopIconsTest, AltArrowsMoveTheSelectedIconWithinBounds) {
    struct MoveCase {
        Place from;   // the selected built-in icon's place
        uint8_t scan; // Alt+arrow
        Place to;     // afterwards
    };
    // Mode 6: 640 x 200.
    const MoveCase cases[] = {
        {{20, 5}, SCAN_ALT_UP, {20, 5}},        {{20, 10}, SCAN_ALT_UP, {20, 0}},
        {{20, 179}, SCAN_ALT_DOWN, {20, 189}},  {{20, 180}, SCAN_ALT_DOWN, {20, 180}},
        {{-5, 20}, SCAN_ALT_LEFT, {-5, 20}},    {{-5, 20}, SCAN_ALT_RIGHT, {-5, 20}},
        {{10, 20}, SCAN_ALT_LEFT, {0, 20}},     {{619, 20}, SCAN_ALT_RIGHT, {629, 20}},
        {{620, 20}, SCAN_ALT_RIGHT, {620, 20}}, {{20, -5}, SCAN_ALT_DOWN, {20, -5}},
        {{20, 20}, SCAN_RIGHT, {20, 20}},
    };
    useMode(6);
    initDesktop();
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " scan " << int(c.scan));
        shell.desktop.selectedIcon = 2;
        shell.desktop.builtinIcons[2].x = c.from.x;
        shell.desktop.builtinIcons[2].y = c.from.y;
        moveIconByKey(c.scan);
        EXPECT_EQ(shell.desktop.builtinIcons[2].x, c.to.x);
        EXPECT_EQ(shell.desktop.builtinIcons[2].y, c.to.y);
    }
}

TEST_F(DesktopIconsTest, MovedShortcutIsWrittenBack) {
    useMode(6);
    initDesktop();
    // The negative x blocks sideways moves but not vertical ones, so the two keys below give one
    // refused and one accepted move.
    makeShortcuts({{-5, 20}});
    strcpy(shell.shortcutList.shortcuts[0].fileName, "EDIT.LNK");
    strcpy(shell.shortcutList.shortcuts[0].program, "C:\\DOS\\EDIT.COM");
    strcpy(shell.shortcutList.shortcuts[0].label, "Editor");
    writeFile("DESKTOP/EDIT.LNK", "C:\\DOS\\EDIT.COM;Editor;-5;20;0;");
    // Index 4 is the first shortcut, right after the four built-ins.
    shell.desktop.selectedIcon = 4;
    moveIconByKey(SCAN_ALT_RIGHT);
    moveIconByKey(SCAN_ALT_DOWN);
    std::ifstream file(std::filesystem::path(drive) / "DESKTOP" / "EDIT.LNK", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. The whole file
    // is compared, so anything left after the last semicolon would show; x is still -5 and y went
    // from 20 to 30.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "C:\\DOS\\EDIT.COM;Editor;-5;30;0;");
}

} // namespace
