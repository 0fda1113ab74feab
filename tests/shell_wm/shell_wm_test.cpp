// The whole shell, headless: the clock at start-up and its updates, the window menu and the
// global keys on clock windows, and the desktop selection from the keyboard.
#include <string>

#include "host/screenshot.h"
#include "support/velmora_test.h"

namespace {

using nlohmann::json;

const std::vector<std::string> CLOCK_ARGS = {"--clock", "2026-12-21T09:05:07"};

// The text of a clock window's label.
std::string clockText(const json& window) {
    return window["widgets"][0]["text"];
}

class ShellWmTest : public ::testing::Test {
  protected:
    TempDrive drive;

    RunResult run(const std::string& script) {
        RunResult result = runScript(drive, script, CLOCK_ARGS);
        EXPECT_FALSE(result.timedOut) << result.output;
        EXPECT_TRUE(result.dump.is_object()) << result.output;
        return result;
    }
    json dumpAt(const std::string& name) { return readJson(drive.path(name)); }
};

TEST_F(ShellWmTest, StartUpShowsOneActiveClockInTheCorner) {
    RunResult result = run("");
    const json& dump = result.dump;
    EXPECT_EQ(dump["screenWidth"], 640);
    EXPECT_EQ(dump["screenHeight"], 200);
    ASSERT_EQ(dump["windowCount"], 1);
    EXPECT_EQ(dump["activeWindow"], 0);
    const json& clock = dump["windows"][0];
    EXPECT_EQ(clock["title"], "Clock");
    EXPECT_EQ(clock["x"], 490);
    EXPECT_EQ(clock["y"], 180);
    EXPECT_EQ(clock["width"], 150);
    EXPECT_EQ(clock["height"], 10);
    EXPECT_EQ(clock["flags"], 0x02);
    EXPECT_EQ(clockText(clock), "mon 21. 12. 2026 - 9:05:07");
    EXPECT_EQ(dump["selectedIcon"], 0);
    EXPECT_EQ(dump["messageBoxes"].size(), 0u);
}

TEST_F(ShellWmTest, ClockChangesOncePerSecondAndNotInBetween) {
    run("wait 3\ndump " + drive.path("a.json") + "\nsleep 1\nwait 3\ndump " + drive.path("b.json") +
        "\nwait 3\ndump " + drive.path("c.json") + "\nsleep 2\nwait 3\n" + "dump " +
        drive.path("d.json") + "\n");
    const char* expected[][2] = {{"a.json", "mon 21. 12. 2026 - 9:05:07"},
                                 {"b.json", "mon 21. 12. 2026 - 9:05:08"},
                                 {"c.json", "mon 21. 12. 2026 - 9:05:08"},
                                 {"d.json", "mon 21. 12. 2026 - 9:05:10"}};
    for (const auto& e : expected) {
        json dump = dumpAt(e[0]);
        ASSERT_TRUE(dump.is_object()) << e[0];
        EXPECT_EQ(clockText(dump["windows"][0]), e[1]) << e[0];
    }
}

TEST_F(ShellWmTest, MinimisedClockStopsUntilRestored) {
    // Alt+F3 minimises the clock, Alt+Tab brings it back.
    RunResult result =
        run("ext 106\nsleep 2\nwait 3\ndump " + drive.path("a.json") + "\next 165\nwait 3\n");
    json minimised = dumpAt("a.json");
    EXPECT_EQ(minimised["activeWindow"], -1);
    EXPECT_EQ(minimised["windows"][0]["flags"], 0x12);
    EXPECT_EQ(clockText(minimised["windows"][0]), "mon 21. 12. 2026 - 9:05:07");
    EXPECT_EQ(result.dump["activeWindow"], 0);
    EXPECT_EQ(result.dump["windows"][0]["flags"], 0x02);
    EXPECT_EQ(clockText(result.dump["windows"][0]), "mon 21. 12. 2026 - 9:05:09");
}

TEST_F(ShellWmTest, ClockIconOpensFurtherClocksAtTheSamePlace) {
    // With the clock active the arrows select desktop icons and Enter opens the selection.
    RunResult result = run("ext 77\next 77\next 77\nkey 13\nkey 13\nwait 3\n");
    const json& dump = result.dump;
    EXPECT_EQ(dump["selectedIcon"], 3);
    ASSERT_EQ(dump["windowCount"], 3);
    EXPECT_EQ(dump["activeWindow"], 2);
    for (const json& window : dump["windows"]) {
        EXPECT_EQ(window["x"], 490);
        EXPECT_EQ(window["y"], 180);
        EXPECT_EQ(clockText(window), "mon 21. 12. 2026 - 9:05:07");
    }
}

TEST_F(ShellWmTest, WindowMenuAndGlobalKeysOnTheClock) {
    struct KeyCase {
        const char* name;   // what the keys do
        const char* script; // the keys
        int windowCount;    // afterwards
        int activeWindow;   // afterwards
        int x;              // the first window's x afterwards (when it exists)
        int flags;          // the first window's flags afterwards (when it exists)
    };
    const KeyCase cases[] = {
        {"Move window five pixels right, Esc keeps it",
         "ext 50\nkey 13\next 77\next 77\next 77\next 77\next 77\nkey 27\n", 1, 0, 495, 0x02},
        {"Minimize is the third item", "ext 50\next 80\next 80\nkey 13\n", 1, -1, 490, 0x12},
        {"Down stops at the last item", "ext 50\next 80\next 80\next 80\nkey 13\n", 1, -1, 490,
         0x12},
        {"Close window", "ext 50\next 80\nkey 13\n", 0, -1, 0, 0},
        {"Esc leaves the menu", "ext 50\nkey 27\n", 1, 0, 490, 0x02},
        {"Alt+F4 closes the active window", "ext 107\n", 0, -1, 0, 0},
        {"Alt+F4 without an active window does nothing", "ext 106\next 107\n", 1, -1, 490, 0x12},
        {"Alt+F2 minimises all and restores the clocks", "ext 105\n", 1, 0, 490, 0x02},
        {"Alt+F5 and Alt+F6 leave clocks alone", "ext 108\next 109\n", 1, 0, 490, 0x02},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult result = run(std::string(c.script) + "wait 3\n");
        const json& dump = result.dump;
        ASSERT_EQ(dump["windowCount"], c.windowCount);
        EXPECT_EQ(dump["activeWindow"], c.activeWindow);
        if (c.windowCount > 0) {
            EXPECT_EQ(dump["windows"][0]["x"], c.x);
            EXPECT_EQ(dump["windows"][0]["y"], 180);
            EXPECT_EQ(dump["windows"][0]["flags"], c.flags);
        }
    }
}

TEST_F(ShellWmTest, ArrowsWithoutAWindowWorkOnTheDesktop) {
    // Alt+F4 closes the clock; then Right twice, Alt+Down moves Control panel, Right selects
    // Clock and Enter opens a new clock.
    RunResult result = run("ext 107\next 77\next 77\next 160\next 77\nkey 13\nwait 3\n");
    const json& dump = result.dump;
    EXPECT_EQ(dump["selectedIcon"], 3);
    EXPECT_EQ(dump["icons"][2]["x"], 140);
    EXPECT_EQ(dump["icons"][2]["y"], 30);
    ASSERT_EQ(dump["windowCount"], 1);
    EXPECT_EQ(dump["windows"][0]["title"], "Clock");
    EXPECT_EQ(dump["activeWindow"], 0);
}

} // namespace

