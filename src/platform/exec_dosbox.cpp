// Genuine DOS programs run in DOSBox: every mapped drive mounted, the current drive and
// directory set, the program started with its command tail, DOSBox closed when it ends.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos.h"
#include "platform/exec.h"
#include "platform/frontend.h"
#include "platform/machine.h"

extern char** environ;

namespace {

// The dosbox executable on the host's PATH, or empty.
std::string findDosBox() {
    const char* path = getenv("PATH");
    std::string list = path ? path : "";
    size_t at = 0;
    while (at <= list.size()) {
        size_t end = list.find(':', at);
        if (end == std::string::npos) {
            end = list.size();
        }
        std::string folder = list.substr(at, end - at);
        std::string candidate = (folder.empty() ? "." : folder) + "/dosbox";
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        at = end + 1;
    }
    return "";
}

// DOSBox takes a quoted folder; a folder with a quote in its name cannot be mounted.
bool quotable(const std::string& text) {
    return text.find('"') == std::string::npos;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

// The private home and whatever DOSBox left in it; links are removed, never followed.
void removeTree(const char* folder) {
    nftw(folder, removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

void pollFrontEnd() {
    const FrontEnd* frontEnd = platformFrontEnd();
    if (frontEnd && frontEnd->poll) {
        frontEnd->poll(POLL_CHILD, false);
    }
}

} // namespace

uint16_t execInDosBox(const ExecLaunch& launch) {
    std::string dosbox = findDosBox();
    if (dosbox.empty()) {
        return DOS_BAD_FORMAT;
    }

    // 1. A private home for DOSBox's configuration, so the host's is never read or written.
    char home[] = "/tmp/velmora-dosbox-XXXXXX";
    if (!mkdtemp(home)) {
        return DOS_NOT_ENOUGH_MEMORY;
    }
    std::string config = std::string(home) + "/dosbox.conf";
    int fd = open(config.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        static const char text[] = "[sdl]\noutput=surface\n[mixer]\nnosound=true\n"
                                   "[speaker]\npcspeaker=false\n[autoexec]\n";
        ssize_t ignored = write(fd, text, sizeof text - 1);
        (void)ignored;
        close(fd);
    }

    // 2. The commands: mounts, the current drive and directory, the program, exit.
    std::vector<std::string> words = {dosbox, "-conf", config};
    for (const ExecDrive& drive : execParseDriveMap(machineDriveMap())) {
        if (!quotable(drive.folder)) {
            continue;
        }
        std::string mount = std::string("mount ") + drive.letter + " \"" + drive.folder + "\"";
        if (drive.readOnly) {
            mount += " -t cdrom"; // DOSBox's read-only drive
        } else if (drive.letter == 'A' || drive.letter == 'B') {
            mount += " -t floppy";
        }
        words.push_back("-c");
        words.push_back(mount);
    }
    char directory[64] = {};
    dosGetCurrentDirectory(0, directory);
    char drive = static_cast<char>('A' + dosGetDrive());
    words.push_back("-c");
    words.push_back(std::string(1, drive) + ":");
    words.push_back("-c");
    words.push_back(std::string("cd \\") + directory);
    std::string command = launch.dosProgram;
    std::string tail = launch.tailText;
    while (!tail.empty() && (tail.back() == ' ' || tail.back() == '\r')) {
        tail.pop_back();
    }
    if (!tail.empty()) {
        command += " " + tail;
    }
    words.push_back("-c");
    words.push_back(command);
    words.push_back("-c");
    words.push_back("exit");

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        if (text.rfind("HOME=", 0) != 0 && text.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
            text.rfind("SDL_AUDIODRIVER=", 0) != 0) {
            environment.push_back(text);
        }
    }
    environment.push_back(std::string("HOME=") + home);
    environment.push_back("SDL_AUDIODRIVER=dummy");
    // With a time limit nobody is there to watch (a headless run): no window of its own.
    // Without one, DOSBox shows its window on the host's display when there is one.
    bool display = getenv("DISPLAY") || getenv("WAYLAND_DISPLAY");
    if (execTimeout() > 0 || !display) {
        environment.push_back("SDL_VIDEODRIVER=dummy");
    }

    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // 3. DOSBox's own messages are not the program's output: they go nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, dosbox.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    uint16_t result = DOS_OK;
    if (spawned != 0) {
        result = DOS_BAD_FORMAT;
    } else {
        // 4. Wait for it, keeping the front end alive, and end it after the timeout.
        execSetChildRunning(true);
        using Clock = std::chrono::steady_clock;
        const int timeout = execTimeout();
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeout);
        bool terminated = false;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) != pid) {
            usleep(10000);
            execTakeChildInput(); // DOSBox reads no terminal
            pollFrontEnd();
            if (timeout > 0 && !terminated && Clock::now() >= deadline) {
                kill(pid, SIGKILL);
                terminated = true;
            }
        }
        execSetChildRunning(false);
    }
    removeTree(home);
    return result;
}
