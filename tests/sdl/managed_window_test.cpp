// The window under a window manager (Debian's openbox on a virtual display), as a person meets
// it: Alt+Enter for full screen, the window opening where it was left, the picture of each
// scaling mode, the user's own keys and the screenshot folder.
#include <csignal>

#include <gtest/gtest.h>

#include "host/screenshot.h"
#include "host/window_state.h"
#include "support/velmora_test.h"
#include "xvfb.h"

namespace {

constexpr int BOUND_SECONDS = 60; // generous bound on anything the window has to do

// A display with openbox on it; the test is skipped without either.
struct ManagedDisplay {
    VirtualDisplay display;
    ChildProcess manager;
    std::string problem; // why there is none, empty when there is one

    explicit ManagedDisplay(const TempDrive& drive) {
        if (display.start(&problem)) {
            startWindowManager(drive.folder, &manager, &problem);
        }
    }
};

#define SKIP_WITHOUT(managed)                                                                      \
    if (!(managed).problem.empty())                                                                \
    GTEST_SKIP() << (managed).problem

void setUp(const TempDrive& drive) {
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
}

std::string statePath(const TempDrive& drive) {
    return drive.path("xdg/state/velmora/window.conf");
}

bool areaIs(const std::string& window, const ClientArea& want) {
    ClientArea area;
    return clientArea(window, &area) && area.x == want.x && area.y == want.y &&
           area.width == want.width && area.height == want.height;
}

std::string describe(const std::string& window) {
    ClientArea area;
    if (!clientArea(window, &area)) {
        return "(no window)";
    }
    return std::to_string(area.width) + " x " + std::to_string(area.height) + " at " +
           std::to_string(area.x) + ", " + std::to_string(area.y);
}

// Starts velmora on the drive with `args` and waits for its window.
bool startShell(const TempDrive& drive, ChildProcess* velmora, std::string* window,
                const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {VELMORA_BINARY, "--drive", "C=" + drive.driveC, "--clock",
                                     "2024-01-02T09:30:00"};
    argv.insert(argv.end(), args.begin(), args.end());
    return velmora->start(argv, drive.folder, drive.path("output.txt")) &&
           findShellWindow(*velmora, window);
}

// Moves the host pointer to a window point and waits until the shell has drawn its pointer
// there (its picture changes).
bool pointTo(const TempDrive& drive, const std::string& window, int x, int y) {
    const std::string folder = drive.path("xdg/pictures/velmora");
    std::string before;
    std::string after;
    return takeHotkeyShot(folder, "ctrl+alt+s", &before) &&
           xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}) &&
           waitFor(
               [&] {
                   return takeHotkeyShot(folder, "ctrl+alt+s", &after) &&
                          !samePicture(before, after);
               },
               BOUND_SECONDS);
}

// Ends the run as closing the window does; false when it did not end.
bool endShell(ChildProcess* velmora) {
    return kill(velmora->pid, SIGTERM) == 0 && velmora->waitExit(BOUND_SECONDS);
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(ManagedWindow, AltEnterAndTheWindowOpeningWhereItWasLeft) {
    TempDrive drive;
    setUp(drive);
    ManagedDisplay managed(drive);
    SKIP_WITHOUT(managed);

    // 1. Moved and resized by the person, then full screen and back with Alt+Enter.
    ChildProcess velmora;
    std::string window;
    ASSERT_TRUE(startShell(drive, &velmora, &window, {"--dump", drive.path("dump.json")}))
        << window;
    ASSERT_TRUE(xdotool({"windowsize", window, "1000", "600"}));
    ASSERT_TRUE(xdotool({"windowmove", window, "10", "100"}));
    ClientArea left;
    ASSERT_TRUE(waitFor(
        [&] {
            return clientArea(window, &left) && left.width == 1000 && left.height == 600 &&
                   left.x > 10 && left.y > 100;
        },
        BOUND_SECONDS))
        << describe(window);
    ASSERT_TRUE(xdotool({"key", "--window", window, "alt+Return"}));
    EXPECT_TRUE(waitFor(
        [&] {
            return areaIs(window, {0, 0, 1024, 768});
        },
        BOUND_SECONDS))
        << describe(window);
    ASSERT_TRUE(xdotool({"key", "--window", window, "alt+Return"}));
    EXPECT_TRUE(waitFor([&] { return areaIs(window, left); }, BOUND_SECONDS)) << describe(window);

    // 2. After full screen the pointer still reaches the picture's far corner: the 640 x 480
    //    picture sits whole in the middle, and the window's corner is past it.
    ASSERT_TRUE(pointTo(drive, window, 999, 599));
    ASSERT_TRUE(endShell(&velmora)) << readFile(drive.path("output.txt"));
    nlohmann::json dump = readJson(drive.path("dump.json"));
    EXPECT_EQ(dump["pointer"]["x"], 639) << dump["pointer"];
    EXPECT_EQ(dump["pointer"]["y"], 479) << dump["pointer"];
    WindowState saved;
    ASSERT_TRUE(readWindowState(statePath(drive), &saved)) << readFile(statePath(drive));
    EXPECT_EQ(saved.x, left.x);
    EXPECT_EQ(saved.y, left.y);
    EXPECT_EQ(saved.width, 1000);
    EXPECT_EQ(saved.height, 600);
    EXPECT_FALSE(saved.fullscreen);

    // 3. The next run opens there, at that size.
    ChildProcess again;
    ASSERT_TRUE(startShell(drive, &again, &window)) << window;
    EXPECT_TRUE(waitFor([&] { return areaIs(window, left); }, BOUND_SECONDS))
        << describe(window) << ", saved " << readFile(statePath(drive));
    ASSERT_TRUE(endShell(&again));
}

// How far apart two colours are, channel by channel at most.
int distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return most;
}

