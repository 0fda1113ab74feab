// Genuine DOS programs started from the real window under a virtual X display: DOSBox shows
// the program where the shell's window is, with nothing of its own, plays its sound through
// the window's device, and gives the shell's window back as it was.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "host/screenshot.h"
#include "support/dos_programs.h"
#include "support/velmora_test.h"
#include "xvfb.h"

namespace {

constexpr int BOUND_SECONDS = 60; // generous bound on anything the window or DOSBox does

// Mode 13h, the whole screen in colour 4 (dark red in the default palette), a key, back to
// text mode.
constexpr const char* COLOUR_PROGRAM = "org 100h\n"
                                       "    mov ax, 13h\n    int 10h\n"
                                       "    mov ax, 0A000h\n    mov es, ax\n    xor di, di\n"
                                       "    mov cx, 64000\n    mov al, 4\n    rep stosb\n"
                                       "    xor ah, ah\n    int 16h\n"
                                       "    mov ax, 3\n    int 10h\n"
                                       "    mov ax, 4C00h\n    int 21h\n";
constexpr uint8_t COLOUR[3] = {170, 0, 0};

// Text mode: a key, then, when it was "x", a line of 40 full blocks in light grey; a key.
constexpr const char* LINE_PROGRAM = "org 100h\n"
                                     "    xor ah, ah\n    int 16h\n"
                                     "    cmp al, 'x'\n    jne done\n"
                                     "    mov cx, 40\n"
                                     "line:\n    mov dl, 0DBh\n    mov ah, 2\n    int 21h\n"
                                     "    loop line\n"
                                     "    xor ah, ah\n    int 16h\n"
                                     "done:\n    mov ax, 4C00h\n    int 21h\n";
constexpr uint8_t GREY[3] = {170, 170, 170};

// The PC speaker at about 1 kHz until a key.
constexpr const char* BEEP_PROGRAM = "org 100h\n"
                                     "    mov al, 0B6h\n    out 43h, al\n"
                                     "    mov ax, 1193\n    out 42h, al\n"
                                     "    mov al, ah\n    out 42h, al\n"
                                     "    in al, 61h\n    or al, 3\n    out 61h, al\n"
                                     "    xor ah, ah\n    int 16h\n"
                                     "    in al, 61h\n    and al, 0FCh\n    out 61h, al\n"
                                     "    mov ax, 4C00h\n    int 21h\n";

bool haveTools() {
    return dosProgramsMissing().empty() && std::system("command -v import >/dev/null 2>&1 && "
                                                       "command -v xwininfo >/dev/null 2>&1") == 0;
}

// The program assembled at C:\NAME.COM, with a desktop shortcut to it at the icon place
// (300, 200).
void putProgram(const TempDrive& drive, const std::string& name, const char* source) {
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    writeFile(drive.path(name + ".ASM"), source);
    std::string build =
        "nasm -f bin -o '" + drive.onC(name + ".COM") + "' '" + drive.path(name + ".ASM") + "'";
    ASSERT_EQ(std::system(build.c_str()), 0);
    writeFile(drive.onC("DESKTOP/" + name + ".LNK"),
              "C:\\" + name + ".COM;" + name + ";300;200;0;");
}

struct Rect {
    int x = -1;
    int y = -1;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// The shown window named "Velmora..." and its picture's place on the screen (inside the frame a
// window manager gives it); false while there is none.
bool shellWindow(std::string* id, Rect* rect) {
    std::string found;
    if (!xdotool({"search", "--onlyvisible", "--name", "^Velmora"}, &found)) {
        return false;
    }
    *id = found.substr(0, found.find('\n'));
    FILE* pipe = popen(("xwininfo -id " + *id + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    int fields = 0;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        fields += (std::sscanf(line, " Absolute upper-left X: %d", &rect->x) == 1) +
                  (std::sscanf(line, " Absolute upper-left Y: %d", &rect->y) == 1) +
                  (std::sscanf(line, " Width: %d", &rect->width) == 1) +
                  (std::sscanf(line, " Height: %d", &rect->height) == 1);
    }
    return pclose(pipe) == 0 && fields == 4;
}

std::string windowTitle(const std::string& id) {
    std::string name;
    xdotool({"getwindowname", id}, &name);
    return name;
}

// The X screen's pixels in `rect`, RGBA rows; empty when it cannot be read.
std::vector<uint8_t> screenPixels(const TempDrive& drive, const Rect& rect) {
    std::string file = drive.path("screen.png");
    std::remove(file.c_str());
    if (std::system(("import -window root '" + file + "' 2>/dev/null").c_str()) != 0) {
        return {};
    }
    std::vector<uint8_t> screen;
    int width = 0;
    int height = 0;
    std::string error;
    if (!readPng(file, &screen, &width, &height, &error) || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > width || rect.y + rect.height > height) {
        return {};
    }
    std::vector<uint8_t> pixels;
    for (int row = rect.y; row < rect.y + rect.height; ++row) {
        const uint8_t* begin = screen.data() + (size_t(row) * width + rect.x) * 4;
        pixels.insert(pixels.end(), begin, begin + size_t(rect.width) * 4);
    }
    return pixels;
}

bool allColour(const std::vector<uint8_t>& pixels, const uint8_t* rgb) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i] != rgb[0] || pixels[i + 1] != rgb[1] || pixels[i + 2] != rgb[2]) {
            return false;
        }
    }
    return !pixels.empty();
}

