// What DOSBox gets of the host: an environment made for it, and a world holding the drives,
// its private home, and only when it shows a window or plays, the display and the sound
// server. Its key to the display is an untrusted one, so that the X server keeps it to its
// own windows.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "exec/exec.h"
#include "exec/exec_confine.h"
#include "exec/exec_dosbox_world.h"

extern char** environ;

namespace {

constexpr int XAUTH_SECONDS = 5; // bound on xauth asking the X server

// Runs xauth with the shell's own environment (it reads the user's key) and waits for it,
// within a bound. True when it ended with status 0.
bool runXauth(std::vector<std::string> words) {
    std::vector<char*> argv = execPointers(words);
    pid_t pid = execSpawnQuiet(words[0], argv.data(), environ, ExecConfinement{});
    if (pid < 0) {
        return false;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(XAUTH_SECONDS);
    while (!execChildEnded(pid) && std::chrono::steady_clock::now() < giveUp) {
        usleep(10000);
    }
    kill(pid, SIGKILL); // still reserved by the unreaped child: nobody else's
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string xauthProgram() {
    for (const char* candidate : {"/usr/bin/xauth", "/bin/xauth"}) {
        if (access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

} // namespace

bool execDosBoxDisplayKey(const std::string& file) {
    const char* display = getenv("DISPLAY");
    std::string xauth = xauthProgram();
    if (display == nullptr || *display == '\0' || xauth.empty()) {
        return false;
    }
    if (runXauth({xauth, "-q", "-f", file, "generate", display, ".", "untrusted"})) {
        return true;
    }
    // No SECURITY extension: the user's own key, and DOSBox is a client like any other.
    static bool said = false;
    if (!said) {
        std::fprintf(stderr, "velmora: the display gives no untrusted key (xauth generate "
                             "failed): DOSBox gets yours and can see and control your other "
                             "windows\n");
        said = true;
    }
    runXauth({xauth, "-q", "extract", file, display});
    return false;
}

std::vector<std::string> execDosBoxEnvironment(const std::string& home, bool display, bool sound) {
    std::vector<std::string> environment = {"HOME=" + home, "PATH=/usr/bin:/bin"};
    // The language of its messages, and what the window and the sound need to be reached.
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool keep = name == "LANG" || name.rfind("LC_", 0) == 0 || name == "TZ" ||
                    (display && name == "DISPLAY") ||
                    (sound && (name == "XDG_RUNTIME_DIR" || name.rfind("SDL_AUDIO", 0) == 0 ||
                               name.rfind("SDL_DISKAUDIO", 0) == 0));
        if (keep) {
            environment.push_back(text);
        }
    }
    if (display) {
        std::string key = home + "/.Xauthority";
        execDosBoxDisplayKey(key);
        environment.push_back("XAUTHORITY=" + key);
    }
    return environment;
}

SandboxWorld execDosBoxWorld(const std::vector<ExecDrive>& drives, const std::string& home,
                             bool display, bool sound) {
    SandboxWorld world;
    for (const ExecDrive& drive : drives) {
        world.folders.push_back({-1, drive.folder, drive.folder, drive.readOnly});
    }
    world.folders.push_back({-1, home, home, false});
    world.display = display;
    world.sound = sound;
    // SDL's disk driver plays into a file of the user's choosing (the sound tests use it).
    const char* driver = getenv("SDL_AUDIODRIVER");
    const char* diskFile = getenv("SDL_DISKAUDIOFILE");
    if (sound && driver && std::string(driver) == "disk" && diskFile && diskFile[0] == '/') {
        world.soundFile = diskFile;
    }
    // DOSBox starts no other program; the process id its window carries must be its own.
    world.ownProcesses = false;
    return world;
}
