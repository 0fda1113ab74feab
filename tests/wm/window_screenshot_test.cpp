// Pictures of the window manager in the sample look (mode 0x12, 16-pixel font): three
// overlapping windows, one maximised window, the minimised strip with two icons and an open
// window menu. They are written to the folder named by VELMORA_WM_SHOTS when it is set (for
// looking at them), else into the test's own drive; a few pixels of each are checked.
#include <cstdlib>
#include <string>

#include "host/screenshot.h"
#include "support/velmora_test.h"
#include "wm_fixture.h"

namespace {

class WindowScreenshotTest : public WmTest {
  protected:
    void SetUp() override {
        WmTest::SetUp();
        // The settings as the repository has them; the built drive's copy may have been
        // changed by a person using it.
        writeFile("SETUP.INI", readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
        const std::string sample = VELMORA_BUILD_DIR "/drive_c/";
        for (const char* name : {"FONTS/VGA.FON", "ICONS/FILEMAN.ICO", "ICONS/RUNPRMPT.ICO",
                                 "ICONS/CPANEL.ICO", "ICONS/CLOCK.ICO", "ICONS/WNDWDFLT.ICO"}) {
            writeFile(name, readFile(sample + name));
        }
        readSettings();
        useMode(shell.look.videoModeSetting);
        shell.look.fontHeight = 16;
        loadFont("FONTS/VGA.FON", &shell.screen.normalFont);
        initDesktop();
    }

    void shoot(const std::string& name) {
        const char* folder = std::getenv("VELMORA_WM_SHOTS");
        const std::string path = (folder != nullptr ? std::string(folder) : drive) + "/" + name;
        std::string error;
        EXPECT_TRUE(writeScreenshot(path + ".png", &error)) << error;
    }
};

TEST_F(WindowScreenshotTest, OverlappingMaximisedMinimisedAndTheWindowMenu) {
    ASSERT_NE(shell.screen.normalFont, nullptr) << "the sample drive's fonts are not built";
    ASSERT_EQ(shell.screen.screenWidth, 640);
    redrawDesktop();
    Window* files =
        createWindow(-1, -1, 300, 200, "File manager", 1, 1, "ICONS/FILEMAN.ICO", nullptr);
    Window* run =
        createWindow(-1, -1, 300, 100, "Run program", 0, 1, "ICONS/RUNPRMPT.ICO", nullptr);
    Window* plain = createWindow(-1, -1, 250, 150, "Untitled", 1, 0, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);

    // 1. Three windows cascaded by 18 pixels, each over the one before.
    fullRedraw();
    shoot("wm_overlapping");
    EXPECT_EQ(pixel(200, 45), shell.look.inactiveTitleColor); // the first window's title bar
    EXPECT_EQ(pixel(200, 63), shell.look.inactiveTitleColor); // the second's, over the first's body
    EXPECT_EQ(pixel(200, 81), shell.look.activeTitleColor);   // the active one on top
    EXPECT_EQ(pixel(200, 150), shell.look.windowColor);

    // 2. The top one maximised: no frame, its title bar along the top edge.
    maximizeWindow(plain);
    shoot("wm_maximised");
    EXPECT_EQ(pixel(300, 0), shell.look.activeTitleColor);
    EXPECT_EQ(pixel(300, 479), shell.look.windowColor);

    // 3. Two of them minimised: their icons in the first two slots of the strip.
    unmaximizeWindow(plain);
    minimizeWindow(files);
    minimizeWindow(run);
    shoot("wm_minimised_strip");
    EXPECT_EQ(pixel(4, 440), shell.look.lightFrameColor); // the frames of slots 0 and 1
    EXPECT_EQ(pixel(74, 440), shell.look.lightFrameColor);
    EXPECT_EQ(pixel(144, 440), shell.look.desktopColor); // no third slot

    // 4. The window menu of the window left, its first item selected.
    drawWindowMenu(plain, 0);
    shoot("wm_window_menu");
    const int16_t menuTop = static_cast<int16_t>(plain->y + shell.look.fontHeight + 2);
    EXPECT_EQ(pixel(plain->x + 90, menuTop + 5), shell.look.menuSelectedColor);
    EXPECT_EQ(pixel(plain->x + 90, menuTop + 18 + 5), shell.look.menuColor);
}

} // namespace
