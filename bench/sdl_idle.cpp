// The window's costs on a virtual X display (Xvfb), beside a bare SDL2 window in the same run:
// - idle: the CPU time velmora uses in 10 seconds of an idle desktop (a clock ticking);
// - start: from starting the process to its desktop's first pixels on the screen, against a
//   bare SDL2 renderer window (made in a child of this process) showing a 640 x 480 frame of
//   the same colour, and the resident memory of both once drawn.
// Needs xvfb and the build's sample drive; the drive is copied to a temporary folder first,
// and velmora's settings, state and pictures go there too. VELMORA_COMPARE=PATH measures
// another build's velmora beside this one (an older build, say).
#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int IDLE_SECONDS = 10;           // the measured span
constexpr int SETTLE_SECONDS = 3;          // start-up drawing left out of the measurement
constexpr int START_ROUNDS = 7;            // starts of each, interleaved; the median is quoted
constexpr int DRAWN_SECONDS = 30;          // bound on a window drawing its first picture
constexpr uint32_t DESKTOP_RGB = 0x00AAAA; // the desktop's colour, VGA cyan

using Clock = std::chrono::steady_clock;

// Starts args[0] with its output discarded. keepFd is the one descriptor above 2 to leave open, or
// -1, and an empty folder keeps the current one. A failed exec shows only as exit status 127 of
// the child, since the pid has been returned by then.
pid_t spawn(std::vector<std::string> args, int keepFd, const std::string& folder) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        for (int fd = 3; fd < 256; ++fd) {
            if (fd != keepFd) {
                close(fd);
            }
        }
        if (!folder.empty() && chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        execvp(argv[0], argv.data());
        // Unlike exit, _exit does not run the exit handlers or flush the buffers inherited from
        // the parent.
        _exit(127);
    }
    return pid;
}

// Starts Xvfb on a free display; returns its number, or -1.
int startXvfb(pid_t* pid) {
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    *pid = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24",
                  "-nolisten", "tcp", "-noreset"},
                 ready[1], "");
    // While the parent held this end open, read could not report end of file if Xvfb died early.
    close(ready[1]);
    std::string number;
    pollfd fd = {ready[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on to the newline. The 30 seconds apply to
    // each wait, not to the whole.
    while (number.find('\n') == std::string::npos && ::poll(&fd, 1, 30000) > 0) {
        char buffer[16];
        ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        number.append(buffer, size_t(n));
    }
    close(ready[0]);
    return number.find('\n') == std::string::npos ? -1 : std::atoi(number.c_str());
}

// User and system time of a process so far, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name in parentheses may itself hold blanks or brackets, so counting starts after
    // the last one, at field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        // Fields 14 and 15 are user and system time in clock ticks; at 100 ticks a second, 30 and
        // 20 make 0.5 seconds.
        if (i == 14 || i == 15) {
            ticks += std::atol(field.c_str());
        }
    }
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// Resident memory of a process now, in MB.
double residentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return 0;
}

// Takes two components off the path of the running program: /b/bench/prog gives /b. readlink adds
// no terminator, so its length is used.
std::string buildDir() {
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? size_t(n) : 0);
    path = path.substr(0, path.rfind('/')); // build/bench
    return path.substr(0, path.rfind('/'));
}