uint32_t rgbAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

struct ModeCase {
    const char* scaling; // velmora.conf's word
    ClientArea picture;  // the picture's rectangle in the 1000 x 600 window
    bool smooth;         // colours between the screen's own appear at pixel edges
};

// Every pixel of the window outside `picture` is black, and the window pixel at the centre of
// each screen pixel has that pixel's colour (a smooth scale may blend it a little with its
// neighbours, never so much that a neighbour's colour is nearer).
std::string pictureFault(const std::vector<uint32_t>& window, int width, int height,
                         const std::vector<uint8_t>& screen, int screenWidth, int screenHeight,
                         const ModeCase& mode, int* blended) {
    const ClientArea& p = mode.picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
            if (!inside && window[size_t(y) * size_t(width) + size_t(x)] != 0) {
                return "not black outside the picture at " + std::to_string(x) + ", " +
                       std::to_string(y);
            }
        }
    }
    *blended = 0;
    for (int sy = 0; sy < screenHeight; ++sy) {
        for (int sx = 0; sx < screenWidth; ++sx) {
            int x = p.x + int((2 * sx + 1) * int64_t(p.width) / (2 * screenWidth));
            int y = p.y + int((2 * sy + 1) * int64_t(p.height) / (2 * screenHeight));
            uint32_t got = window[size_t(y) * size_t(width) + size_t(x)];
            uint32_t want = rgbAt(screen, screenWidth, sx, sy);
            int off = distance(got, want);
            *blended += off != 0;
            const int neighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& n : neighbours) {
                int nx = sx + n[0];
                int ny = sy + n[1];
                if (nx < 0 || ny < 0 || nx >= screenWidth || ny >= screenHeight) {
                    continue;
                }
                uint32_t other = rgbAt(screen, screenWidth, nx, ny);
                if (other != want && distance(got, other) <= off) {
                    return "screen pixel " + std::to_string(sx) + ", " + std::to_string(sy) +
                           " is lost in its neighbour's colour";
                }
            }
        }
    }
    if (!mode.smooth && *blended != 0) {
        return std::to_string(*blended) + " screen pixels not shown in their own colour";
    }
    return "";
}

TEST(ManagedWindow, EachScalingModeFillsItsRectangleWithTheScreensPixels) {
    TempDrive drive;
    setUp(drive);
    ManagedDisplay managed(drive);
    SKIP_WITHOUT(managed);
    const ModeCase cases[] = {
        {"integer", {180, 60, 640, 480}, false},
        {"sharp", {100, 0, 800, 600}, true},
        {"fill", {100, 0, 800, 600}, false},
    };
    for (const ModeCase& mode : cases) {
        // The window as a run left it, at 1000 x 600 with this scaling.
        writeFile(statePath(drive), std::string("x = 10\ny = 40\nwidth = 1000\nheight = 600\n"
                                                "scaling = ") +
                                        mode.scaling + "\n");
        ChildProcess velmora;
        std::string window;
        ASSERT_TRUE(startShell(drive, &velmora, &window)) << window;
        ASSERT_TRUE(waitFor(
            [&] {
                return areaIs(window, {10, 40, 1000, 600});
            },
            BOUND_SECONDS))
            << mode.scaling << ": " << describe(window);
        // The screen as the adapter has it, then the window showing it: until both are of the
        // same moment (the desktop drawn, the window presented).
        std::string fault;
        int blended = 0;
        bool shown = waitFor(
            [&] {
                std::string shot;
                std::vector<uint8_t> screen;
                std::vector<uint32_t> pixels;
                int sw = 0, sh = 0, w = 0, h = 0;
                std::string error;
                if (!takeHotkeyShot(drive.path("xdg/pictures/velmora"), "ctrl+alt+s", &shot) ||
                    !readPng(shot, &screen, &sw, &sh, &error) ||
                    !windowPixels(window, &pixels, &w, &h)) {
                    fault = "no screenshot or window pixels";
                    return false;
                }
                fault = pictureFault(pixels, w, h, screen, sw, sh, mode, &blended);
                return fault.empty();
            },
            BOUND_SECONDS);
        EXPECT_TRUE(shown) << mode.scaling << ": " << fault;
        if (mode.smooth) {
            EXPECT_GT(blended, 0) << mode.scaling << " scaled smoothly";
        }
        ASSERT_TRUE(endShell(&velmora));
        WindowState saved;
        ASSERT_TRUE(readWindowState(statePath(drive), &saved));
        EXPECT_EQ(saved.scaling, mode.scaling);
    }
}

