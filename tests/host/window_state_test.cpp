// The window's state file: what is read back, what counts as no file, and when a saved place
// is still used.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/window_state.h"
#include "support/velmora_test.h"

namespace {

TEST(WindowState, WrittenStateIsReadBackAndItsFolderIsMade) {
    TempDrive drive(ASSETS_NONE);
    const std::string path = drive.path("state/velmora/window.conf");
    WindowState saved;
    saved.placed = true;
    saved.x = -20;
    saved.y = 35;
    saved.width = 1000;
    saved.height = 600;
    saved.scaling = "sharp";
    saved.fullscreen = true;
    std::string error;
    ASSERT_TRUE(writeWindowState(path, saved, &error)) << error;
    WindowState read;
    ASSERT_TRUE(readWindowState(path, &read));
    EXPECT_EQ(windowStateText(read), windowStateText(saved));
    EXPECT_TRUE(read.placed && read.fullscreen);
    EXPECT_FALSE(fileExists(path + ".new"));
    // A folder in the way is told, and the old file stays.
    writeFile(drive.path("blocked"), "not a folder\n");
    EXPECT_FALSE(writeWindowState(drive.path("blocked/window.conf"), saved, &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

TEST(WindowState, MissingOrMalformedFilesAreNoState) {
    TempDrive drive(ASSETS_NONE);
    WindowState state;
    EXPECT_FALSE(readWindowState(drive.path("absent.conf"), &state));
    const char* const bad[] = {
        "",                            // empty
        "x = 1\ny = 2\nwidth = 640\n", // no height
        "x = 1\ny = 2\nwidth = 640\nheight = 480\nscaling = smooth\n",
        "x = 1\ny = 2\nwidth = 0\nheight = 480\n",        // no size
        "x = 1\ny = 2\nwidth = 640\nheight = 99999999\n", // larger than any desktop
        "x = one\ny = 2\nwidth = 640\nheight = 480\n",    // not a number
        "x = 1\ny = 2\nwidth = 640\nheight = 480\nfullscreen = maybe\n",
        "x = 1\ny = 2\nwidth = 640 480\nheight = 480\n", // trailing words
        "garbage\n",                                     // no key = value
    };
    for (const char* text : bad) {
        writeFile(drive.path("window.conf"), text);
        WindowState read;
        read.width = 7;
        EXPECT_FALSE(readWindowState(drive.path("window.conf"), &read)) << text;
        EXPECT_EQ(read.width, 7) << "nothing taken from " << text;
    }
    // Keys of a later version and comments are passed over.
    writeFile(drive.path("window.conf"),
              "# mine\nx = 1\ny = 2\nwidth = 640\nheight = 480\nmonitor = 2\n");
    EXPECT_TRUE(readWindowState(drive.path("window.conf"), &state));
    EXPECT_EQ(state.width, 640);
}

TEST(WindowState, ASavedPlaceIsUsedOnlyWhenItFitsTheDesktop) {
    WindowState state;
    state.placed = true;
    state.width = 1280;
    state.height = 960;
    const struct {
        int x, y;  // the saved client area's corner
        bool fits; // on a 1920 x 1080 desktop whose usable area starts below a 30-point panel
    } cases[] = {
        {100, 60, true},   {640, 120, true}, {641, 60, false},
        {100, 151, false}, {-1, 60, false},  {100, 29, false},
    };
    for (const auto& c : cases) {
        state.x = c.x;
        state.y = c.y;
        EXPECT_EQ(windowStateFits(state, 0, 30, 1920, 1050), c.fits) << c.x << "," << c.y;
    }
    state.width = 1921;
    state.x = 0;
    state.y = 30;
    EXPECT_FALSE(windowStateFits(state, 0, 30, 1920, 1050)) << "larger than the desktop";
    state.width = 640;
    state.placed = false;
    EXPECT_FALSE(windowStateFits(state, 0, 30, 1920, 1050)) << "nothing saved";
}

TEST(WindowState, ItsFileIsUnderTheStateFolder) {
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const std::string keep = oldState ? oldState : "";
    setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(windowStatePath(), "/somewhere/state/velmora/window.conf");
    setenv("XDG_STATE_HOME", "relative", 1);
    EXPECT_EQ(windowStatePath(),
              std::string(std::getenv("HOME")) + "/.local/state/velmora/window.conf");
    if (oldState)
        setenv("XDG_STATE_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

} // namespace
