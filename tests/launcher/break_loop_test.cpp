// Ctrl-Break while the desktop is shown: the shell's handler repairs the screen and the active
// window's handler gets the break as the key Ctrl+C.
#include "dos/dos.h"
#include "launcher/launcher.h"
#include "wm/wm_fixture.h"

namespace {

int16_t firstKey = -1;          // the first key the recording window's handler was given
uint8_t spotThen = 0;           // the colour of the spot below when it was given
constexpr int16_t SPOT_X = 600; // a spot of the desktop outside the window
constexpr int16_t SPOT_Y = 300;

WindowEvent recordFirstKey(Window*, WindowEvent event, MouseState*, int16_t* key) {
    if (key != nullptr && *key != -1 && firstKey == -1) {
        firstKey = *key;
        spotThen = getPixel(SPOT_X, SPOT_Y, shell.screen.videoMemory);
    }
    return event;
}

struct BreakLoopTest : WmTest {
    void TearDown() override {
        dosSetVector(INT_BREAK, dosDefaultVector(INT_BREAK));
        resetWindows();
        resetDesktop();
        WmTest::TearDown();
    }
};

TEST_F(BreakLoopTest, BreakOnTheDesktopRedrawsAndGivesTheActiveWindowCtrlC) {
    firstKey = -1;
    initDesktop();
    createWindow(100, 100, 200, 100, "Window", 1, 1, nullptr, recordFirstKey);
    redrawDesktop();
    redrawWindows();
    shell.mainLoop.fullRedrawPending = 0;
    dosSetVector(INT_BREAK, breakHandler);
    // DOS's echo of the break over the desktop, and then the break itself.
    putPixel(SPOT_X, SPOT_Y, 12, shell.screen.videoMemory);
    machineBreak();
    pressKeys({{27, 0}, {13, 0}}); // Esc, and Yes to "Exit to dos?"
    runMainLoop();
    EXPECT_EQ(firstKey, 3);
    EXPECT_EQ(spotThen, shell.look.desktopColor); // repaired before the key arrived
}

} // namespace
