// The whole shell, headless, looked at as a user sees it: what one window draws stays inside
// what is visible of it, and nothing of the pointer stays behind where it was shown.
#include <string>
#include <vector>

#include "host/screenshot.h"
#include "support/velmora_test.h"

namespace {

const std::vector<std::string> CLOCK_ARGS = {"--clock", "2026-12-21T09:05:07"};

// Runs the script and gives the RGBA picture it left in shot.png.
std::vector<uint8_t> runAndShoot(const TempDrive& drive, const std::string& script) {
    RunResult result = runScript(
        drive, script + "wait 3\nscreenshot " + drive.path("shot.png") + "\n", CLOCK_ARGS);
    EXPECT_FALSE(result.timedOut) << result.output;
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    EXPECT_TRUE(readPng(drive.path("shot.png"), &rgba, &width, &height, &error)) << error;
    return rgba;
}

// A drive in the sample look: 640 x 480, 16 colours, the 16-pixel font.
struct SampleDrive : TempDrive {
    SampleDrive() {
        writeFile(onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    }
};

// No window active (Alt+F4 closes the clock), then the File manager or the Control panel icon
// opened by the keys or by two clicks, at (40, 40). The file manager's list begins at (50, 101).
const char* const FILE_MANAGER = "ext 107\next 77\nkey 13\nwait 2\n";
const char* const CONTROL_PANEL = "ext 107\nclick 160 30\nwait 2\nclick 160 30\nwait 2\n";

TEST(ShellVisualTest, DrawingUnderAShownPointerKeepsNoPieceOfIt) {
    // The pointer stands half on what is drawn and half beside it. Once it has moved away,
    // the picture must be the one of a run with the pointer elsewhere meanwhile.
    struct Case {
        const char* name;    // what is drawn
        const char* window;  // the input that opens the window
        const char* before;  // input after the window opened, before the pointer is placed
        const char* pointer; // where the pointer stands
        const char* draw;    // the input that draws
    };
    const Case cases[] = {
        // The list, with the pointer on its left edge.
        {"Down", FILE_MANAGER, "", "46 110", "ext 80\n"},
        {"F5", FILE_MANAGER, "", "46 110", "ext 63\n"},
        // NORMAL.CUR (third entry) copied, FONTS\ (first) entered, the copy pasted there.
        {"a paste", FILE_MANAGER, "ext 80\next 80\next 80\nkey 3\next 72\next 72\nkey 13\nwait 2\n",
         "46 110", "key 22\n"},
        // Dialogs open at (58, 58), their left frame under the pointer.
        {"the Create directory dialog", FILE_MANAGER, "", "54 100", "key 99\n"},
        {"the Change file name dialog", FILE_MANAGER, "ext 80\next 80\next 80\n", "54 100",
         "key 110\n"},
        {"the New shortcut dialog", CONTROL_PANEL, "", "54 100", "key 110\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string start = std::string(c.window) + c.before + "moveto 300 150\n";
        const std::string end = std::string("wait 2\n") + c.draw + "wait 2\nmoveto 400 150\n";
        SampleDrive shown;
        const std::vector<uint8_t> a =
            runAndShoot(shown, start + "moveto " + c.pointer + "\n" + end);
        SampleDrive elsewhere;
        const std::vector<uint8_t> b = runAndShoot(elsewhere, start + "moveto 500 100\n" + end);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b);
    }
}

TEST(ShellVisualTest, ATiledFileManagerBelowAnotherWindowDrawsNothingOverIt) {
    // In the sample look (640 x 480, 16-pixel font) Run program, the File manager and the
    // control panel are opened and tiled: Run program ends on top at (0, 0), the file manager
    // below it at x 213, where its list would lie over Run program's right part. The picture
    // must be the one a full redraw gives (a press on Run program's window-menu button, then
    // one outside the menu).
    const std::string tile = "key 13\nwait 2\nclick 100 30\nwait 2\nclick 100 30\nwait 2\n"
                             "click 160 30\nwait 2\nclick 160 30\nwait 2\next 108\nwait 2\n";
    SampleDrive tiled;
    const std::vector<uint8_t> a =
        runAndShoot(tiled, tile + "moveto 600 300\nwait 2\nmoveto 610 320\n");
    SampleDrive redrawn;
    const std::vector<uint8_t> b =
        runAndShoot(redrawn, tile + "click 8 8\nwait 2\nclick 600 300\nwait 2\nmoveto 610 320\n");
    ASSERT_EQ(a.size(), size_t{640 * 480 * 4});
    EXPECT_TRUE(a == b);
}

} // namespace
