// Window drawing: title-bar buttons, frames, parts, the minimised strip and full redraws.
#include <cstring>

#include "wm_fixture.h"

namespace {

class WindowDrawTest : public WmTest {
  protected:
    // A font whose every glyph is a solid 8 x 8 block (advance 9), so text is easy to find.
    void loadBlockFont() {
        std::string font;
        for (int i = 0; i < 222; i++) {
            font += '\x08';
            font += std::string(8, '\xff');
        }
        writeFile("FONTS/BLOCK.FON", font);
        loadFont("FONTS/BLOCK.FON", &shell.screen.normalFont);
        ASSERT_NE(shell.screen.normalFont, nullptr);
    }
    IconBitmap solidIcon{};
};

TEST_F(WindowDrawTest, TitleButtonsFollowTheFlags) {
    struct ButtonCase {
        uint8_t resizable;   // window flags
        uint8_t minimizable; // window flags
    };
    const ButtonCase cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.resizable) << int(c.minimizable));
        resetWindows();
        clearScreen(shell.look.desktopColor);
        const int x = 100;
        const int y = 50;
        const int w = 200;
        plainWindow(x, y, c.resizable, c.minimizable);
        // Menu button: face and its two-pixel bar, always.
        EXPECT_EQ(pixel(x + 4, y + 3), shell.look.windowColor);
        EXPECT_EQ(pixel(x + 4, y + 4), 0);
        EXPECT_EQ(pixel(x + 4, y + 5), 0);
        // Maximise button: face with a line at its top.
        EXPECT_EQ(pixel(x + w - 5, y + 6),
                  c.resizable ? shell.look.windowColor : shell.look.activeTitleColor);
        EXPECT_EQ(pixel(x + w - 5, y + 3), c.resizable ? 0 : shell.look.activeTitleColor);
        // Minimise button: face with a line at its bottom.
        EXPECT_EQ(pixel(x + w - 14, y + 4),
                  c.minimizable ? shell.look.windowColor : shell.look.activeTitleColor);
        EXPECT_EQ(pixel(x + w - 14, y + 6), c.minimizable ? 0 : shell.look.activeTitleColor);
        // Outer frame one pixel outside, body below the title bar.
        EXPECT_EQ(pixel(x - 1, y + 30), shell.look.lightFrameColor);
        EXPECT_EQ(pixel(x + w, y + 30), shell.look.darkFrameColor);
        EXPECT_EQ(pixel(x + 50, y + 30), shell.look.windowColor);
    }
}

TEST_F(WindowDrawTest, TitlePartLeavesTheBodyAlone) {
    Window* window = plainWindow(100, 50);
    putPixel(150, 80, 5, shell.screen.videoMemory);
    drawWindow(window, false, WD_TITLE);
    EXPECT_EQ(pixel(150, 80), 5);
    EXPECT_EQ(pixel(150, 52), shell.look.inactiveTitleColor);
    // Any part other than 0 and 2 draws the body.
    drawWindow(window, false, 7);
    EXPECT_EQ(pixel(150, 80), shell.look.windowColor);
    EXPECT_EQ(pixel(150, 52), shell.look.inactiveTitleColor);
}

TEST_F(WindowDrawTest, LongTitleStopsShortOfTheButtons) {
    loadBlockFont();
    plainWindow(100, 50, 0, 0);
    drawWindow(shell.windows.windowList[0], true, WD_ALL);
    int lastText = -1;
    for (int x = 100; x < 300; x++) {
        if (pixel(x, 55) == shell.look.titleTextColor) {
            lastText = x;
        }
    }
    EXPECT_GE(lastText, 100 + 8 + 4);
    EXPECT_LT(lastText, 100 + 200 - 24);
    resetWindows();
    createWindow(100, 50, 200, 100, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 0, nullptr, nullptr);
    lastText = -1;
    for (int x = 100; x < 300; x++) {
        if (pixel(x, 55) == shell.look.titleTextColor) {
            lastText = x;
        }
    }
    EXPECT_GT(lastText, 150);
    EXPECT_LT(lastText, 100 + 200 - 24);
}