// A temporary folder with the sample drive and the user folders of a run.
struct Scratch {
    std::string folder;
    bool made = false;
    Scratch() {
        char pattern[] = "/tmp/velmora-window-bench-XXXXXX";
        folder = mkdtemp(pattern);
        made = std::system(
                   ("cp -r '" + buildDir() + "/drive_c' '" + folder + "/drive_c'").c_str()) == 0;
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        setenv("XDG_PICTURES_DIR", (folder + "/pictures").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~Scratch() {
        if (std::system(("rm -rf '" + folder + "'").c_str()) != 0) {
            std::fprintf(stderr, "%s left behind\n", folder.c_str());
        }
    }
};

// One Xvfb for the whole run.
struct VirtualScreen {
    pid_t pid = -1;
    int number = -1;
    VirtualScreen() {
        number = startXvfb(&pid);
        if (number >= 0) {
            setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
        }
    }
    ~VirtualScreen() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

void endProcess(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The first pixel of a window of the process that shows the desktop's colour: the moment it
// is drawn. The window is found by its _NET_WM_PID.
bool waitDrawn(::Display* x, pid_t pid) {
    Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);
    const auto deadline = Clock::now() + std::chrono::seconds(DRAWN_SECONDS);
    while (Clock::now() < deadline) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        bool drawn = false;
        if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count && !drawn; ++i) {
                Atom type = None;
                int format = 0;
                unsigned long items = 0;
                unsigned long after = 0;
                unsigned char* data = nullptr;
                bool ours = XGetWindowProperty(x, children[i], pidAtom, 0, 1, False, XA_CARDINAL,
                                               &type, &format, &items, &after, &data) == Success &&
                            items == 1 && *reinterpret_cast<const long*>(data) == pid;
                if (data != nullptr) {
                    XFree(data);
                }
                XWindowAttributes attributes{};
                if (!ours || XGetWindowAttributes(x, children[i], &attributes) == 0 ||
                    attributes.map_state != IsViewable) {
                    continue;
                }
                // Bare desktop in the shell (the pointer starts in the middle).
                XImage* image = XGetImage(x, children[i], attributes.width / 4,
                                          attributes.height * 3 / 4, 1, 1, AllPlanes, ZPixmap);
                if (image != nullptr) {
                    drawn = (XGetPixel(image, 0, 0) & 0xFFFFFF) == DESKTOP_RGB;
                    XDestroyImage(image);
                }
            }
            if (children != nullptr) {
                XFree(children);
            }
        }
        if (drawn) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The yardstick: SDL's default renderer in a window of the shell's size, a streaming texture
// of one 640 x 480 frame in the desktop's colour presented once, then waiting to be ended.
[[noreturn]] void bareWindow() {
    prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the benchmark
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          640, 480, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    std::vector<uint8_t> frame(size_t(640) * 480 * 4);
    for (size_t i = 0; i < frame.size(); i += 4) {
        frame[i] = uint8_t(DESKTOP_RGB >> 16);
        frame[i + 1] = uint8_t(DESKTOP_RGB >> 8);
        frame[i + 2] = uint8_t(DESKTOP_RGB);
        frame[i + 3] = 0xFF;
    }
    SDL_UpdateTexture(texture, nullptr, frame.data(), 640 * 4);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    for (;;) {
        SDL_Event event;
        SDL_WaitEvent(&event);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
}

struct Start {
    double ms = 0;    // from fork to the first picture on the screen
    double rssMb = 0; // resident memory once drawn
};

// Starts one contender; `binary` empty: the bare window.
bool startOnce(::Display* x, const std::string& binary, const Scratch& scratch, Start* start) {
    const auto begin = Clock::now();
    pid_t pid = -1;
    if (binary.empty()) {
        pid = fork();
        if (pid == 0) {
            bareWindow();
        }
    } else {
        pid = spawn({binary, "--drive", "C=drive_c", "--scale", "1"}, -1, scratch.folder);
    }
    bool drawn = pid > 0 && waitDrawn(x, pid);
    start->ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    start->rssMb = drawn ? residentMb(pid) : 0;
    if (pid > 0) {
        endProcess(pid);
    }
    return drawn;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void idleBench(benchmark::State& state, const std::string& binary) {
    Scratch scratch;
    VirtualScreen display;
    if (!scratch.made || display.number < 0) {
        state.SkipWithError(scratch.made ? "Xvfb did not start" : "no sample drive in the build");
        return;
    }
    pid_t velmora = spawn({binary, "--drive", "C=drive_c", "--scale", "1"}, -1, scratch.folder);
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::seconds(SETTLE_SECONDS));
        double before = cpuSeconds(velmora);
        std::this_thread::sleep_for(std::chrono::seconds(IDLE_SECONDS));
        double used = cpuSeconds(velmora) - before;
        state.SetIterationTime(IDLE_SECONDS);
        state.counters["cpu_seconds"] = used;
        state.counters["cpu_percent"] = 100.0 * used / IDLE_SECONDS;
    }
    endProcess(velmora);
}

void BM_IdleDesktopInWindow(benchmark::State& state) {
    idleBench(state, buildDir() + "/velmora");
}
BENCHMARK(BM_IdleDesktopInWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleDesktopInWindowCompared(benchmark::State& state) {
    const char* other = std::getenv("VELMORA_COMPARE");
    if (other == nullptr) {
        state.SkipWithError("VELMORA_COMPARE names no other velmora");
        return;
    }
    idleBench(state, other);
}
BENCHMARK(BM_IdleDesktopInWindowCompared)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Window start to desktop drawn, and resident memory, beside the bare SDL2 window: rounds
// interleaved so a loaded machine weighs on both alike.
void BM_WindowStartBesideBareSdlWindow(benchmark::State& state) {
    Scratch scratch;
    VirtualScreen display;
    if (!scratch.made || display.number < 0) {
        state.SkipWithError(scratch.made ? "Xvfb did not start" : "no sample drive in the build");
        return;
    }
    // A window looked at may be gone by the next request (its process ended): not an error.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    ::Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        state.SkipWithError("cannot open the display");
        return;
    }
    std::vector<std::string> contenders = {buildDir() + "/velmora", ""};
    if (const char* other = std::getenv("VELMORA_COMPARE")) {
        contenders.push_back(other);
    }
    std::vector<std::vector<double>> ms(contenders.size());
    std::vector<std::vector<double>> rss(contenders.size());
    for (auto _ : state) {
        for (int round = 0; round < START_ROUNDS; ++round) {
            for (size_t i = 0; i < contenders.size(); ++i) {
                Start start;
                if (!startOnce(x, contenders[i], scratch, &start)) {
                    state.SkipWithError("a window did not draw its picture");
                    XCloseDisplay(x);
                    return;
                }
                ms[i].push_back(start.ms);
                rss[i].push_back(start.rssMb);
            }
        }
        state.SetIterationTime(median(ms[0]) / 1000.0);
    }
    XCloseDisplay(x);
    state.counters["velmora_ms"] = median(ms[0]);
    state.counters["bare_sdl_ms"] = median(ms[1]);
    state.counters["ratio"] = median(ms[0]) / median(ms[1]);
    state.counters["velmora_rss_mb"] = median(rss[0]);
    state.counters["bare_sdl_rss_mb"] = median(rss[1]);
    if (contenders.size() > 2) {
        state.counters["compared_ms"] = median(ms[2]);
        state.counters["compared_rss_mb"] = median(rss[2]);
    }
}
BENCHMARK(BM_WindowStartBesideBareSdlWindow)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
