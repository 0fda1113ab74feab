// The desktop's four built-in icons drawn from the sample drive's files in a two-colour and a
// sixteen-colour mode, against reference pictures (VELMORA_UPDATE_REFS=1 rebuilds them).
#include "apps/settings.h"
#include "drive_fixture.h"
#include "host/screenshot.h"

namespace {

// Draws four icons in each of two video modes, writes the screen to a PNG and compares it with the
// reference picture of the same name. The fixture's flags ask for the fonts and icons that the
// test then loads by file name. Each pass begins with gfxReset and its own font, mode and colours,
// so the two pictures don't depend on each other.
class IconsScreenTest : public GfxDriveTest {
  protected:
    IconsScreenTest() : GfxDriveTest(ASSETS_FONTS | ASSETS_ICONS) {}
};

TEST_F(IconsScreenTest, BuiltinIconsOnTheDesktop) {
    struct Case {
        const char* reference;
        uint8_t mode, fontHeight;
        const char* font;
        uint8_t desktop, icon, selected;
    } cases[] = {
        {"gfx_icons_mode6", 0x06, 8, "FONTS/CGA.FON", 255, 0, 0},
        {"gfx_icons_mode12", 0x12, 16, "FONTS/VGA.FON", 3, 0, 15},
    };
    const char* files[] = {"icons/runprmpt.ico", "icons/fileman.ico", "icons/cpanel.ico",
                           "icons/clock.ico"};
    const char* labels[] = {"Run program", "File manager", "Control panel", "Clock"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        gfxReset();
        shell.look.fontHeight = c.fontHeight;
        loadFont(c.font, &shell.screen.normalFont);
        ASSERT_NE(shell.screen.normalFont, nullptr);
        startMode(c.mode);
        shell.look.desktopColor = c.desktop;
        shell.look.darkFrameColor = 0;
        clearScreen(shell.look.desktopColor);
        for (int i = 0; i < 4; ++i) {
            IconBitmap* icon = nullptr;
            ASSERT_EQ(loadIconFile(&icon, files[i]), 1) << files[i];
            // The icons stand 60 pixels apart, at x 20, 80, 140 and 200.
            const auto x = int16_t(20 + 60 * i);
            // Only the first icon is drawn as selected. In mode 6 both colours are 0, so there its
            // dark frame alone sets it apart.
            drawIcon(x, 20, icon, labels[i], i == 0 ? c.selected : c.icon);
            drawFrame(int16_t(x - 2), 18, 44, 24, i == 0 ? FS_DARK : FS_DESKTOP);
            // loadIconFile allocates a new icon on each pass, so this one is freed before the
            // pointer goes out of scope.
            farFree(icon);
        }
        const std::string png = drive.path(std::string(c.reference) + ".png");
        std::string error;
        ASSERT_TRUE(writeScreenshot(png, &error)) << error;
        EXPECT_TRUE(matchesReference(png, c.reference));
    }
}

} // namespace
