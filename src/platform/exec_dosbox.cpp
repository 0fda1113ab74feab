// Genuine DOS programs run in DOSBox: every mapped drive mounted, the current drive and
// directory set, the program started with its command tail, DOSBox closed when it ends. In
// the shell's window DOSBox takes the window's place, size and sound device; nothing of
// DOSBox's own (banner, commands, messages) is shown.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos.h"
#include "platform/dosbox_settings.h"
#include "platform/exec.h"
#include "platform/exec_confine.h"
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

// DOSBox takes a quoted folder; one with a quote or a control character in its name cannot
// be given to it.
bool mountable(const std::string& folder) {
    for (unsigned char c : folder) {
        if (c == '"' || c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

// The private home and whatever DOSBox left in it; links are removed, never followed.
void removeTree(const char* folder) {
    nftw(folder, removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

// DOSBox's messages that are DOSBox's and not the program's: its banner. A language file
// replaces them with nothing.
constexpr const char* QUIET_MESSAGES = ":SHELL_STARTUP_BEGIN\n.\n:SHELL_STARTUP_CGA\n.\n"
                                       ":SHELL_STARTUP_HERC\n.\n:SHELL_STARTUP_DEBUG\n.\n"
                                       ":SHELL_STARTUP_END\n.\n";

bool writeFile(const std::string& path, const std::string& text) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    return close(fd) == 0 && written;
}

void pollFrontEnd() {
    const FrontEnd* frontEnd = platformFrontEnd();
    if (frontEnd && frontEnd->poll) {
        frontEnd->poll(POLL_CHILD, false);
    }
}

// The title of the program's window: the program's name, then the shell's.
std::string execWindowTitle(const std::string& dosProgram) {
    size_t slash = dosProgram.find_last_of("\\:");
    return cp437ToUtf8(slash == std::string::npos ? dosProgram : dosProgram.substr(slash + 1)) +
           " - Velmora";
}

} // namespace

std::vector<DosboxSetting> execDosBoxShellSettings(const ProgramWindow* place,
                                                   const std::string& language) {
    std::vector<DosboxSetting> settings = {{"dosbox", "language", language}};
    if (place == nullptr) {
        // Unseen and silent.
        settings.push_back({"sdl", "output", "surface"});
        settings.push_back({"mixer", "nosound", "true"});
        settings.push_back({"speaker", "pcspeaker", "false"});
    } else {
        // The window's size at 4:3 whatever the mode, crisp like the shell's own picture.
        std::string size = std::to_string(place->width) + "x" + std::to_string(place->height);
        settings.push_back({"sdl", "fullscreen", place->fullscreen ? "true" : "false"});
        settings.push_back({"sdl", "fullresolution", "desktop"});
        settings.push_back({"sdl", "windowresolution", size});
        settings.push_back({"sdl", "output", "openglnb"});
        settings.push_back({"render", "aspect", "true"});
        settings.push_back({"mixer", "nosound", place->sound ? "false" : "true"});
        settings.push_back({"speaker", "pcspeaker", place->sound ? "true" : "false"});
    }
    settings.push_back({"midi", "mididevice", "none"}); // no host synthesizer is looked for
    return settings;
}

std::string execDosBoxText(const std::string& text) {
    std::string result;
    bool quoted = false;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"') {
            quoted = !quoted;
            result += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            result += ' ';
        } else if (c == '%') {
            result += "%%";
        } else if (!quoted && (c == '<' || c == '>' || c == '|')) {
            result += std::string("\"") + c + '"';
        } else {
            result += c;
        }
    }
    return result;
}

std::vector<std::string> execDosBoxCommands(const std::vector<ExecDrive>& drives, char drive,
                                            const std::string& directory,
                                            const std::string& program,
                                            const std::string& tailText) {
    std::vector<std::string> commands;
    for (const ExecDrive& mapped : drives) {
        if (!mountable(mapped.folder)) {
            continue;
        }
        std::string mount =
            std::string("mount ") + mapped.letter + " \"" + execDosBoxText(mapped.folder) + "\"";
        if (mapped.readOnly) {
            mount += " -t cdrom"; // DOSBox's read-only drive
        } else if (mapped.letter == 'A' || mapped.letter == 'B') {
            mount += " -t floppy";
        }
        commands.push_back(mount + " > nul"); // "Drive C is mounted as..." names host folders
    }
    for (const std::string& command : execDosBoxConfinementCommands()) {
        commands.push_back(command);
    }
    commands.push_back(std::string(1, drive) + ":");
    commands.push_back("cd " + execDosBoxText(directory));
    commands.push_back("cls"); // the program's screen from its first frame
    std::string tail = tailText;
    while (!tail.empty() && (tail.back() == ' ' || tail.back() == '\r')) {
        tail.pop_back();
    }
    std::string command = execDosBoxText(program);
    if (!tail.empty()) {
        command += " " + execDosBoxText(tail);
    }
    commands.push_back(command);
    commands.push_back("exit");
    return commands;
}

uint16_t execInDosBox(const ExecLaunch& launch) {
    std::string dosbox = findDosBox();
    if (dosbox.empty()) {
        return DOS_BAD_FORMAT;
    }

    // 1. A private home for DOSBox's configuration, so the host's is never read or written.
    const std::string scratch = execScratchFolder();
    std::string homeName = scratch + "/dosbox-XXXXXX";
    char* home = homeName.data();
    if (scratch.empty() || !mkdtemp(home)) {
        return DOS_NOT_ENOUGH_MEMORY;
    }
    // 2. Where its window goes: where the shell's is, when there is one.
    const FrontEnd* frontEnd = platformFrontEnd();
    ProgramWindow place;
    const std::string title = execWindowTitle(launch.dosProgram);
    place.title = title.c_str();
    bool inWindow = execTimeout() == 0 && frontEnd && frontEnd->programWindowBegin &&
                    frontEnd->programWindowBegin(&place);
    auto endWindow = [&] {
        if (inWindow && frontEnd->programWindowEnd) {
            frontEnd->programWindowEnd();
        }
    };
    std::string config = std::string(home) + "/dosbox.conf";
    std::string language = std::string(home) + "/quiet.lng";
    if (!writeFile(language, QUIET_MESSAGES) ||
        !writeFile(config,
                   execDosBoxConfig(execDosBoxShellSettings(inWindow ? &place : nullptr, language),
                                    execDosBoxSettings(), {"@echo off"}))) {
        endWindow();
        removeTree(home);
        return DOS_NOT_ENOUGH_MEMORY;
    }

    // 3. The commands: mounts, the current drive and directory, the program under the name
    //    DOS gives it (never a host name with blanks or other characters DOSBox reads as its
    //    own), exit.
    std::string program;
    if (!execDosName(launch.dosProgram.c_str(), &program)) {
        endWindow();
        removeTree(home);
        return DOS_FILE_NOT_FOUND;
    }
    char directory[64] = {};
    dosGetCurrentDirectory(0, directory);
    char drive = static_cast<char>('A' + dosGetDrive());
    std::vector<std::string> words = {dosbox, "-conf", config};
    const std::vector<ExecDrive> drives = execParseDriveMap(machineDriveMap());
    std::vector<std::string> commands =
        execDosBoxCommands(drives, drive, std::string("\\") + directory, program, launch.tailText);
    ExecScreenCopy screen;
    if (execScreenCopyPrepare(home, drives, &screen)) {
        execScreenCopyCommands(screen, &commands);
    }
    for (const std::string& command : commands) {
        words.push_back("-c");
        words.push_back(command);
    }

    // 4. Its environment: the private home, the window's place, sound only in the window.
    std::vector<std::string> environment;
    // The host's folders for configuration and caches (OpenGL's shader cache) are the private
    // home's too; the runtime folder with the sound server's socket stays.
    const char* replaced[] = {"HOME=",          "XDG_CONFIG_HOME=",      "XDG_CACHE_HOME=",
                              "XDG_DATA_HOME=", "SDL_VIDEODRIVER=",      "SDL_AUDIODRIVER=",
                              "SDL_WINDOWID=",  "SDL_VIDEO_WINDOW_POS=", "SDL_VIDEO_CENTERED="};
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        bool keep = true;
        for (const char* name : replaced) {
            keep = keep && text.rfind(name, 0) != 0;
        }
        if (keep || (inWindow && place.sound && text.rfind("SDL_AUDIODRIVER=", 0) == 0)) {
            environment.push_back(text);
        }
    }
    environment.push_back(std::string("HOME=") + home);
    // The X server's key stays where the host's home keeps it, when nothing else names it.
    const char* hostHome = getenv("HOME");
    if (getenv("XAUTHORITY") == nullptr && hostHome != nullptr && *hostHome != '\0') {
        std::string key = std::string(hostHome) + "/.Xauthority";
        if (access(key.c_str(), R_OK) == 0) {
            environment.push_back("XAUTHORITY=" + key);
        }
    }
    if (inWindow) {
        environment.push_back("SDL_VIDEO_WINDOW_POS=" + std::to_string(place.x) + "," +
                              std::to_string(place.y));
    }
    if (!inWindow || !place.sound) {
        environment.push_back("SDL_AUDIODRIVER=dummy");
    }
    // With a time limit nobody is there to watch (a headless run): no window of its own.
    // Without one, DOSBox shows its window on the host's display when there is one.
    bool display = getenv("DISPLAY") || getenv("WAYLAND_DISPLAY");
    if (!inWindow && (execTimeout() > 0 || !display)) {
        environment.push_back("SDL_VIDEODRIVER=dummy");
    }

    std::vector<char*> argv = execPointers(words);
    std::vector<char*> envp = execPointers(environment);

    // 5. DOSBox's own messages are not the program's output: they go nowhere. Nothing else
    //    of the shell's goes with it: no other descriptor, no ignored or blocked signal. It
    //    is confined to the drives and its home.
    ExecConfinement confinement = execConfinementPrepare({dosbox});
    pid_t pid = execSpawnQuiet(dosbox, argv.data(), envp.data(), confinement);
    int spawnError = pid < 0 ? errno : 0;
    execConfinementRelease(&confinement);
    uint16_t result = DOS_OK;
    if (pid < 0) {
        // Refused by its confinement, or not started at all.
        result = spawnError == EACCES || spawnError == EPERM ? DOS_ACCESS_DENIED : DOS_BAD_FORMAT;
    } else {
        if (inWindow && frontEnd->programWindowStarted) {
            frontEnd->programWindowStarted(pid);
        }
        // 6. Wait for it, keeping the front end alive, and end it after the timeout.
        execSetChildRunning(true);
        using Clock = std::chrono::steady_clock;
        const int timeout = execTimeout();
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeout);
        bool terminated = false;
        while (!execChildEnded(pid)) {
            usleep(10000);
            execTakeChildInput(); // DOSBox reads no terminal
            pollFrontEnd();
            if (timeout > 0 && !terminated && Clock::now() >= deadline) {
                kill(pid, SIGKILL);
                terminated = true;
            }
        }
        waitpid(pid, nullptr, 0);
        execSetChildRunning(false);
        // What it left on its text screen stays readable on the shell's.
        if (!terminated) {
            execScreenCopyTake(screen);
        }
    }
    endWindow();
    removeTree(home);
    return result;
}
