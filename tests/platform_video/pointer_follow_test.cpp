// The shell's own pointer, moved by the driver's mickeys, lands where moveto asked, across
// mode changes (the shell clamps only when it reads, the driver must agree).
#include "adapter_fixture.h"
#include "gfx/screen.h"
#include "input/input.h"

namespace {

TEST_F(AdapterTest, MoveToLandsTheShellsPointerAcrossModes) {
    struct Step {
        uint8_t mode;     // set first unless 0
        bool read;        // the shell reads the mouse once after the mode set
        int toX, toY;     // moveto
        int16_t atX, atY; // where the shell's pointer is after its next read
    } steps[] = {
        {0x12, false, 600, 470, 600, 470}, {0x13, false, 100, 50, 100, 50},
        {0x12, false, 639, 479, 639, 479}, {0x13, true, 10, 10, 10, 10},
        {0x12, false, 600, 470, 600, 470}, {0x03, false, 0, 0, 0, 0},
        {0x12, false, 610, 475, 610, 475}, {0x06, false, 900, 900, 639, 199},
    };
    MouseState state{160, 100, 0};
    ASSERT_EQ(mouseReset(), 2);
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << int(step.mode) << " to " << step.toX << "," << step.toY);
        setVideoMode(step.mode);
        if (step.mode == 0x03) {
            continue; // a program runs: nobody reads the mouse
        }
        if (step.read) {
            readMouse(&state);
        }
        mouseHostMoveTo(step.toX, step.toY);
        readMouse(&state);
        EXPECT_EQ(state.x, step.atX);
        EXPECT_EQ(state.y, step.atY);
        int x = 0, y = 0;
        mouseDriverPosition(&x, &y);
        EXPECT_EQ(x, step.atX);
        EXPECT_EQ(y, step.atY);
    }
}

} // namespace