// Pixels that are neither black nor `rgb`: a text cursor has a few dozen, a line of text, a
// banner or a logo hundreds and more.
size_t otherPixels(const std::vector<uint8_t>& pixels, const uint8_t* rgb) {
    size_t count = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        bool black = pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 0;
        bool colour = pixels[i] == rgb[0] && pixels[i + 1] == rgb[1] && pixels[i + 2] == rgb[2];
        count += black || colour ? 0 : 1;
    }
    return count;
}

// A window not painted yet: black and one other colour only (an X window's background shows for
// a moment on a loaded machine before DOSBox draws into it). Text, a logo or a banner has more.
bool unpainted(const std::vector<uint8_t>& pixels) {
    bool seen = false;
    uint8_t other[3] = {};
    for (size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 0) {
            continue;
        }
        if (!seen) {
            seen = true;
            other[0] = pixels[i];
            other[1] = pixels[i + 1];
            other[2] = pixels[i + 2];
        } else if (pixels[i] != other[0] || pixels[i + 1] != other[1] ||
                   pixels[i + 2] != other[2]) {
            return false;
        }
    }
    return true;
}

// The shell's desktop (its background colour) is in the picture.
bool showsDesktop(const std::vector<uint8_t>& pixels) {
    size_t count = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        count += pixels[i] == 0 && pixels[i + 1] == 170 && pixels[i + 2] == 170 ? 1 : 0;
    }
    return count > 1000;
}

// The shell at scale 1 with its desktop up; its window's id and place.
void startShell(const TempDrive& drive, ChildProcess* velmora, std::string* id, Rect* place) {
    ASSERT_TRUE(xdotool({"mousemove", "0", "0"}));
    ASSERT_TRUE(velmora->start({VELMORA_BINARY, "--drive", "C=" + drive.driveC, "--scale", "1",
                                "--clock", "2024-01-02T09:30:00"},
                               drive.folder, drive.path("output.txt")));
    ASSERT_TRUE(waitFor(
        [&] {
            return shellWindow(id, place) &&
                   windowTitle(*id).find("640 x 480") != std::string::npos;
        },
        BOUND_SECONDS))
        << readFile(drive.path("output.txt"));
}

// The shortcut clicked twice until the shell runs its program (the shell leaves its desktop's
// mode for the text screen): on a loaded machine two clicks may come too far apart.
bool openShortcut(const std::string& id) {
    return waitFor(
        [&] {
            xdotool({"mousemove", "--window", id, "320", "210", "click", "1", "click", "1"});
            return waitFor([&] { return windowTitle(id).find("text") != std::string::npos; }, 5);
        },
        BOUND_SECONDS);
}

