// The real window under a virtual X display: the velmora binary driven with xdotool like a
// person would (pointer, clicks, keys), checked by screenshots taken with its own hotkey
// against a headless run of the same input.
#include <sys/stat.h>

#include <algorithm>
#include <csignal>

#include <gtest/gtest.h>

#include "host/screenshot.h"
#include "support/velmora_test.h"
#include "xvfb.h"

namespace {

constexpr int BOUND_SECONDS = 60; // generous bound on anything the window has to do

// Takes hotkey screenshots until one shows what `reference` shows: the shell gets to the
// input in its own time.
bool windowShows(const TempDrive& drive, const std::string& reference, std::string* last) {
    return waitFor(
        [&] {
            return takeHotkeyShot(drive.path("xdg/pictures/velmora"), "ctrl+alt+s", last) &&
                   samePicture(*last, drive.path(reference));
        },
        BOUND_SECONDS);
}

TEST(SdlWindow, IconClickEscapeAndEnterInARealWindow) {
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));

    // 1. Where the File manager icon is, and the screens the input leads to, headless.
    RunResult start = runScript(drive, "wait 2\nscreenshot start.png\n");
    ASSERT_TRUE(start.dump.is_object()) << start.output;
    int iconIndex = -1;
    for (size_t i = 0; i < start.dump["icons"].size(); ++i) {
        if (start.dump["icons"][i]["label"] == "File manager") {
            iconIndex = int(i);
        }
    }
    ASSERT_GE(iconIndex, 0) << start.dump["icons"].dump();
    int x = start.dump["icons"][iconIndex]["x"].get<int>() + 20;
    int y = start.dump["icons"][iconIndex]["y"].get<int>() + 10;
    ASSERT_EQ(start.dump["screenWidth"], 640);
    ASSERT_EQ(start.dump["screenHeight"], 480);
    std::string clickAt = std::to_string(x) + " " + std::to_string(y);
    RunResult headless = runScript(drive, "click " + clickAt +
                                              "\nwait 5\nscreenshot clicked.png\n"
                                              "key 27\nwait 5\nscreenshot question.png\n"
                                              "key 13\n");
    ASSERT_EQ(headless.exitStatus, 0) << headless.output;
    ASSERT_FALSE(samePicture(drive.path("start.png"), drive.path("clicked.png")));
    ASSERT_FALSE(samePicture(drive.path("clicked.png"), drive.path("question.png")));

    // 2. The window, at scale 1 on a 1024 x 768 screen: one window pixel per screen pixel.
    //    The host pointer starts outside it, so the shell's pointer starts where it always does.
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    ASSERT_TRUE(xdotool({"mousemove", "0", "0"}));
    ChildProcess velmora;
    ASSERT_TRUE(
        velmora.start({VELMORA_BINARY, "--drive", "C=" + drive.driveC, "--scale", "1", "--clock",
                       "2024-01-02T09:30:00", "--dump", drive.path("window-dump.json")},
                      drive.folder, drive.path("window-output.txt")));
    std::string window;
    ASSERT_TRUE(findShellWindow(velmora, &window))
        << window << ": " << readFile(drive.path("window-output.txt"));
    std::string shot;
    ASSERT_TRUE(windowShows(drive, "start.png", &shot)) << shot << " is not start.png";

    // 3. A click on the icon selects it.
    ASSERT_TRUE(xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(xdotool({"click", "1"}));
    EXPECT_TRUE(windowShows(drive, "clicked.png", &shot)) << shot << " is not clicked.png";

    // 4. Esc asks "Exit to dos?"; Enter answers Yes and the program ends with status 0.
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    EXPECT_TRUE(windowShows(drive, "question.png", &shot)) << shot << " is not question.png";
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(velmora.waitExit(BOUND_SECONDS)) << readFile(drive.path("window-output.txt"));
    EXPECT_EQ(velmora.exitStatus, 0) << readFile(drive.path("window-output.txt"));
    nlohmann::json dump = readJson(drive.path("window-dump.json"));
    EXPECT_EQ(dump["selectedIcon"], iconIndex);
    EXPECT_EQ(dump["exitStatus"], 0);
}

