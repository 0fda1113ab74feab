/*
 * Starts the processes a window test needs (the X server, a window manager, the program under
 * test), plays the user through xdotool and reads the result back through Xlib and PNG files.
 * VirtualDisplay::start has to come first: it puts DISPLAY into the test's own environment, where
 * xdotool and the Xlib queries look for it. The classes own their processes and end them in their
 * destructors. What happens in another process is awaited by polling, mostly with waitFor, so a
 * slow machine costs time and a hang ends at a bound.
 */
#include "xvfb.h"

#include "host/screenshot.h"
#include "support/velmora_test.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int XVFB_START_SECONDS = 30; // bound on Xvfb reporting its display

} // namespace

// On failure pid may still name a running Xvfb, which the destructor then ends. A failed fork
// needs no branch of its own: with no writer left on the pipe, the first read reports its end.
bool VirtualDisplay::start(std::string* error) {
    // Xvfb picks a free display itself and writes its number on -displayfd once it is ready.
    // -noreset: by default the server resets when its last client leaves, and a client that
    // connects during the reset is dropped (an xdotool call just before the shell starts).
    int ready[2];
    if (pipe(ready) != 0) {
        *error = "pipe failed";
        return false;
    }
    // The write end keeps its number through fork and exec, as pipe() sets no close-on-exec flag,
    // so it can be passed as an argument.
    std::vector<std::string> text = {"Xvfb",      "-displayfd", std::to_string(ready[1]),
                                     "-screen",   "0",          "1024x768x24",
                                     "-nolisten", "tcp",        "-noreset"};
    std::vector<char*> argv = pointersOf(text);
    pid = fork();
    if (pid == 0) {
        close(ready[0]);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv.data());
        // _exit, not exit: the child must not flush stdio buffers or run exit handlers copied from
        // the test. Its end also closes the pipe, so the parent learns of a failed exec at once.
        _exit(127);
    }
    // While the parent held this end open, the read below could not report the end of the pipe,
    // and a dead Xvfb would cost the full bound.
    close(ready[1]);
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(XVFB_START_SECONDS);
    // The number counts as complete only with its newline, as it may come in pieces: "9", then
    // "9\n". The short poll lets the deadline be looked at about ten times a second.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd fd = {ready[0], POLLIN, 0};
        if (::poll(&fd, 1, 100) <= 0) {
            continue;
        }
        char buffer[16];
        ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) {
            break; // Xvfb ended without a display
        }
        number.append(buffer, size_t(n));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        *error = "Xvfb did not start (is xvfb installed? scripts/deps installs it)";
        return false;
    }
    // "99\n" becomes ":99".
    display = ":" + number.substr(0, number.find('\n'));
    setenv("DISPLAY", display.c_str(), 1);
    // The window tests need no sound; probing for a sound card that is not there only costs
    // time on a loaded machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    // The guard matters: kill() with pid -1 would signal whatever processes the user may signal.
    // SIGTERM lets Xvfb remove its lock file and socket.
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

// True means only that the fork worked. A program that could not be executed shows up later as
// exit status 127. execve searches no PATH and runs after the chdir, so a relative args[0] counts
// from `folder`, while a relative outputFile counts from the test's own directory.
bool ChildProcess::start(const std::vector<std::string>& args, const std::string& folder,
                         const std::string& outputFile) {
    std::vector<std::string> text = args;
    std::vector<char*> argv = pointersOf(text);
    // Under AddressSanitizer: the display's libraries (D-Bus, GL drivers that SDL loads and
    // unloads) keep allocations that LeakSanitizer reports; the shell's own leaks are looked
    // for in the headless runs.
    const std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    // Options already set are kept: "verbosity=1" becomes "verbosity=1:detect_leaks=0".
    std::vector<std::string> environment = childEnvironment(
        folder, {"ASAN_OPTIONS=" + asan + (asan.empty() ? "" : ":") + "detect_leaks=0"});
    std::vector<char*> envp = pointersOf(environment);
    pid = fork();
    if (pid == 0) {
        // A process group of its own lets the destructor reach what the program has started
        // without hitting the test.
        setpgid(0, 0);
        int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0 || chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid > 0) {
        // Done on both sides of the fork, so the group exists whichever runs first. Once the child
        // has called exec this call fails, but by then the child has made the group itself.
        setpgid(pid, pid);
    }
    return pid > 0;
}

