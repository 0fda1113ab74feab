// A virtual X display (Debian's Xvfb) for tests of the real window, driven with xdotool.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct VirtualDisplay {
    pid_t pid = -1;      // the Xvfb process, -1 when none runs
    std::string display; // ":N", set as DISPLAY for this process and its children

    // Starts Xvfb on a free display number and waits until it accepts clients. False with a
    // message when it cannot.
    bool start(std::string* error);
    ~VirtualDisplay(); // ends the server it started
};

// A program started in `folder` with its output in `outputFile`, in its own process group.
struct ChildProcess {
    pid_t pid = -1;      // -1 when not started or already waited for
    int exitStatus = -1; // its exit status once it has exited by itself
    bool start(const std::vector<std::string>& argv, const std::string& folder,
               const std::string& outputFile);
    // Waits up to `seconds` for it to exit; false when it did not (it is then still running).
    bool waitExit(int seconds);
    bool running();
    ~ChildProcess(); // kills it (and what it started) if it still runs
};

// Runs xdotool with `args`, its standard output into `output`; false when it failed.
bool xdotool(const std::vector<std::string>& args, std::string* output = nullptr);

// Calls `condition` every 50 ms until it holds or `seconds` have passed.
bool waitFor(const std::function<bool()>& condition, int seconds);

// The title of the visible window whose title begins "Velmora", or "" when there is none.
std::string shellWindowTitle();

// Starts Debian's openbox on the display, its files under `folder`, and waits until it manages
// windows. False with a message when it cannot (not installed, or it does not come up).
bool startWindowManager(const std::string& folder, ChildProcess* manager, std::string* error);

// A window's client area on the screen, in pixels.
struct ClientArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
bool clientArea(const std::string& window, ClientArea* area);

// The window's pixels now, 0xRRGGBB row by row.
bool windowPixels(const std::string& window, std::vector<uint32_t>* pixels, int* width,
                  int* height);

// Waits for the shell's window to be shown; its id in *window. On failure *window says whether
// the shell still runs.
bool findShellWindow(ChildProcess& velmora, std::string* window);

// The hotkey's screenshots in `folder` (velmora-*.png), oldest first.
std::vector<std::string> hotkeyShots(const std::string& folder);

// The frame's borders a window manager put round a window: left, right, top, bottom.
bool frameExtents(const std::string& window, int extents[4]);

// Presses `key` (xdotool's name) and waits for the screenshot it makes in `folder` to be
// complete; its name in *shot.
bool takeHotkeyShot(const std::string& folder, const std::string& key, std::string* shot);

// Two PNG files hold the same picture.
bool samePicture(const std::string& got, const std::string& want);