namespace {

TEST_F(ShellWmTest, ExitQuestionAnsweredNoKeepsTheShellRunning) {
    RunResult no = run("key 27\nkey 27\nwait 3\n");
    EXPECT_EQ(no.exitStatus, 3);
    ASSERT_EQ(no.dump["messageBoxes"].size(), 1u);
    EXPECT_EQ(no.dump["messageBoxes"][0]["title"], "Exit");
    EXPECT_EQ(no.dump["messageBoxes"][0]["text"], "Exit to dos?");
    EXPECT_EQ(no.dump["windowCount"], 1);

    RunResult yes = run("key 27\nkey 13\n");
    EXPECT_EQ(yes.exitStatus, 0);
}

TEST_F(ShellWmTest, IdleSecondsStartTheScreenSaver) {
    // The built-in settings with a saver timeout of 5 seconds and a saver that is missing.
    writeFile(drive.onC("SETUP.INI"),
              "6\n0\n0\n1\n1\n1\n0\n0\n1\n0\n0\n0\n255\n0\n0\n1\n1\n0\n1\n0\n0\n5\nNOSUCH\n");
    std::string seconds;
    for (int i = 0; i < 5; i++) {
        seconds += "sleep 1\nwait 2\n";
    }
    RunResult result =
        run("sleep 1\nwait 2\nsleep 1\nwait 2\nsleep 1\nwait 2\ndump " + drive.path("three.json") +
            "\nkey 120\nwait 2\ndump " + drive.path("key.json") + "\n" + seconds + "dump " +
            drive.path("five.json") + "\nsleep 1\nwait 2\nkey 13\nwait 2\n");
    EXPECT_EQ(dumpAt("three.json")["idleSeconds"], 3);
    EXPECT_EQ(dumpAt("key.json")["idleSeconds"], 0);
    json five = dumpAt("five.json");
    EXPECT_EQ(five["idleSeconds"], 5);
    EXPECT_EQ(five["messageBoxes"].size(), 0u);
    // The sixth second starts the saver, which cannot be found.
    ASSERT_EQ(result.dump["messageBoxes"].size(), 1u);
    std::string text = result.dump["messageBoxes"][0]["text"];
    EXPECT_NE(text.find("Cannot find"), std::string::npos) << text;
    EXPECT_NE(text.find("SCRNSVRS/NOSUCH"), std::string::npos) << text;
    EXPECT_EQ(result.dump["idleSeconds"], 0);
}

} // namespace