TEST_F(WindowDrawTest, ALongTitleNeverCoversTheTitleButtons) {
    // With 16-pixel glyphs advancing 9 the title of a 120-pixel window may start its last
    // glyph at x + 83, over the minimise button's face (x + 87 to x + 100): the button wins.
    shell.look.fontHeight = 16;
    std::string font;
    for (int i = 0; i < 222; i++) {
        font += '\x08';
        font += std::string(16, '\xff');
    }
    writeFile("FONTS/BLOCK16.FON", font);
    loadFont("FONTS/BLOCK16.FON", &shell.screen.normalFont);
    ASSERT_NE(shell.screen.normalFont, nullptr);
    const int x = 100;
    const int y = 50;
    createWindow(x, y, 120, 100, "ABCDEFGHIJKLMNOP", 1, 1, nullptr, nullptr);
    EXPECT_EQ(pixel(x + 84, y + 5), shell.look.titleTextColor);
    EXPECT_EQ(pixel(x + 88, y + 5), shell.look.windowColor);
    EXPECT_EQ(pixel(x + 86, y + 5), shell.look.lightFrameColor);
}

TEST_F(WindowDrawTest, OutlinedActiveWindowIsLeftOutOfAFullRedraw) {
    plainWindow(10, 10);
    Window* top = plainWindow(300, 200);
    top->flags |= WF_OUTLINED;
    fullRedraw();
    EXPECT_EQ(pixel(350, 250), shell.look.desktopColor);
    EXPECT_EQ(pixel(50, 50), shell.look.windowColor);
    // An outlined window that is not active is drawn all the same.
    activateWindow(0, false);
    fullRedraw();
    EXPECT_EQ(pixel(350, 250), shell.look.windowColor);
}

TEST_F(WindowDrawTest, MinimisedStripShowsIconsInSlots) {
    memset(solidIcon.bits, 0xff, sizeof solidIcon.bits);
    shell.desktop.defaultIcon = &solidIcon;
    for (int i = 0; i < 10; i++) {
        Window* window = plainWindow(10, 10);
        minimizeWindow(window);
    }
    clearScreen(shell.look.desktopColor);
    drawMinimizedStrip();
    for (int k = 0; k < 10; k++) {
        SCOPED_TRACE(k);
        const int left = 5 + 70 * k;
        if (left + 1 < 640) {
            EXPECT_EQ(pixel(left + 1, 441), 0); // the default icon in colour 0
        }
        EXPECT_EQ(pixel(left - 1, 445), shell.look.lightFrameColor);
    }
    EXPECT_EQ(pixel(50, 441), shell.look.desktopColor); // the slot is not filled beside the icon
    shell.desktop.defaultIcon = nullptr;
}

TEST_F(WindowDrawTest, WindowIconReplacesTheDefaultInTheStrip) {
    memset(solidIcon.bits, 0xff, sizeof solidIcon.bits);
    shell.desktop.defaultIcon = &solidIcon;
    std::string bitmap(100, '\0');
    writeFile("ICONS/EMPTY.ICO", bitmap);
    Window* own = createWindow(10, 10, 100, 100, "Own", 1, 1, "ICONS/EMPTY.ICO", nullptr);
    Window* plain = plainWindow(10, 10);
    minimizeWindow(plain);
    minimizeWindow(own);
    clearScreen(shell.look.desktopColor);
    drawMinimizedStrip();
    EXPECT_EQ(pixel(6, 441), shell.look.desktopColor); // slot 0: the window's own empty icon
    EXPECT_EQ(pixel(76, 441), 0);                      // slot 1: the default icon
    shell.desktop.defaultIcon = nullptr;
}

} // namespace
