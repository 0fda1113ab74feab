// The script runner against the emulated PC: each input waits until the shell has taken the
// one before, and the run ends only once the script is used up and the shell asks for a key.
#include <gtest/gtest.h>

#include "dos/dos.h"
#include "host/script.h"
#include "pc/machine.h"
#include "pc/mouse.h"

namespace {

class ScriptRun : public ::testing::Test {
  protected:
    void SetUp() override {
        machineReset();
        mouseDriverReset();
        mouseSetLimits(640, 200);
    }
    void start(const char* text) {
        std::vector<ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(parseScript(text, "/tmp", &commands, &error)) << error;
        scriptStart(commands);
    }
    // What the shell's motion read would give now.
    int readDx() {
        int16_t dx = 0, dy = 0;
        mouseMotionCounters(&dx, &dy);
        return dx;
    }
};

TEST_F(ScriptRun, MotionWaitsForTheDriverRead) {
    start("move 5 0\nmove 7 0\n");
    EXPECT_EQ(scriptPoll(POLL_MOUSE_MOTION, false), SCRIPT_GO_ON);
    EXPECT_EQ(scriptPoll(POLL_KEYBOARD, false), SCRIPT_GO_ON); // not read yet: no second move
    EXPECT_EQ(readDx(), 5);
    EXPECT_EQ(scriptPoll(POLL_MOUSE_MOTION, false), SCRIPT_GO_ON);
    EXPECT_EQ(readDx(), 7);
    EXPECT_EQ(readDx(), 0);
}

TEST_F(ScriptRun, ClickIsMoveDownUpEachAfterARead) {
    start("click 200 50\n");
    scriptPoll(POLL_MOUSE_MOTION, false);
    EXPECT_EQ(mouseButtonStatus(), 0); // only the motion is there yet
    scriptPoll(POLL_MOUSE_BUTTON, false);
    EXPECT_EQ(mouseButtonStatus(), 0); // and it has not been read
    int16_t dx = 0, dy = 0;
    mouseMotionCounters(&dx, &dy);
    EXPECT_EQ(dx, 40);
    EXPECT_EQ(dy, -50);
    scriptPoll(POLL_MOUSE_BUTTON, false);
    EXPECT_EQ(mouseButtonStatus(), 1);
    scriptPoll(POLL_MOUSE_BUTTON, false);
    EXPECT_EQ(mouseButtonStatus(), 0);
    int x = 0, y = 0;
    mouseDriverPosition(&x, &y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 50);
}

TEST_F(ScriptRun, RightButtonAndLeftAreHeldApart) {
    start("down\nrdown\nup\nrup\n");
    const uint16_t expected[] = {1, 3, 2, 0};
    for (uint16_t buttons : expected) {
        scriptPoll(POLL_MOUSE_BUTTON, false);
        EXPECT_EQ(mouseButtonStatus(), buttons);
    }
}

TEST_F(ScriptRun, WaitLetsPollsPassWithoutInput) {
    start("wait 3\nmove 1 0\n");
    for (int poll = 1; poll <= 4; poll++) {
        scriptPoll(POLL_MOUSE_MOTION, false);
        EXPECT_EQ(readDx(), 0) << "poll " << poll;
    }
    scriptPoll(POLL_MOUSE_MOTION, false);
    EXPECT_EQ(readDx(), 1);
}

TEST_F(ScriptRun, SleepGivesTheShellAPassAfterEverySecond) {
    start("sleep 1.5\nmove 1 0\n");
    scriptPoll(POLL_KEYBOARD, false);     // the first second
    scriptPoll(POLL_MOUSE_MOTION, false); // same pass: nothing more
    scriptPoll(POLL_KEYBOARD, false);     // next pass: the half second
    scriptPoll(POLL_MOUSE_MOTION, false);
    EXPECT_EQ(readDx(), 0);
    scriptPoll(POLL_KEYBOARD, false); // and then the move
    EXPECT_EQ(readDx(), 1);
}

TEST_F(ScriptRun, UsedUpScriptEndsWhenTheShellAsksForAKey) {
    start("");
    EXPECT_EQ(scriptPoll(POLL_MOUSE_MOTION, false), SCRIPT_GO_ON);
    EXPECT_EQ(scriptPoll(POLL_KEYBOARD, false), SCRIPT_GO_ON); // the pass that took the input
    EXPECT_EQ(scriptPoll(POLL_MOUSE_BUTTON, false), SCRIPT_GO_ON);
    EXPECT_EQ(scriptPoll(POLL_KEYBOARD, false), SCRIPT_DONE);

    start("");
    EXPECT_EQ(scriptPoll(POLL_KEYBOARD, true), SCRIPT_DONE); // blocked: nothing can come
}

TEST_F(ScriptRun, MouseInputPassesWhileTheShellBlocksOnAKey) {
    start("move 3 0\nmove 4 0\n");
    EXPECT_EQ(scriptPoll(POLL_KEYBOARD, true), SCRIPT_DONE);
    EXPECT_EQ(readDx(), 7);
}

TEST_F(ScriptRun, ChildTextWaitsForARunningProgram) {
    start("child exit\\r\nmove 1 0\n");
    for (int poll = 0; poll < 3; poll++) {
        EXPECT_EQ(scriptPoll(POLL_MOUSE_MOTION, false), SCRIPT_GO_ON);
        EXPECT_EQ(readDx(), 0);
    }
    EXPECT_EQ(scriptPoll(POLL_CHILD, false), SCRIPT_GO_ON); // the text goes to the program
    EXPECT_EQ(scriptPoll(POLL_CHILD, false), SCRIPT_GO_ON); // the move waits for the shell
    EXPECT_EQ(readDx(), 0);
    scriptPoll(POLL_MOUSE_MOTION, false);
    EXPECT_EQ(readDx(), 1);
}

TEST_F(ScriptRun, ChildTextWithNoProgramWhileTheShellBlocksIsStuck) {
    start("child x\n");
    EXPECT_EQ(scriptPoll(POLL_KEYBOARD, true), SCRIPT_STUCK);
    EXPECT_NE(scriptStuckReason().find("line 1"), std::string::npos);
}

TEST_F(ScriptRun, InputTheShellNeverTakesEndsAsStuck) {
    start("move 1 1\nmove 2 2\n");
    ScriptResult result = SCRIPT_GO_ON;
    int polls = 0;
    while (result == SCRIPT_GO_ON && polls < 10000000) {
        result = scriptPoll(POLL_KEYBOARD, false); // a loop that reads only the keyboard
        polls++;
    }
    EXPECT_EQ(result, SCRIPT_STUCK);
    EXPECT_NE(scriptStuckReason().find("line 1"), std::string::npos);
}

TEST_F(ScriptRun, NoMouseDriverLetsMouseCommandsPass) {
    mouseDriverInstall(false);
    start("click 10 10\nmove 5 5\n");
    EXPECT_EQ(scriptPoll(POLL_KEYBOARD, false), SCRIPT_GO_ON);
    EXPECT_EQ(scriptPoll(POLL_KEYBOARD, false), SCRIPT_DONE);
}

TEST_F(ScriptRun, KeysWaitUntilRead) {
    start("type ab\next 72\nkey 13\n");
    // Each read gives one code; an extended key is two reads of the one queued key.
    const uint8_t expected[] = {'a', 'b', 0, 72, 13};
    for (uint8_t code : expected) {
        scriptPoll(POLL_KEYBOARD, false);
        scriptPoll(POLL_KEYBOARD, false); // a second poll before the read adds nothing
        ASSERT_TRUE(dosKeyWaiting()) << int(code);
        EXPECT_EQ(dosReadKey(), code);
    }
    EXPECT_FALSE(dosKeyWaiting());
}

int breaksSeen = 0;
void countBreak(CpuRegisters*) {
    breaksSeen++;
}

TEST_F(ScriptRun, BreakWaitsUntilAKeyboardCallHasSeenIt) {
    breaksSeen = 0;
    dosSetVector(INT_BREAK, countBreak);
    start("break\nkey 65\n");
    scriptPoll(POLL_KEYBOARD, false);
    scriptPoll(POLL_KEYBOARD, false); // not seen yet: the key stays back
    EXPECT_EQ(breaksSeen, 0);
    EXPECT_FALSE(dosKeyWaiting()); // the break goes to INT 23h, no key is waiting
    EXPECT_EQ(breaksSeen, 1);
    scriptPoll(POLL_KEYBOARD, false);
    ASSERT_TRUE(dosKeyWaiting());
    EXPECT_EQ(dosReadKey(), 65);
}

} // namespace
