// The whole shell, headless, looked at as a user sees it: what one window draws stays inside
// what is visible of it, nothing of the pointer stays behind where it was shown, and the
// clock stays readable when the settings change the font.
#include <string>
#include <sys/stat.h>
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

TEST(ShellVisualTest, AFileManagerBelowAnotherWindowDrawsNothingOverIt) {
    // A file manager below the active window reads its listing again. The picture must be
    // the one a full redraw gives afterwards (a press on the active window's window-menu
    // button, then one outside the menu).
    struct Case {
        const char* name;   // why the file manager reads its listing
        const char* script; // the input that leaves it below another window
        const char* menu;   // the active window's window-menu button then
    };
    const Case cases[] = {
        // Run program, the file manager and the control panel tiled: Run program ends on top
        // at (0, 0), the file manager below it at x 213, under Run program's right part.
        {"tiled",
         "key 13\nwait 2\nclick 100 30\nwait 2\nclick 100 30\nwait 2\n"
         "click 160 30\nwait 2\nclick 160 30\nwait 2\next 108\nwait 2\n",
         "8 8"},
        // The file manager at (40, 40) opens Create directory at (58, 58); the control panel
        // opens over both at (76, 76); the dialog is brought back by its title bar and makes
        // NEWDIR, and the control panel is active again over the file manager's list.
        {"a directory made",
         "ext 107\next 77\nkey 13\nwait 2\nkey 99\nwait 2\nclick 160 30\n"
         "wait 2\nclick 160 30\nwait 2\nclick 200 66\nwait 2\nkey 110\n"
         "type NEWDIR\nkey 13\nwait 2\n",
         "84 84"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDrive drawn;
        const std::vector<uint8_t> a =
            runAndShoot(drawn, std::string(c.script) + "moveto 600 300\nwait 2\nmoveto 610 320\n");
        SampleDrive redrawn;
        const std::vector<uint8_t> b =
            runAndShoot(redrawn, std::string(c.script) + "click " + c.menu +
                                     "\nwait 2\nclick 600 300\nwait 2\nmoveto 610 320\n");
        ASSERT_EQ(a.size(), size_t{640 * 480 * 4});
        EXPECT_TRUE(a == b);
    }
}

TEST(ShellVisualTest, TheClockShowsItsTimeInTheCornerAfterTheFontChanged) {
    // The control panel's Configuration runs a settings program (here a stand-in that puts
    // NEW.INI in place of SETUP.INI) and applies what it wrote. The start-up clock must keep
    // one row of the new font as its body, in the bottom-right corner.
    struct Case {
        const char* name; // the change
        int before;       // first settings line at start
        int after;        // first settings line written by the settings program
        int y;            // the clock's y afterwards
        int height;       // its body height afterwards
    };
    const Case cases[] = {
        {"8 to 16 pixels", 18, 50, 444, 18},
        {"16 to 8 pixels", 50, 18, 460, 10},
        {"640 x 200 to 640 x 480 and 16 pixels", 6, 50, 444, 18},
    };
    const std::string sample = readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI");
    const std::string rest = sample.substr(sample.find('\n'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDrive drive;
        writeFile(drive.onC("SETUP.INI"), std::to_string(c.before) + rest);
        writeFile(drive.onC("NEW.INI"), std::to_string(c.after) + rest);
        writeFile(drive.onC("DOS/PREFSET.COM"), "#!/bin/sh\n/bin/cp NEW.INI SETUP.INI\n");
        chmod(drive.onC("DOS/PREFSET.COM").c_str(), 0755);
        RunResult run =
            runScript(drive, "click 160 30\nwait 2\nclick 160 30\nwait 2\nkey 99\nwait 2\n");
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        ASSERT_EQ(run.dump["screenHeight"], 480);
        const nlohmann::json& clock = run.dump["windows"][0];
        ASSERT_EQ(clock["title"], "Clock");
        EXPECT_EQ(clock["x"], 490);
        EXPECT_EQ(clock["y"], c.y);
        EXPECT_EQ(clock["height"], c.height);
    }
}

} // namespace
