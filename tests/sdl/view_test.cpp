// Where the picture goes in the window, and how the host pointer's place turns into the
// mickeys that bring the shell's pointer exactly under it, in every mode.
#include <gtest/gtest.h>

#include "host/sdl_view.h"
#include "pc/mouse.h"
#include "vga/video.h"

namespace {

TEST(SdlView, PictureIsFourByThreeScaledAndCentred) {
    const struct {
        int outputWidth; // window's output size, in pixels
        int outputHeight;
        bool integer;  // integer scaling (false: fill)
        ViewRect view; // expected picture
    } cases[] = {
        {640, 480, true, {0, 0, 640, 480}},         {1280, 960, true, {0, 0, 1280, 960}},
        {1920, 1080, true, {320, 60, 1280, 960}}, // the height allows 2, centred across
        {1919, 1080, true, {319, 60, 1280, 960}},   {1000, 1000, true, {180, 260, 640, 480}},
        {1000, 1000, false, {0, 125, 1000, 750}},   {1920, 1080, false, {240, 0, 1440, 1080}},
        {320, 240, true, {0, 0, 320, 240}}, // smaller than scale 1: fills
        {3840, 2160, true, {640, 120, 2560, 1920}},
    };
    for (const auto& c : cases) {
        ViewRect v = sdlViewRect(c.outputWidth, c.outputHeight, c.integer);
        SCOPED_TRACE(testing::Message() << c.outputWidth << "x" << c.outputHeight
                                        << (c.integer ? " integer" : " fill"));
        EXPECT_EQ(v.x, c.view.x);
        EXPECT_EQ(v.y, c.view.y);
        EXPECT_EQ(v.width, c.view.width);
        EXPECT_EQ(v.height, c.view.height);
    }
}

TEST(SdlView, DefaultScaleIsTheLargestThatFits) {
    EXPECT_EQ(sdlDefaultScale(1024, 768), 1);
    EXPECT_EQ(sdlDefaultScale(1920, 1050), 2);
    EXPECT_EQ(sdlDefaultScale(3840, 2100), 4);
    EXPECT_EQ(sdlDefaultScale(640, 400), 1); // never below 1
}

// The host pointer at an output pixel, the adapter pixel under it, and the mickeys the shell
// reads: the shell's pointer, which starts where the driver does, lands on that pixel.
TEST(SdlView, PointerFollowsTheHostPointerInEveryMode) {
    const ViewRect window2x = {0, 0, 1280, 960}; // picture at scale 2
    const ViewRect barred = {100, 50, 640, 480}; // picture with black bars around it
    const struct {
        uint8_t mode;  // BIOS video mode
        ViewRect view; // where the picture is
        int outputX;   // host pointer, in output pixels
        int outputY;
        int x; // expected adapter pixel
        int y;
    } cases[] = {
        {0x12, window2x, 0, 0, 0, 0},
        {0x12, window2x, 1279, 959, 639, 479},
        {0x12, window2x, 641, 481, 320, 240},
        {0x11, barred, 420, 290, 320, 240},
        {0x10, window2x, 640, 480, 320, 175}, // 350 lines shown in 960
        {0x0F, window2x, 1279, 959, 639, 349},
        {0x06, window2x, 640, 480, 320, 100}, // 200 lines shown in 960: 4.8 each
        {0x06, window2x, 10, 4, 5, 0},
        {0x06, window2x, 10, 5, 5, 1},
        {0x13, window2x, 640, 480, 160, 100}, // 320 x 200: 4 x 4.8 output pixels each
        {0x13, window2x, 1279, 959, 319, 199},
        {0x13, barred, 0, 0, 0, 0},         // left of and above the picture: its corner
        {0x13, barred, 900, 700, 319, 199}, // beyond it: the opposite corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << int(c.mode) << " at " << c.outputX << "," << c.outputY);
        adapterReset();
        mouseDriverReset();
        biosSetVideoMode(c.mode);
        int x = -1;
        int y = -1;
        sdlFramePoint(c.view, c.outputX, c.outputY, adapterWidth(), adapterHeight(), &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);

        mouseHostMoveTo(x, y);
        int16_t dx = 0;
        int16_t dy = 0;
        mouseMotionCounters(&dx, &dy);
        EXPECT_EQ(160 + dx, c.x);
        EXPECT_EQ(100 + dy, c.y);
    }
}

} // namespace