TEST(DosBoxWindow, ProgramShowsWhereTheShellsWindowIsAndGivesItBack) {
    if (!haveTools()) {
        GTEST_SKIP() << "dosbox, nasm, FUSE, imagemagick's import or xwininfo is missing";
    }
    TempDrive drive;
    putProgram(drive, "COLOUR", COLOUR_PROGRAM);

    // 1. The desktop after the program, headless: there DOSBox runs unseen until the timeout.
    RunResult headless =
        runScript(drive, "wait 2\nclick 320 210\nclick 320 210\nwait 5\nscreenshot after.png\n",
                  {"--exec-timeout", "1"});
    ASSERT_TRUE(headless.dump.is_object()) << headless.output;
    ASSERT_EQ(headless.dump["programsRun"].size(), 1u) << headless.dump.dump();
    std::vector<uint8_t> after;
    int afterWidth = 0;
    int afterHeight = 0;
    std::string error;
    ASSERT_TRUE(readPng(drive.path("after.png"), &after, &afterWidth, &afterHeight, &error));

    // 2. The shell's window; the shortcut clicked twice.
    VirtualDisplay display;
    ASSERT_TRUE(display.start(&error)) << error;
    ChildProcess velmora;
    std::string id;
    Rect place;
    startShell(drive, &velmora, &id, &place);
    ASSERT_EQ(place.width, afterWidth);
    ASSERT_EQ(place.height, afterHeight);
    ASSERT_TRUE(openShortcut(id)) << readFile(drive.path("output.txt"));

    // 3. The program's screen where the shell's window was, and before it nothing but the
    //    shell's desktop, black and a cursor (or a window not painted yet): no logo, banner or
    //    commands. The shell's window is hidden.
    std::vector<uint8_t> shown;
    size_t mostOthers = 0;
    EXPECT_TRUE(waitFor(
        [&] {
            shown = screenPixels(drive, place);
            if (!showsDesktop(shown) && !unpainted(shown)) {
                mostOthers = std::max(mostOthers, otherPixels(shown, COLOUR));
            }
            return allColour(shown, COLOUR);
        },
        BOUND_SECONDS))
        << readFile(drive.path("output.txt"));
#ifndef __SANITIZE_ADDRESS__
    // Under the sanitizer the shell looks at DOSBox's windows too seldom to keep a window DOSBox
    // opens anew (with its logo's last frame) under its own every time.
    EXPECT_LE(mostOthers, 64u) << "something besides the program showed";
#else
    (void)mostOthers;
#endif
    std::string none;
    EXPECT_FALSE(xdotool({"search", "--onlyvisible", "--name", "^Velmora"}, &none)) << none;

    // 4. A key ends it: the shell's window back at its place and size, its desktop drawn.
    ASSERT_TRUE(xdotool({"key", "space"}));
    std::string backId;
    Rect back;
    ASSERT_TRUE(waitFor([&] { return shellWindow(&backId, &back); }, BOUND_SECONDS));
    EXPECT_EQ(backId, id);
    EXPECT_EQ(back, place);
    EXPECT_TRUE(waitFor([&] { return screenPixels(drive, place) == after; }, BOUND_SECONDS));

    // 5. The shell carries on: Esc and Enter end it.
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(velmora.waitExit(BOUND_SECONDS)) << readFile(drive.path("output.txt"));
    EXPECT_EQ(velmora.exitStatus, 0) << readFile(drive.path("output.txt"));
}

