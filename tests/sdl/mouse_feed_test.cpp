// How host mouse events reach the mouse driver: a press is given only after the shell has
// read the move before it, and on the text screen of a program nothing waits for the shell.
#include <gtest/gtest.h>

#include "host/options.h"
#include "host/sdl_state.h"
#include "pc/mouse.h"
#include "vga/video.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

struct SdlMouseFeed : testing::Test {
    void SetUp() override {
        adapterReset();
        mouseDriverReset();
        sdlFrontEndReset();
        sdl.mouse = true;
    }
    void TearDown() override {
        sdlFrontEndReset();
        mouseDriverReset();
        adapterReset();
    }
};

// The offscreen video driver loads GL libraries that keep allocations for the life of the
// process: LeakSanitizer is not to count what is allocated while a window is opened or closed.
void ignoreDriverAllocations(bool ignore) {
#ifdef __SANITIZE_ADDRESS__
    ignore ? __lsan_disable() : __lsan_enable();
#else
    (void)ignore;
#endif
}

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event button(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

void readCounters() {
    int16_t dx = 0;
    int16_t dy = 0;
    mouseMotionCounters(&dx, &dy);
}

TEST_F(SdlMouseFeed, APressWaitsUntilTheMoveBeforeItHasBeenRead) {
    // A move and a press in one poll: read in the same poll, the shell took the buttons after
    // the counters and pressed at the old place.
    biosSetVideoMode(0x12);
    sdlHandleEvent(motion(100, 100));
    sdlHandleEvent(button(true, 100, 100));
    sdlFeedMouse();
    EXPECT_EQ(mouseButtonStatus(), 0);
    readCounters();
    sdlFeedMouse();
    EXPECT_EQ(mouseButtonStatus(), 1);
    // The release (with the place it was made at) comes with the shell's next read.
    sdlHandleEvent(button(false, 100, 100));
    sdlFeedMouse();
    EXPECT_EQ(mouseButtonStatus(), 1);
    readCounters();
    sdlFeedMouse();
    EXPECT_EQ(mouseButtonStatus(), 0);
    EXPECT_TRUE(sdl.mouseQueue.empty());
}

TEST_F(SdlMouseFeed, TheFirstMotionOfADragComesInTwoParts) {
    // The shell does not apply the first movement after a press: a quick drag whose first host
    // motion carries the whole way gives one pixel first, then the rest once that was read.
    // Host points become adapter pixels through a window: one nobody sees, at scale 1.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    biosSetVideoMode(0x12);
    ignoreDriverAllocations(true);
    Options options;
    options.scale = 1;
    options.rememberWindow = false; // nothing of the person's own is read or written
    const bool opened = sdlWindowOpen(options);
    ignoreDriverAllocations(false);
    ASSERT_TRUE(opened);
    sdlHandleEvent(motion(100, 100));
    sdlHandleEvent(button(true, 100, 100));
    sdlFeedMouse();
    readCounters();
    sdlFeedMouse();
    ASSERT_EQ(mouseButtonStatus(), 1);
    sdlHandleEvent(motion(160, 130));
    sdlFeedMouse();
    int16_t dx = 0;
    int16_t dy = 0;
    mouseMotionCounters(&dx, &dy);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, 1);
    sdlFeedMouse();
    mouseMotionCounters(&dx, &dy);
    EXPECT_EQ(dx, 59);
    EXPECT_EQ(dy, 29);
    // Later motions of the same drag go whole.
    sdlHandleEvent(motion(200, 130));
    sdlFeedMouse();
    mouseMotionCounters(&dx, &dy);
    EXPECT_EQ(dx, 40);
    EXPECT_TRUE(sdl.mouseQueue.empty());
    ignoreDriverAllocations(true);
    sdlWindowClose();
    ignoreDriverAllocations(false);
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(SdlMouseFeed, AClickOnTheTextScreenIsOverAtOnce) {
    // Nobody reads the mouse while a program has the text screen: held for the shell, the
    // press would come back on its screen after the program.
    biosSetVideoMode(0x03);
    sdlHandleEvent(motion(100, 100));
    sdlHandleEvent(button(true, 100, 100));
    sdlHandleEvent(button(false, 100, 100));
    sdlFeedMouse();
    EXPECT_TRUE(sdl.mouseQueue.empty());
    biosSetVideoMode(0x12);
    sdlFeedMouse();
    EXPECT_EQ(mouseButtonStatus(), 0);
    sdlFeedMouse();
    EXPECT_EQ(mouseButtonStatus(), 0);
}

} // namespace