// SDL turns SIGTERM into the same quit event as the window's close button.
TEST(SdlWindow, ClosingTheWindowEndsTheRunWithItsOutputs) {
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    ChildProcess velmora;
    ASSERT_TRUE(
        velmora.start({VELMORA_BINARY, "--drive", "C=" + drive.driveC, "--scale", "1", "--dump",
                       drive.path("dump.json"), "--screenshot", drive.path("last.png")},
                      drive.folder, drive.path("output.txt")));
    // Closed once the shell runs in its mode (the title names it).
    ASSERT_TRUE(waitFor([&] { return shellWindowTitle().find("640 x 480") != std::string::npos; },
                        BOUND_SECONDS))
        << readFile(drive.path("output.txt"));

    ASSERT_EQ(kill(velmora.pid, SIGTERM), 0);
    ASSERT_TRUE(velmora.waitExit(BOUND_SECONDS));
    std::string output = readFile(drive.path("output.txt"));
    EXPECT_EQ(velmora.exitStatus, 3) << output;
    nlohmann::json dump = readJson(drive.path("dump.json"));
    ASSERT_TRUE(dump.is_object()) << output;
    EXPECT_TRUE(dump["exitStatus"].is_null()) << dump["exitStatus"];
    EXPECT_EQ(dump["videoMode"], 0x12);
    EXPECT_TRUE(fileExists(drive.path("last.png"))) << output;
}

// Closing the window while a program from the shell runs: the program may be writing files,
// so the run ends only after it has ended.
TEST(SdlWindow, ClosingWhileAProgramRunsWaitsForIt) {
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    writeFile(drive.onC("DESKTOP/WRITER.LNK"), "C:\\WRITER.SH;Writer;300;200;0;");
    writeFile(drive.onC("WRITER.SH"), "#!/bin/sh\n"
                                      "echo begun > OUT.TXT\n"
                                      "while [ ! -e GO ]; do /bin/sleep 0.05; done\n"
                                      "echo ended >> OUT.TXT\n");
    ASSERT_EQ(chmod(drive.onC("WRITER.SH").c_str(), 0755), 0);

    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    ASSERT_TRUE(xdotool({"mousemove", "0", "0"}));
    ChildProcess velmora;
    ASSERT_TRUE(velmora.start({VELMORA_BINARY, "--drive", "C=" + drive.driveC, "--scale", "1"},
                              drive.folder, drive.path("output.txt")));
    std::string window;
    ASSERT_TRUE(findShellWindow(velmora, &window))
        << window << ": " << readFile(drive.path("output.txt"));
    auto title = [&] {
        std::string name;
        xdotool({"getwindowname", window}, &name);
        return name;
    };

    // 1. The shortcut's icon, clicked twice, runs the program in text mode.
    ASSERT_TRUE(xdotool({"mousemove", "--window", window, "320", "210"}));
    ASSERT_TRUE(waitFor(
        [&] {
            xdotool({"click", "1"});
            return fileExists(drive.onC("OUT.TXT"));
        },
        BOUND_SECONDS))
        << readFile(drive.path("output.txt"));

    // 2. Closed meanwhile, the window stays until the program has finished its file.
    ASSERT_EQ(kill(velmora.pid, SIGTERM), 0);
    ASSERT_TRUE(waitFor(
        [&] {
            return title().find("waiting for WRITER.SH to end; close again to end it now") !=
                   std::string::npos;
        },
        BOUND_SECONDS))
        << title();
    EXPECT_TRUE(velmora.running());
    // The picture says it too (a title is not seen in full screen): a blue notice over the
    // bottom two text lines, the program's text above it.
    EXPECT_TRUE(waitFor(
        [&] {
            std::vector<uint32_t> pixels;
            int width = 0;
            int height = 0;
            return windowPixels(window, &pixels, &width, &height) && width == 640 &&
                   height == 480 && pixels[size_t(475) * 640 + 630] == 0x0000AA &&
                   pixels[size_t(200) * 640 + 630] == 0x000000;
        },
        BOUND_SECONDS));
    writeFile(drive.onC("GO"), "");
    ASSERT_TRUE(velmora.waitExit(BOUND_SECONDS));
    EXPECT_EQ(velmora.exitStatus, 3) << readFile(drive.path("output.txt"));
    EXPECT_EQ(readFile(drive.onC("OUT.TXT")), "begun\nended\n");
}