TEST(DosBoxWindow, AProgramFromTheCommandPromptShowsInTheShellsWindow) {
    if (!haveTools()) {
        GTEST_SKIP() << "dosbox, nasm, imagemagick's import or xwininfo is not installed";
    }
    TempDrive drive;
    putProgram(drive, "COLOUR", COLOUR_PROGRAM);
    // The desktop's shortcut starts the DOS prompt instead.
    std::string prompt = drive.onC("DOS/COMMAND.COM");
    writeFile(prompt, readFile(VELMORA_BUILD_DIR "/drive_c/DOS/COMMAND.COM"));
    chmod(prompt.c_str(), 0755);
    writeFile(drive.onC("DESKTOP/COLOUR.LNK"), "C:\\DOS\\COMMAND.COM;Prompt;300;200;0;");
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    ChildProcess velmora;
    std::string id;
    Rect place;
    startShell(drive, &velmora, &id, &place);
    ASSERT_TRUE(openShortcut(id)) << readFile(drive.path("output.txt"));

    // 1. Typed at the prompt: the program's screen where the shell's window was, which hides.
    ASSERT_TRUE(xdotool({"type", "--delay", "50", "colour"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(
        waitFor([&] { return allColour(screenPixels(drive, place), COLOUR); }, BOUND_SECONDS))
        << readFile(drive.path("output.txt"));
    std::string none;
    EXPECT_FALSE(xdotool({"search", "--onlyvisible", "--name", "^Velmora"}, &none)) << none;

    // 2. Its key ends it: back at the prompt in the shell's window, which takes "exit".
    ASSERT_TRUE(xdotool({"key", "space"}));
    std::string backId;
    Rect back;
    ASSERT_TRUE(waitFor([&] { return shellWindow(&backId, &back); }, BOUND_SECONDS));
    EXPECT_EQ(back, place);
    EXPECT_NE(windowTitle(backId).find("text"), std::string::npos) << windowTitle(backId);
    ASSERT_TRUE(xdotool({"type", "--delay", "50", "exit"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(waitFor([&] { return windowTitle(backId).find("640 x 480") != std::string::npos; },
                        BOUND_SECONDS))
        << windowTitle(backId);
}

// DOSBox shows the text screen at 16:10: 640 x 400 at the shell's 640 x 480, centred on it.
TEST(DosBoxWindow, ATextModeProgramShowsCentredOnTheShellsWindowWithTheKeysTypedAhead) {
    if (!haveTools()) {
        GTEST_SKIP() << "dosbox, nasm, imagemagick's import or xwininfo is not installed";
    }
    TempDrive drive;
    putProgram(drive, "LINE", LINE_PROGRAM);
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    ChildProcess velmora;
    std::string id;
    Rect place;
    startShell(drive, &velmora, &id, &place);
    ASSERT_TRUE(openShortcut(id)) << readFile(drive.path("output.txt"));
    // Typed at once, before the program's window shows, wherever the keyboard is then.
    ASSERT_TRUE(xdotool({"key", "x"}));

    // 1. The first row of the text screen: 40 blocks of 8 x 16 pixels, 40 rows below the top;
    //    above it black (the shell's text cursor blinks there), as below the screen.
    Rect row{place.x, place.y + 40, 320, 16};
    Rect above{place.x, place.y, place.width, 40};
    Rect below{place.x, place.y + 440, place.width, 40};
    constexpr uint8_t BLACK[3] = {0, 0, 0};
    EXPECT_TRUE(waitFor(
        [&] {
            return allColour(screenPixels(drive, row), GREY) &&
                   allColour(screenPixels(drive, above), BLACK) &&
                   allColour(screenPixels(drive, below), BLACK);
        },
        BOUND_SECONDS))
        << readFile(drive.path("output.txt"));
    // Through a few of the shell's cursor blinks (a screen read takes tens of milliseconds).
    int blackReads = 0;
    EXPECT_TRUE(waitFor(
        [&] {
            blackReads = allColour(screenPixels(drive, above), BLACK) ? blackReads + 1 : 0;
            return blackReads >= 20;
        },
        BOUND_SECONDS));
    std::string titled;
    EXPECT_TRUE(xdotool({"search", "--onlyvisible", "--name", "^LINE.COM - Velmora$"}, &titled));

    // 2. A key ends it: the shell's window as it was.
    ASSERT_TRUE(xdotool({"key", "space"}));
    EXPECT_TRUE(waitFor([&] { return windowTitle(id).find("640 x 480") != std::string::npos; },
                        BOUND_SECONDS))
        << windowTitle(id);
    std::string backId;
    Rect back;
    ASSERT_TRUE(waitFor([&] { return shellWindow(&backId, &back); }, BOUND_SECONDS));
    EXPECT_EQ(back, place);
}

// A window manager running on the display, as a desktop has one.
bool startWindowManager(ChildProcess* manager, const TempDrive& drive) {
    if (!manager->start({"/usr/bin/openbox", "--sm-disable"}, drive.folder,
                        drive.path("openbox.txt"))) {
        return false;
    }
    return waitFor(
        [] {
            return std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | "
                               "grep -q 'window id'") == 0;
        },
        BOUND_SECONDS);
}

TEST(DosBoxWindow, UnderAWindowManagerTheProgramsPictureCoversTheShellsWithoutAFrame) {
    if (!haveTools() || std::system("test -x /usr/bin/openbox && command -v xprop >/dev/null "
                                    "2>&1") != 0) {
        GTEST_SKIP() << "dosbox, nasm, imagemagick's import, xwininfo, openbox or xprop is not "
                        "installed";
    }
    TempDrive drive;
    putProgram(drive, "COLOUR", COLOUR_PROGRAM);
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    ChildProcess manager;
    ASSERT_TRUE(startWindowManager(&manager, drive)) << readFile(drive.path("openbox.txt"));
    ChildProcess velmora;
    std::string id;
    Rect place;
    startShell(drive, &velmora, &id, &place);
    ASSERT_TRUE(openShortcut(id)) << readFile(drive.path("output.txt"));

    // Every pixel of the shell's picture is the program's: no title bar above it, none of its
    // rows pushed below.
    EXPECT_TRUE(
        waitFor([&] { return allColour(screenPixels(drive, place), COLOUR); }, BOUND_SECONDS))
        << readFile(drive.path("output.txt"));
    std::string titled;
    EXPECT_TRUE(xdotool({"search", "--onlyvisible", "--name", "^COLOUR.COM - Velmora$"}, &titled));

    // The keys are the program's: a key ends it, and the shell's window is back.
    ASSERT_TRUE(xdotool({"key", "space"}));
    std::string backId;
    Rect back;
    ASSERT_TRUE(waitFor([&] { return shellWindow(&backId, &back); }, BOUND_SECONDS));
    EXPECT_EQ(back, place);
}

// Non-silent 16-bit samples in the file.
bool hasSound(const std::string& samples) {
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        if (samples[i] != 0 || samples[i + 1] != 0) {
            return true;
        }
    }
    return false;
}

TEST(DosBoxWindow, TheSpeakerPlaysThroughTheWindowsSoundDevice) {
    if (!haveTools()) {
        GTEST_SKIP() << "dosbox, nasm, FUSE, imagemagick's import or xwininfo is missing";
    }
    TempDrive drive;
    putProgram(drive, "BEEP", BEEP_PROGRAM);
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(&error)) << error;
    // SDL's disk driver: the shell's window writes its device's samples to the file, and
    // DOSBox writes its own there once the shell has given it the device. The file is on the
    // drive; DOSBox's world holds it as its sound device.
    std::string samples = drive.onC("SOUND.RAW");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", samples.c_str(), 1);
    ChildProcess velmora;
    std::string id;
    Rect place;
    startShell(drive, &velmora, &id, &place);
    ASSERT_TRUE(waitFor([&] { return !readFile(samples).empty(); }, BOUND_SECONDS));
    EXPECT_FALSE(hasSound(readFile(samples)));

    ASSERT_TRUE(openShortcut(id)) << readFile(drive.path("output.txt"));
    EXPECT_TRUE(waitFor([&] { return hasSound(readFile(samples)); }, BOUND_SECONDS))
        << readFile(drive.path("output.txt"));
    ASSERT_TRUE(xdotool({"key", "space"}));
    std::string backId;
    Rect back;
    EXPECT_TRUE(waitFor([&] { return shellWindow(&backId, &back); }, BOUND_SECONDS));
    EXPECT_EQ(back, place);
}

} // namespace
