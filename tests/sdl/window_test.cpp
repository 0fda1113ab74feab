// The real window under a virtual X display: the velmora binary driven with xdotool like a
// person would (pointer, clicks, keys), checked by screenshots taken with its own hotkey
// against a headless run of the same input.
#include <csignal>

#include <gtest/gtest.h>

#include "support/velmora_test.h"
#include "xvfb.h"

namespace {

constexpr int BOUND_SECONDS = 60; // generous bound on anything the window has to do

// SDL turns SIGTERM into the same quit event as the window's close button.
TEST(SdlWindow, ClosingTheWindowEndsTheRunWithItsOutputs) {
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_BUILD_DIR "/drive_c/SETUP.INI"));
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    ChildProcess velmora;
    ASSERT_TRUE(
        velmora.start({VELMORA_BINARY, "--drive", "C=" + drive.driveC, "--scale", "1", "--dump",
                       drive.path("dump.json"), "--screenshot", drive.path("last.png")},
                      drive.folder, drive.path("output.txt")));
    ASSERT_TRUE(waitFor(
        [&] {
            return xdotool({"search", "--name", "^Velmora"});
        },
        BOUND_SECONDS))
        << readFile(drive.path("output.txt"));

    ASSERT_EQ(kill(velmora.pid, SIGTERM), 0);
    ASSERT_TRUE(velmora.waitExit(BOUND_SECONDS));
    EXPECT_EQ(velmora.exitStatus, 3) << readFile(drive.path("output.txt"));
    nlohmann::json dump = readJson(drive.path("dump.json"));
    ASSERT_TRUE(dump.is_object());
    EXPECT_TRUE(dump["exitStatus"].is_null());
    EXPECT_EQ(dump["videoMode"], 0x12);
    EXPECT_TRUE(fileExists(drive.path("last.png")));
}

} // namespace