namespace {

TEST_F(ShellWmTest, DesktopIconsWithTheMouse) {
    struct MouseCase {
        const char* name;   // what the mouse does
        const char* script; // the input
        int selected;       // selectedIcon afterwards
        int iconX;          // File manager's x afterwards
        int iconY;          // File manager's y afterwards
        int windows;        // windowCount afterwards
    };
    const MouseCase cases[] = {
        {"a click selects", "click 100 35\n", 1, 80, 20, 1},
        {"the edge of the box is outside", "click 80 35\n", 0, 80, 20, 1},
        {"a drag moves without the first movement",
         "moveto 100 35\ndown\nmove 5 0\nmove 10 7\nmove 1 1\nup\n", 0, 91, 28, 1},
        {"a second click opens the selection", "click 220 35\nclick 220 35\n", 3, 80, 20, 2},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult result = run(std::string(c.script) + "wait 3\n");
        const json& dump = result.dump;
        EXPECT_EQ(dump["selectedIcon"], c.selected);
        EXPECT_EQ(dump["icons"][1]["x"], c.iconX);
        EXPECT_EQ(dump["icons"][1]["y"], c.iconY);
        EXPECT_EQ(dump["windowCount"], c.windows);
    }
}

} // namespace

namespace {

// Moves the clock 50 pixels up with the keyboard so that its whole menu is on the screen:
// it then stands at (490, 130) and its menu covers x 490..589, y 140..169.
std::string clockUp() {
    std::string keys = "ext 50\nkey 13\n";
    for (int i = 0; i < 50; i++) {
        keys += "ext 72\n";
    }
    return keys + "key 13\nwait 2\n";
}

TEST_F(ShellWmTest, WindowMenuWithTheMouse) {
    struct MenuCase {
        const char* name;   // what the mouse does after opening the menu
        const char* script; // input once the menu button was clicked
        int windowCount;    // afterwards
        int flags;          // the clock's flags afterwards, when it exists
    };
    const MenuCase cases[] = {
        {"a click on an item chooses it", "click 520 155\n", 0, 0},
        {"the release decides the item", "moveto 520 145\ndown\nmoveto 520 165\nup\n", 1, 0x12},
        {"a release outside dismisses it", "moveto 520 145\ndown\nmoveto 620 100\nup\n", 1, 0x02},
        {"a press below the last item dismisses it", "click 520 175\n", 1, 0x02},
        {"a press on the left edge is outside", "click 490 145\n", 1, 0x02},
        {"Esc leaves it", "key 27\n", 1, 0x02},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult result = run(clockUp() + "click 494 134\n" + c.script + "wait 3\n");
        const json& dump = result.dump;
        ASSERT_EQ(dump["windowCount"], c.windowCount);
        if (c.windowCount > 0) {
            EXPECT_EQ(dump["windows"][0]["y"], 130);
            EXPECT_EQ(dump["windows"][0]["flags"], c.flags);
        }
    }
}

} // namespace

