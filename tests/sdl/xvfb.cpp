#include "xvfb.h"

#include "support/velmora_test.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int XVFB_START_SECONDS = 30; // bound on Xvfb reporting its display

std::vector<char*> argvOf(std::vector<std::string>& text) {
    std::vector<char*> argv;
    for (std::string& arg : text) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

} // namespace

bool VirtualDisplay::start(std::string* error) {
    // Xvfb picks a free display itself and writes its number on -displayfd once it is ready.
    // -noreset: by default the server resets when its last client leaves, and a client that
    // connects during the reset is dropped (an xdotool call just before the shell starts).
    int ready[2];
    if (pipe(ready) != 0) {
        *error = "pipe failed";
        return false;
    }
    std::vector<std::string> text = {"Xvfb",      "-displayfd", std::to_string(ready[1]),
                                     "-screen",   "0",          "1024x768x24",
                                     "-nolisten", "tcp",        "-noreset"};
    std::vector<char*> argv = argvOf(text);
    pid = fork();
    if (pid == 0) {
        close(ready[0]);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(XVFB_START_SECONDS);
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
    display = ":" + number.substr(0, number.find('\n'));
    setenv("DISPLAY", display.c_str(), 1);
    // The window tests need no sound; probing for a sound card that is not there only costs
    // time on a loaded machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

bool ChildProcess::start(const std::vector<std::string>& args, const std::string& folder,
                         const std::string& outputFile) {
    std::vector<std::string> text = args;
    std::vector<char*> argv = argvOf(text);
    pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        // Under AddressSanitizer: the display's libraries (D-Bus, GL drivers that SDL loads and
        // unloads) keep allocations that LeakSanitizer reports; the shell's own leaks are
        // looked for in the headless runs.
        std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0 || chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        isolateUserFolders(folder);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid > 0) {
        setpgid(pid, pid);
    }
    return pid > 0;
}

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

bool ChildProcess::waitExit(int seconds) {
    return waitFor([this] { return !running(); }, seconds);
}

ChildProcess::~ChildProcess() {
    if (pid > 0) {
        kill(-pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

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

std::string shellWindowTitle() {
    std::string window;
    std::string name;
    if (!xdotool({"search", "--onlyvisible", "--name", "^Velmora"}, &window) ||
        !xdotool({"getwindowname", window.substr(0, window.find('\n'))}, &name)) {
        return "";
    }
    return name;
}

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
