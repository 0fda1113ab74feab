// A virtual X display (Debian's Xvfb) for tests of the real window, driven with xdotool.
#pragma once

#include <sys/types.h>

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
