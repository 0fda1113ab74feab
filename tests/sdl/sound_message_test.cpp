// Without a sound device the window's run says so in one line of its own; what the sound
// libraries would print while SDL looks for a device does not reach standard error.
#include <csignal>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "support/velmora_test.h"
#include "xvfb.h"

namespace {

constexpr int BOUND_SECONDS = 60; // generous bound on anything the window has to do

TEST(SdlSound, NoDeviceIsOneLineOfOurs) {
    struct Case {
        const char* driver; // SDL_AUDIODRIVER for the run
        bool surelySilent;  // no such device on any machine: the line must be there
    };
    const Case cases[] = {{"nosuchdriver", true}, {"alsa", false}};
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    for (const Case& c : cases) {
        TempDrive drive;
        writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        ChildProcess velmora;
        ASSERT_TRUE(velmora.start({VELMORA_BINARY, "--drive", "C=" + drive.driveC, "--scale", "1"},
                                  drive.folder, drive.path("output.txt")));
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The sound is opened before the shell sets its mode, which the title then names.
        ASSERT_TRUE(
            waitFor([&] { return shellWindowTitle().find("640 x 480") != std::string::npos; },
                    BOUND_SECONDS))
            << c.driver << ": " << readFile(drive.path("output.txt"));
        ASSERT_EQ(kill(velmora.pid, SIGTERM), 0);
        ASSERT_TRUE(velmora.waitExit(BOUND_SECONDS));

        std::istringstream output(readFile(drive.path("output.txt")));
        int soundLines = 0;
        for (std::string line; std::getline(output, line);) {
            EXPECT_EQ(line.rfind("velmora: ", 0), 0u) << c.driver << ": not ours: " << line;
            soundLines += line.find("no sound device") != std::string::npos;
        }
        EXPECT_LE(soundLines, 1) << c.driver;
        if (c.surelySilent) {
            EXPECT_EQ(soundLines, 1) << c.driver << ": " << readFile(drive.path("output.txt"));
        }
    }
}

} // namespace