namespace {

// Three Run program dialogs opened from the clock's Enter (Alt+Tab brings the clock back to
// the top between them). Each opens editing its program field, which Esc leaves.
const char* THREE_DIALOGS = "key 13\nwait 2\nkey 27\next 165\nkey 13\nwait 2\nkey 27\next 165\n"
                            "ext 165\nkey 13\nwait 2\nkey 27\n";

TEST_F(ShellWmTest, DialogsCascadeWhenCreatedAndWithAltF6) {
    RunResult created = run(THREE_DIALOGS);
    ASSERT_EQ(created.dump["windowCount"], 4);
    RunResult cascaded = run(std::string(THREE_DIALOGS) + "ext 109\nwait 2\n");
    ASSERT_EQ(cascaded.dump["windowCount"], 4);
    for (int i = 1; i <= 3; i++) {
        SCOPED_TRACE(i);
        const json& made = created.dump["windows"][i];
        EXPECT_EQ(made["title"], "Run program");
        EXPECT_EQ(made["x"], 30 + 10 * i);
        EXPECT_EQ(made["y"], 30 + 10 * i);
        const json& moved = cascaded.dump["windows"][i];
        EXPECT_EQ(moved["x"], 40 + 10 * i);
        EXPECT_EQ(moved["y"], 10 * i);
    }
    EXPECT_EQ(cascaded.dump["activeWindow"], 3);
    EXPECT_EQ(cascaded.dump["windows"][0]["x"], 490);
}

} // namespace

namespace {

TEST_F(ShellWmTest, MenuLeftFromTheKeyboardLeavesNothingBehind) {
    // The clock's menu reaches below the clock; after Esc the desktop shows there again.
    run(clockUp() + "ext 50\nwait 2\nscreenshot " + drive.path("open.png") + "\nkey 27\nwait 2\n" +
        "screenshot " + drive.path("left.png") + "\n");
    auto rgbaAt = [](const std::vector<uint8_t>& rgba, int width, int x, int y) {
        size_t at = (static_cast<size_t>(y) * width + x) * 4;
        return std::vector<uint8_t>(rgba.begin() + at, rgba.begin() + at + 4);
    };
    for (const char* name : {"open.png", "left.png"}) {
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string error;
        ASSERT_TRUE(readPng(drive.path(name), &rgba, &width, &height, &error)) << error;
        // Row 158 is the line under the menu's second item, below the clock's body.
        bool same = rgbaAt(rgba, width, 520, 158) == rgbaAt(rgba, width, 300, 100);
        EXPECT_EQ(same, std::string(name) == "left.png") << name;
    }
}

} // namespace
