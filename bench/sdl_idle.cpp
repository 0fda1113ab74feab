// The window's idle cost: the CPU time velmora uses in 10 seconds of an idle desktop (a clock
// ticking) in a real SDL window on a virtual X display (Xvfb). Needs xvfb and the build's
// sample drive; the drive is copied to a temporary folder first.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Measures the processor time of an untouched velmora process from the kernel's own counters. The
// benchmark copies the sample drive, starts Xvfb and learns its display number through a pipe,
// then sets DISPLAY before it spawns velmora, which inherits it. Once start-up has settled, two
// readings of cpuSeconds are subtracted. At the end both children are stopped and reaped before
// the folder is deleted.
constexpr int IDLE_SECONDS = 10;  // the measured span
constexpr int SETTLE_SECONDS = 3; // start-up drawing left out of the measurement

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

// Takes two components off the path of the running program: /b/bench/prog gives /b. readlink adds
// no terminator, so its length is used.
std::string buildDir() {
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? size_t(n) : 0);
    path = path.substr(0, path.rfind('/')); // build/bench
    return path.substr(0, path.rfind('/'));
}

void BM_IdleDesktopInWindow(benchmark::State& state) {
    std::string build = buildDir();
    char pattern[] = "/tmp/velmora-idle-XXXXXX";
    std::string folder = mkdtemp(pattern);
    std::string copy = "cp -r '" + build + "/drive_c' '" + folder + "/drive_c'";
    if (std::system(copy.c_str()) != 0) {
        state.SkipWithError("no sample drive in the build");
        return;
    }
    pid_t xvfb = -1;
    int display = startXvfb(&xvfb);
    if (display < 0) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    pid_t velmora = spawn({build + "/velmora", "--drive", "C=drive_c", "--scale", "1"}, -1, folder);

    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::seconds(SETTLE_SECONDS));
        double before = cpuSeconds(velmora);
        std::this_thread::sleep_for(std::chrono::seconds(IDLE_SECONDS));
        double used = cpuSeconds(velmora) - before;
        // The reported time is just the fixed span; the result is in the counters, where 0.5
        // seconds used out of 10 is 5 percent.
        state.SetIterationTime(IDLE_SECONDS);
        state.counters["cpu_seconds"] = used;
        state.counters["cpu_percent"] = 100.0 * used / IDLE_SECONDS;
    }

    kill(velmora, SIGKILL);
    waitpid(velmora, nullptr, 0);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    if (std::system(("rm -rf '" + folder + "'").c_str()) != 0) {
        state.SkipWithError("temporary folder left behind");
    }
}
BENCHMARK(BM_IdleDesktopInWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
