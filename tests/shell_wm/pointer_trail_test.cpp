// The whole shell, headless: windows drawn while the pointer is shown, or under it after a
// drag, leave no piece of the pointer or of the old background behind once it moves on.
#include <string>
#include <vector>

#include "host/screenshot.h"
#include "support/velmora_test.h"

namespace {

const std::vector<std::string> CLOCK_ARGS = {"--clock", "2026-12-21T09:05:07"};

struct Picture {
    std::vector<uint8_t> rgba; // 4 bytes a pixel, rows top to bottom
    int width = 0;             // pixels
    int height = 0;            // pixels

    uint32_t at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
        return uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2];
    }
};

// Runs the script and gives the picture it left in shot.png.
Picture runAndShoot(const TempDrive& drive, const std::string& script) {
    RunResult result = runScript(
        drive, script + "wait 3\nscreenshot " + drive.path("shot.png") + "\n", CLOCK_ARGS);
    EXPECT_FALSE(result.timedOut) << result.output;
    Picture picture;
    std::string error;
    EXPECT_TRUE(
        readPng(drive.path("shot.png"), &picture.rgba, &picture.width, &picture.height, &error))
        << error;
    return picture;
}

TEST(PointerTrailTest, DrawingUnderAShownPointerKeepsNoPieceOfIt) {
    // Each script runs twice: with the pointer shown over the place that is drawn, and with
    // it elsewhere. Once the pointer has moved away the two pictures must be the same.
    struct TrailCase {
        const char* name;   // what is drawn under the pointer
        const char* before; // the input before the pointer is placed
        const char* over;   // the pointer over the place that is drawn next
        const char* after;  // the input after it, ending with the pointer at (400, 150)
    };
    const TrailCase cases[] = {
        // Enter in the clock opens Run program at (40, 40), over the right part of a pointer
        // at (36, 36).
        {"a window opened by Enter", "", "moveto 36 36\n", "key 13\nwait 2\nmoveto 400 150\n"},
        // Run program's window menu drops to (40, 50); Down selects its second item, at rows
        // 60 to 69, under a pointer at (60, 62).
        {"a window-menu item selected by a key", "click 40 30\nwait 2\next 50\nwait 2\n",
         "moveto 60 62\n", "ext 80\nwait 2\nmoveto 400 150\n"},
        // Alt+F5 and Alt+F6 move Run program from (40, 40) to (0, 0) and to (50, 10), each time
        // under a pointer at (150, 100).
        {"windows tiled", "click 40 30\nwait 2\n", "moveto 150 100\n",
         "ext 108\nwait 2\nmoveto 400 150\n"},
        {"windows cascaded", "click 40 30\nwait 2\n", "moveto 150 100\n",
         "ext 109\nwait 2\nmoveto 400 150\n"},
        // Keys that find nothing to act on draw nothing: Alt+F3 with the clock minimised, and
        // Alt+Tab with it closed.
        {"nothing to minimise", "ext 106\nwait 2\n", "moveto 150 100\n",
         "ext 106\nwait 2\nmoveto 400 150\n"},
        {"nothing to bring back", "ext 107\nwait 2\n", "moveto 150 100\n",
         "ext 165\nwait 2\nmoveto 400 150\n"},
    };
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDrive shown;
        const Picture a = runAndShoot(shown, std::string(c.before) + "moveto 300 150\n" + c.over +
                                                 "wait 2\n" + c.after);
        TempDrive elsewhere;
        const Picture b =
            runAndShoot(elsewhere, std::string(c.before) +
                                       "moveto 300 150\nmoveto 500 100\nwait 2\n" + c.after);
        ASSERT_EQ(a.width, 640);
        EXPECT_TRUE(a.rgba == b.rgba);
    }
}

TEST(PointerTrailTest, AnIconDraggedUnderAWindowLeavesNoDesktopUnderThePointer) {
    // In the sample look the desktop and a window body differ. Run program opens at (40, 40)
    // with its body from row 58 down; the Clock icon is dragged until the pointer stands on
    // the plain body right of the buttons, then the pointer moves away.
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    const Picture shot = runAndShoot(drive, "click 40 30\nwait 2\nmoveto 220 30\ndown\n"
                                            "moveto 221 31\nmoveto 260 135\nup\nwait 2\n"
                                            "moveto 400 300\n");
    ASSERT_EQ(shot.height, 480);
    const uint32_t body = shot.at(300, 150);
    for (int y = 135; y < 147; y++) {
        for (int x = 260; x < 268; x++) {
            ASSERT_EQ(shot.at(x, y), body) << "at " << x << ", " << y;
        }
    }
}

} // namespace
