// The keyboard: queue, push-back, extended keys, Ctrl-Break through INT 23h, front-end polls.
#include "dos_fixture.h"
#include "support/scripted_input.h"

namespace {

int breakCalls = 0; // INT 23h calls seen by the test handler

void countBreak(CpuRegisters*) {
    breakCalls++;
}

// Ctrl-Break handler that pushes Ctrl+C back, as the shell's own does.
void pushBackBreak(CpuRegisters*) {
    breakCalls++;
    dosPushKey(3);
}

} // namespace

class KeyboardTest : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        breakCalls = 0;
        dosSetVector(INT_BREAK, countBreak);
    }
};

TEST_F(KeyboardTest, QueuePushBackAndExtendedKeys) {
    EXPECT_FALSE(dosKeyWaiting());
    machineKeyPress('a');
    machineExtendedKeyPress(72);
    EXPECT_FALSE(machineKeyQueueEmpty());
    EXPECT_TRUE(dosPushKey('z'));
    EXPECT_FALSE(dosPushKey('y')); // one place only
    EXPECT_TRUE(dosKeyWaiting());
    const uint8_t expected[] = {'z', 'a', 0, 72};
    for (uint8_t code : expected)
        EXPECT_EQ(dosReadKey(), code);
    EXPECT_TRUE(machineKeyQueueEmpty());
    EXPECT_FALSE(dosKeyWaiting());
    EXPECT_EQ(machineKeyReads(), 4u);
    EXPECT_EQ(breakCalls, 0);
}

TEST_F(KeyboardTest, CtrlBreakCallsInt23AndTheCallGoesOn) {
    machineBreak();
    EXPECT_FALSE(machineKeyQueueEmpty());
    EXPECT_FALSE(dosKeyWaiting());
    EXPECT_EQ(breakCalls, 1);
    EXPECT_TRUE(machineKeyQueueEmpty());

    // A read sees the break, then goes on to the key.
    machineBreak();
    machineKeyPress('k');
    EXPECT_EQ(dosReadKey(), 'k');
    EXPECT_EQ(breakCalls, 2);

    // Ctrl+C typed counts as a break; a scan code 3 after 0 does not.
    machineKeyPress(3);
    machineExtendedKeyPress(3);
    EXPECT_TRUE(dosKeyWaiting());
    EXPECT_EQ(breakCalls, 3);
    EXPECT_EQ(dosReadKey(), 0);
    EXPECT_EQ(dosReadKey(), 3);
    EXPECT_EQ(breakCalls, 3);
}

TEST_F(KeyboardTest, PushedBackCtrlCSkipsTheBreakCheck) {
    dosSetVector(INT_BREAK, pushBackBreak);
    machineBreak();
    EXPECT_TRUE(dosKeyWaiting()); // the handler's push-back is waiting
    EXPECT_EQ(breakCalls, 1);
    EXPECT_EQ(dosReadKey(), 3);
    EXPECT_EQ(breakCalls, 1);
    // A pending break waits behind a pushed-back key.
    dosPushKey('x');
    machineBreak();
    EXPECT_EQ(dosReadKey(), 'x');
    EXPECT_EQ(breakCalls, 1);
    EXPECT_EQ(dosReadKey(), 3);
    EXPECT_EQ(breakCalls, 2);
}

TEST_F(KeyboardTest, ReadsWaitOnTheFrontEnd) {
    int polls = 0;         // front-end polls
    int blockingPolls = 0; // polls that had to produce input
    scriptedInputReset();
    scriptedInputProbe([&](PollKind kind, bool blocking) {
        EXPECT_EQ(kind, POLL_KEYBOARD);
        polls++;
        blockingPolls += blocking ? 1 : 0;
    });
    platformSetFrontEnd(scriptedFrontEnd());
    EXPECT_FALSE(dosKeyWaiting());
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(blockingPolls, 0);
    scriptedInputFeed({key('q')});
    EXPECT_EQ(dosReadKey(), 'q');
    EXPECT_EQ(blockingPolls, 1);
    machineKeyPress('r');
    EXPECT_EQ(dosReadKey(), 'r'); // a queued key needs no poll
    EXPECT_EQ(blockingPolls, 1);
    scriptedInputReset(); // the probe counts into this test's locals
}