TEST(ManagedWindow, OwnKeysAndTheScreenshotFolder) {
    TempDrive drive;
    setUp(drive);
    ManagedDisplay managed(drive);
    SKIP_WITHOUT(managed);
    writeFile(drive.path("xdg/config/velmora/velmora.conf"),
              "screenshots = " + drive.path("shots") +
                  "\n[keys]\nscreenshot = F11\nfullscreen = Ctrl+Alt+Enter\n");
    ChildProcess velmora;
    std::string window;
    ASSERT_TRUE(startShell(drive, &velmora, &window)) << window;

    // The old key first, then the new one: only the new one's picture is made, in the folder
    // velmora.conf names (which it makes), and its name is said once.
    ASSERT_TRUE(xdotool({"key", "--window", window, "ctrl+alt+s"}));
    std::string shot;
    ASSERT_TRUE(takeHotkeyShot(drive.path("shots"), "F11", &shot));
    EXPECT_EQ(hotkeyShots(drive.path("shots")).size(), 1u);
    EXPECT_TRUE(hotkeyShots(drive.path("xdg/pictures/velmora")).empty());
    // The full-screen key rebound: Alt+Enter is the shell's again, Ctrl+Alt+Enter the window's.
    ASSERT_TRUE(xdotool({"key", "--window", window, "alt+Return"}));
    ASSERT_TRUE(xdotool({"key", "--window", window, "ctrl+alt+Return"}));
    EXPECT_TRUE(waitFor(
        [&] {
            return areaIs(window, {0, 0, 1024, 768});
        },
        BOUND_SECONDS))
        << describe(window);
    ASSERT_TRUE(endShell(&velmora));
    std::string output = readFile(drive.path("output.txt"));
    EXPECT_EQ(countOf(output, "velmora: screenshot " + shot + "\n"), 1u) << output;
    WindowState saved;
    ASSERT_TRUE(readWindowState(statePath(drive), &saved));
    EXPECT_TRUE(saved.fullscreen);
    EXPECT_EQ(saved.width, 640) << "the size out of full screen is kept";
}

TEST(ManagedWindow, TheTitleBarStaysOnTheDesktopAndAScaleTooLargeIsLowered) {
    TempDrive drive;
    setUp(drive);
    ManagedDisplay managed(drive);
    SKIP_WITHOUT(managed);
    // Saved with its client area at the desktop's very top: the title bar would be above it.
    writeFile(statePath(drive), "x = 0\ny = 0\nwidth = 640\nheight = 480\n");
    const std::vector<std::string> scales[] = {{}, {"--scale", "3"}};
    for (const std::vector<std::string>& scale : scales) {
        ChildProcess velmora;
        std::string window;
        ASSERT_TRUE(startShell(drive, &velmora, &window, scale)) << window;
        int extents[4] = {};
        ClientArea area;
        EXPECT_TRUE(waitFor(
            [&] {
                return frameExtents(window, extents) && extents[2] > 0 &&
                       clientArea(window, &area) && area.y - extents[2] >= 0 &&
                       area.x - extents[0] >= 0;
            },
            BOUND_SECONDS))
            << describe(window) << ", title bar " << extents[2];
        EXPECT_EQ(area.width, 640) << "the largest scale a 1024 x 768 desktop holds";
        ASSERT_TRUE(endShell(&velmora));
        std::string output = readFile(drive.path("output.txt"));
        EXPECT_EQ(countOf(output, "does not fit the desktop"), scale.empty() ? 0u : 1u) << output;
    }
}

} // namespace