// A move and a click in one go (xdotool sends them together) press where the pointer went:
// the press was read with the old place when it came in the same poll as the move. And a
// click on the text screen of a program run from the shell is nobody's: it must not come back
// as a press on the shell's screen when that returns (here on the Run program dialog's Run
// button, which would run the program a second time).
TEST(SdlWindow, ClicksPressWhereThePointerIsAndNotAfterAProgram) {
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    writeFile(drive.onC("DESKTOP/READER.LNK"), "C:\\READER.SH;Reader;300;200;1;");
    writeFile(drive.onC("READER.SH"), "#!/bin/sh\n"
                                      "echo run >> RUNS.TXT\n"
                                      "read line\n");
    ASSERT_EQ(chmod(drive.onC("READER.SH").c_str(), 0755), 0);

    // 1. Where the Run button of the dialog the shortcut opens is, headless.
    RunResult headless = runScript(
        drive, "wait 2\nscreenshot start.png\nclick 320 210\nwait 3\nclick 320 210\nwait 3\n");
    ASSERT_TRUE(headless.dump.is_object()) << headless.output;
    int runX = -1;
    int runY = -1;
    for (const nlohmann::json& window : headless.dump["windows"]) {
        if (window["title"] != "Run program") {
            continue;
        }
        for (const nlohmann::json& widget : window["widgets"]) {
            if (widget["text"] == "\x11Run") {
                runX = window["x"].get<int>() + widget["x"].get<int>() + 25;
                runY = window["y"].get<int>() + 18 + widget["y"].get<int>() + 9;
            }
        }
    }
    ASSERT_GE(runX, 0) << headless.dump["windows"].dump();

    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    ASSERT_TRUE(xdotool({"mousemove", "0", "0"}));
    ChildProcess velmora;
    ASSERT_TRUE(velmora.start({VELMORA_BINARY, "--drive", "C=" + drive.driveC, "--scale", "1",
                               "--clock", "2024-01-02T09:30:00"},
                              drive.folder, drive.path("output.txt")));
    std::string window;
    ASSERT_TRUE(findShellWindow(velmora, &window))
        << window << ": " << readFile(drive.path("output.txt"));
    auto titleSays = [&](const char* words) {
        std::string name;
        xdotool({"getwindowname", window}, &name);
        return name.find(words) != std::string::npos;
    };

    // 2. Once the desktop is up, the icon clicked twice opens the dialog; a move to its Run
    //    button with a click runs the program.
    std::string shot;
    ASSERT_TRUE(windowShows(drive, "start.png", &shot)) << shot << " is not start.png";
    ASSERT_TRUE(
        xdotool({"mousemove", "--window", window, "320", "210", "click", "1", "click", "1"}));
    ASSERT_TRUE(xdotool({"mousemove", "--window", window, std::to_string(runX),
                         std::to_string(runY), "click", "1"}));
    ASSERT_TRUE(waitFor([&] { return fileExists(drive.onC("RUNS.TXT")); }, BOUND_SECONDS))
        << readFile(drive.path("output.txt"));
    ASSERT_TRUE(waitFor([&] { return titleSays("text"); }, BOUND_SECONDS));

    // 3. A click on its screen, then the line it waits for (which comes after the click), then
    //    keys until "Press any key to return to shell." has taken one. The click is where the
    //    text screen's 400 lines put the driver's pointer on the Run button, and the pointer
    //    goes back there afterwards: a replayed click would press the button.
    ASSERT_TRUE(xdotool({"mousemove", "--window", window, std::to_string(runX),
                         std::to_string((runY * 6 + 4) / 5)}));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(
        xdotool({"mousemove", "--window", window, std::to_string(runX), std::to_string(runY)}));
    ASSERT_TRUE(xdotool({"type", "go"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(waitFor(
        [&] {
            xdotool({"key", "space"});
            return titleSays("640 x 480");
        },
        BOUND_SECONDS));

    // 4. Alt+F4 closes the dialog, Esc and Enter end the shell: a replayed click would have
    //    run the program again, and the keys would have gone to it.
    ASSERT_TRUE(xdotool({"key", "alt+F4"}));
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(velmora.waitExit(BOUND_SECONDS)) << readFile(drive.path("output.txt"));
    EXPECT_EQ(velmora.exitStatus, 0) << readFile(drive.path("output.txt"));
    EXPECT_EQ(readFile(drive.onC("RUNS.TXT")), "run\n");
}

// With no display SDL would fall back to a driver that shows nothing, and the shell would run
// on where nobody sees it.
TEST(SdlWindow, WithoutADisplayTheWindowSaysSoAndEnds) {
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RunResult run = runVelmora(drive, {"--drive", "C=" + drive.driveC}, BOUND_SECONDS);
    EXPECT_FALSE(run.timedOut);
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

} // namespace
