// The mouse driver: reset, counters read once, the driver's own position and its limits.
#include <algorithm>

#include "adapter_fixture.h"
#include "support/scripted_input.h"

namespace {

struct Motion {
    int16_t dx, dy;
};

Motion readCounters() {
    Motion m{};
    mouseMotionCounters(&m.dx, &m.dy);
    return m;
}

TEST_F(AdapterTest, MouseResetAndCountersReadOnce) {
    EXPECT_EQ(mouseReset(), 2);
    mouseHostMove(5, -3);
    mouseHostMove(1, 1);
    Motion first = readCounters();
    EXPECT_EQ(first.dx, 6);
    EXPECT_EQ(first.dy, -2);
    Motion second = readCounters();
    EXPECT_EQ(second.dx, 0);
    EXPECT_EQ(second.dy, 0);
    mouseHostButtons(3);
    EXPECT_EQ(mouseButtonStatus(), 3);
    EXPECT_EQ(mouseMotionReads(), 2u);
    EXPECT_EQ(mouseButtonReads(), 1u);

    mouseDriverInstall(false);
    EXPECT_FALSE(mouseDriverPresent());
    EXPECT_EQ(mouseReset(), 0);
}

// moveto X Y gives the mickeys that bring a pointer following the shell's rule (one mickey
// one pixel, clamped at each read) exactly to (X, Y), in each mode's screen.
TEST_F(AdapterTest, MouseMoveToMatchesAClampedPointer) {
    struct Case {
        uint8_t mode;
        int toX, toY; // asked for
        int atX, atY; // where the pointer ends
    } cases[] = {
        {0x12, 600, 470, 600, 470}, {0x12, 700, -5, 639, 0},    {0x13, 400, 250, 319, 199},
        {0x13, 0, 0, 0, 0},         {0x06, 320, 150, 320, 150}, {0x10, 10, 349, 10, 349},
    };
    for (const Case& c : cases) {
        for (bool readBetween : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(c.mode) << (readBetween ? " read" : ""));
            mouseDriverReset();
            biosSetVideoMode(c.mode);
            int width = adapterWidth(), height = adapterHeight();
            int x = 160, y = 100;
            auto follow = [&] {
                Motion m = readCounters();
                x = std::clamp(x + m.dx, 0, width - 1);
                y = std::clamp(y + m.dy, 0, height - 1);
            };
            // Motion past the edge before moveto, read (and clamped) or still pending.
            mouseHostMove(-1000, 2000);
            if (readBetween) {
                follow();
            }
            mouseHostMoveTo(c.toX, c.toY);
            follow();
            EXPECT_EQ(x, c.atX);
            EXPECT_EQ(y, c.atY);
            int driverX = 0, driverY = 0;
            mouseDriverPosition(&driverX, &driverY);
            EXPECT_EQ(driverX, c.atX);
            EXPECT_EQ(driverY, c.atY);
        }
    }
}

TEST_F(AdapterTest, MouseReadsPollTheFrontEndFirst) {
    std::vector<PollKind> polls;
    scriptedInputReset();
    scriptedInputProbe([&](PollKind kind, bool blocking) {
        EXPECT_FALSE(blocking);
        polls.push_back(kind);
    });
    // Each read finds what its own poll gave: the motion, then the button.
    scriptedInputFeed({moveBy(4, 0), down()});
    platformSetFrontEnd(scriptedFrontEnd());
    EXPECT_EQ(readCounters().dx, 4);
    EXPECT_EQ(mouseButtonStatus(), 1);
    biosSetVideoMode(0x12);
    EXPECT_EQ(polls, (std::vector<PollKind>{POLL_MOUSE_MOTION, POLL_MOUSE_BUTTON}));
    EXPECT_EQ(scriptedModeChanges(), std::vector<uint8_t>{0x12});
    scriptedInputReset(); // the probe records into this test's locals
}

} // namespace
