// The exit question: Esc on the desktop ends the shell only after Yes.
#include <vector>

#include "app/main_loop.h"
#include "widget_fixture.h"
#include "wm/window.h"

namespace {

std::vector<int16_t> keysSeen; // keys the active window's handler was given

WindowEvent recordKeys(Window*, WindowEvent event, MouseState*, int16_t* key) {
    if (key != nullptr && *key != -1) {
        keysSeen.push_back(*key);
    }
    return event;
}

using ExitQuestionTest = WidgetTest;

TEST_F(ExitQuestionTest, NoPassesTheEscOnAndYesEndsTheLoop) {
    keysSeen.clear();
    Window* window = addWindow(300, 200, 200, 100);
    window->handler = recordKeys;
    shell.pointer.loopMouse = nullptr;
    feed({key(27), key('e'), key(27), key(13)});
    runMainLoop();
    EXPECT_TRUE(inputConsumed());
    EXPECT_EQ(keysSeen, (std::vector<int16_t>{27}));
}

TEST(ExitQuestionShellTest, EscThenEnterEndsTheShell) {
    TempDrive drive;
    RunResult run = runScript(drive, "wait 5\nkey 27\nkey 13\n");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_TRUE(run.dump.is_object());
    ASSERT_EQ(run.dump["messageBoxes"].size(), 1u);
    EXPECT_EQ(run.dump["messageBoxes"][0]["title"], "Exit");
    EXPECT_EQ(run.dump["messageBoxes"][0]["text"], "Exit to dos?");
    EXPECT_EQ(run.dump["messageBoxes"][0]["result"], 0);
    EXPECT_EQ(run.dump["exitStatus"], 0);
}

TEST(ExitQuestionShellTest, EscThenNoKeepsItRunning) {
    TempDrive drive;
    // "No" at (90, 60) on the screen: the box is at (20, 20), its body 10 lower.
    RunResult run = runScript(drive, "wait 5\nkey 27\nclick 100 64\nwait 5\n");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 3) << run.output; // the script ended with the shell running
    ASSERT_TRUE(run.dump.is_object());
    ASSERT_EQ(run.dump["messageBoxes"].size(), 1u);
    EXPECT_EQ(run.dump["messageBoxes"][0]["result"], 1);
    EXPECT_TRUE(run.dump["exitStatus"].is_null());
    EXPECT_EQ(run.dump["windowCount"], 1); // the clock, the box gone again
}

} // namespace