// The call that finds the child ended also reaps it, stores exitStatus (-1 for death by a signal)
// and sets pid to -1, because the system may give the number to another process. Calls after that
// return false.
bool ChildProcess::running() {
    if (pid <= 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) {
        return true;
    }
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid = -1;
    return false;
}

// exitStatus is set once this returns true. After a timeout the process still runs and stays the
// destructor's to end.
bool ChildProcess::waitExit(int seconds) {
    return waitFor([this] { return !running(); }, seconds);
}

ChildProcess::~ChildProcess() {
    if (pid > 0) {
        // The negative number addresses the whole group, so programs still running in it go too.
        kill(-pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// Single quotes keep spaces and characters such as ^ from the shell: {"key", "space"} runs xdotool
// 'key' 'space'. `output` may be null; otherwise it gets the text even when xdotool fails, so the
// result has to be checked first.
bool xdotool(const std::vector<std::string>& args, std::string* output) {
    std::string command = "xdotool";
    for (const std::string& arg : args) {
        command += " '" + arg + "'";
    }
    command += " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        text += buffer;
    }
    int status = pclose(pipe);
    if (output != nullptr) {
        *output = text;
    }
    return status == 0;
}

// Takes the first match when several windows fit, and returns an empty string when none does. The
// title keeps xdotool's trailing newline, so search in it instead of comparing it whole.
std::string shellWindowTitle() {
    std::string window;
    std::string name;
    if (!xdotool({"search", "--onlyvisible", "--name", "^Velmora"}, &window) ||
        !xdotool({"getwindowname", window.substr(0, window.find('\n'))}, &name)) {
        return "";
    }
    return name;
}

// The condition is tested before the clock, so it runs at least once even with a bound of 0. The
// bound is not strict: a condition that waits itself, as takeHotkeyShot does, can overrun it.
bool waitFor(const std::function<bool()>& condition, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

namespace {

constexpr int WINDOW_MANAGER_SECONDS = 30; // bound on openbox taking over the display

// The display of $DISPLAY for one query; closed when it goes.
struct DisplayConnection {
    // Null when no server answers; the queries below check this before using it.
    Display* display = XOpenDisplay(nullptr);
    ~DisplayConnection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

Window windowId(const std::string& window) {
    // xdotool prints ids in decimal; strtoul stops at a trailing newline and gives 0 for text
    // without digits.
    return Window(std::strtoul(window.c_str(), nullptr, 10));
}

// A window manager has said so on the root window (EWMH).
bool windowManagerRuns() {
    DisplayConnection x;
    if (x.display == nullptr) {
        return false;
    }
    // True asks only for an existing atom: None means that no client has named it yet, so no
    // manager has announced itself.
    Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Success alone is not enough, as a missing property also gives Success, with 0 items.
    bool found =
        XGetWindowProperty(x.display, DefaultRootWindow(x.display), check, 0, 1, False,
                           AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
        items == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

} // namespace

bool startWindowManager(const std::string& folder, ChildProcess* manager, std::string* error) {
    const char* binary = "/usr/bin/openbox";
    // Checked up front because start() does not report a failed exec, which would otherwise look
    // like a manager that is slow to take over.
    if (access(binary, X_OK) != 0) {
        *error = "no openbox (scripts/deps installs it)";
        return false;
    }
    if (!manager->start({binary, "--sm-disable"}, folder, folder + "/openbox-output.txt")) {
        *error = "openbox did not start";
        return false;
    }
    if (!waitFor(windowManagerRuns, WINDOW_MANAGER_SECONDS)) {
        *error = "openbox did not take over the display";
        return false;
    }
    return true;
}

// The attributes give a position relative to the parent, which can be the manager's frame, so the
// window's corner 0,0 is translated to the root window instead.
bool clientArea(const std::string& window, ClientArea* area) {
    DisplayConnection x;
    XWindowAttributes attributes{};
    Window child = 0;
    if (x.display == nullptr ||
        XGetWindowAttributes(x.display, windowId(window), &attributes) == 0 ||
        !XTranslateCoordinates(x.display, windowId(window), DefaultRootWindow(x.display), 0, 0,
                               &area->x, &area->y, &child)) {
        return false;
    }
    area->width = attributes.width;
    area->height = attributes.height;
    return true;
}

// Fills `pixels` row by row as 0xRRGGBB: in a window 640 wide, pixel 630,475 is at 475 * 640 + 630
// = 304630. XGetImage demands a mapped window that lies wholly on the screen.
bool windowPixels(const std::string& window, std::vector<uint32_t>* pixels, int* width,
                  int* height) {
    DisplayConnection x;
    XWindowAttributes attributes{};
    if (x.display == nullptr ||
        XGetWindowAttributes(x.display, windowId(window), &attributes) == 0) {
        return false;
    }
    XImage* image = XGetImage(x.display, windowId(window), 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    *width = attributes.width;
    *height = attributes.height;
    pixels->resize(size_t(*width) * size_t(*height));
    for (int y = 0; y < *height; ++y) {
        for (int x0 = 0; x0 < *width; ++x0) {
            (*pixels)[size_t(y) * size_t(*width) + size_t(x0)] =
                uint32_t(XGetPixel(image, x0, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return true;
}

// On failure `window` holds no id but a few words on the state of the process, meant for the
// test's message.
bool findShellWindow(ChildProcess& velmora, std::string* window) {
    constexpr int WINDOW_SECONDS = 60;
    if (waitFor(
            [&] {
                return xdotool({"search", "--onlyvisible", "--name", "^Velmora"}, window);
            },
            WINDOW_SECONDS)) {
        *window = window->substr(0, window->find('\n'));
        return true;
    }
    *window = velmora.running() ? "still running, no window" : "ended";
    return false;
}

std::vector<std::string> hotkeyShots(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that does not exist yet gives an empty list, not an error.
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name.rfind("velmora-", 0) == 0 && name.size() > 4 &&
                name.compare(name.size() - 4, 4, ".png") == 0) {
                names.push_back(folder + "/" + name);
            }
        }
        closedir(dir);
    }
    // velmora-STAMP.png, then velmora-STAMP-2.png, ...: shorter names of a second first.
    std::sort(names.begin(), names.end(), [](const auto& x, const auto& y) {
        // Plain text order would put "-2.png" before ".png", as '-' sorts before '.', and "-10"
        // before "-2"; comparing lengths first avoids both.
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return names;
}

bool frameExtents(const std::string& window, int extents[4]) {
    DisplayConnection x;
    if (x.display == nullptr) {
        return false;
    }
    Atom atom = XInternAtom(x.display, "_NET_FRAME_EXTENTS", True);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The None test comes first because asking for the property None is an X protocol error.
    // `extents` is written only on success, in the EWMH order left, right, top, bottom.
    bool found = atom != None &&
                 XGetWindowProperty(x.display, windowId(window), atom, 0, 4, False, AnyPropertyType,
                                    &type, &format, &items, &after, &data) == Success &&
                 items == 4 && format == 32;
    if (found) {
        // Xlib hands out format 32 items as longs, which take 8 bytes each on 64-bit Linux, so
        // they cannot be read as 32-bit integers.
        const long* values = reinterpret_cast<const long*>(data);
        for (int i = 0; i < 4; ++i) {
            extents[i] = int(values[i]);
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

bool takeHotkeyShot(const std::string& folder, const std::string& key, std::string* shot) {
    constexpr int SHOT_SECONDS = 60;
    // Counted before the key is pressed, or a shot written quickly would be taken for an old one.
    size_t before = hotkeyShots(folder).size();
    if (!xdotool({"key", key})) {
        return false;
    }
    return waitFor(
        [&] {
            std::vector<std::string> shots = hotkeyShots(folder);
            if (shots.size() <= before) {
                return false;
            }
            *shot = shots.back();
            std::vector<uint8_t> pixels;
            int width = 0;
            int height = 0;
            std::string error;
            // The file can be listed while it is still being written; until it decodes, the wait
            // goes on.
            return readPng(*shot, &pixels, &width, &height, &error);
        },
        SHOT_SECONDS);
}

// Sizes are compared too, since 2 x 8 and 4 x 4 pixels fill equally long buffers. A file that
// cannot be read counts as different.
bool samePicture(const std::string& got, const std::string& want) {
    std::vector<uint8_t> a;
    std::vector<uint8_t> b;
    int aw = 0, ah = 0, bw = 0, bh = 0;
    std::string error;
    return readPng(got, &a, &aw, &ah, &error) && readPng(want, &b, &bw, &bh, &error) && aw == bw &&
           ah == bh && a == b;
}
