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

#include "dos/dos.h"
#include "dos/dos_internal.h"
#include "exec/dos_view.h"
#include "exec/dosbox_settings.h"
#include "exec/exec.h"
#include "exec/exec_confine.h"
#include "exec/exec_dosbox_world.h"
#include "pc/frontend.h"
#include "pc/machine.h"

namespace {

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

// The private home and whatever DOSBox left in it; links are removed, never followed, and
// nothing beneath a mount is reached.
void removeTree(const char* folder) {
    nftw(folder, removeEntry, 8, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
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

// The first letter from Y down that no drive has, for the run's own drive.
DosBoxRunDrive runDriveFor(const std::vector<ExecDrive>& drives, const std::string& folder) {
    DosBoxRunDrive run;
    for (char letter = 'Y'; letter > 'B' && run.letter == 0; letter--) {
        bool taken = false;
        for (const ExecDrive& drive : drives) {
            taken = taken || drive.letter == letter;
        }
        run.letter = taken ? 0 : letter;
    }
    run.folder = folder;
    if (!mountable(folder)) {
        run.letter = 0;
    }
    return run;
}

// Every byte from one descriptor to the other, until the end of `from`.
bool copyBytes(int from, int to) {
    char buffer[16384];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        if (write(to, buffer, size_t(got)) != got) {
            return false;
        }
    }
}

bool copyAll(int from, const std::string& path) {
    int to = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (to < 0) {
        return false;
    }
    bool copied = copyBytes(from, to);
    return close(to) == 0 && copied;
}

void copyFile(const std::string& path, int to) {
    int from = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (from >= 0) {
        (void)copyBytes(from, to); // a reader gone away takes no more
        close(from);
    }
}

// The wait status of a program that ended with the code EXITCODE.BAT wrote (0 when it wrote
// none: no IF ERRORLEVEL held).
int exitCodeStatus(const std::string& home) {
    int fd = open((home + "/EXITCODE.TXT").c_str(), O_RDONLY | O_CLOEXEC);
    char text[8] = {};
    if (fd >= 0) {
        (void)!read(fd, text, sizeof text - 1);
        close(fd);
    }
    long code = std::strtol(text, nullptr, 10);
    return static_cast<int>(code >= 0 && code <= 255 ? code : 0) << 8; // as waitpid tells an exit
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
                                            const std::string& program, const std::string& tailText,
                                            const DosBoxRunDrive& run) {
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
    std::string runDrive = std::string(1, run.letter) + ":\\";
    if (run.letter != 0 && mountable(run.folder)) {
        commands.push_back(std::string("mount ") + run.letter + " \"" + execDosBoxText(run.folder) +
                           "\" > nul");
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
    if (run.letter != 0 && run.input) {
        command += " < " + runDrive + "IN.TXT";
    }
    if (run.letter != 0 && run.output) {
        command += " > " + runDrive + "OUT.TXT";
    }
    commands.push_back(command);
    if (run.letter != 0) {
        commands.push_back("call " + runDrive + "EXITCODE.BAT");
    }
    commands.push_back("exit");
    return commands;
}

std::string execDosBoxExitCodeBatch(char letter) {
    // IF ERRORLEVEL n holds for every n up to the code: the last SET that runs wins. DOSBox
    // opens a line's redirection before it tests the IF, so only the last line writes.
    std::string text = "@echo off\r\nset EXITCODE=0\r\n";
    for (int code = 1; code <= 255; code++) {
        text += "if errorlevel " + std::to_string(code) + " set EXITCODE=" + std::to_string(code) +
                "\r\n";
    }
    return text + "echo %EXITCODE% > " + letter + ":\\EXITCODE.TXT\r\nset EXITCODE=\r\n";
}

DosError execInDosBox(const ExecLaunch& launch) {
    std::string dosbox = execFindOnPath("dosbox");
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
    // 2. The drives as the DOS layer shows them, and the run's own drive beside them. Without
    //    the views DOSBox would make up names of its own: nothing runs then.
    DosViews views;
    std::string why;
    const std::vector<ExecDrive> drives = execParseDriveMap(machineDriveMap());
    const std::vector<ExecDrive> inherited = dosViewsInherited();
    if (!inherited.empty()) {
        views.drives = inherited; // the shell's, mounted for the program that starts this one
    } else if (!dosViewsMount(drives, scratch, &views, &why)) {
        static bool said = false;
        if (!said) {
            std::fprintf(stderr,
                         "velmora: DOS programs cannot be run: DOSBox would see the drives "
                         "under other names, and FUSE cannot be used here (%s)\n",
                         why.c_str());
            said = true;
        }
        removeTree(home);
        return DOS_ACCESS_DENIED;
    }
    DosBoxRunDrive run = runDriveFor(drives, home);
    run.output = launch.outputFd >= 0;
    run.input = launch.inputFd >= 0 && copyAll(launch.inputFd, std::string(home) + "/IN.TXT");

    // 3. Where its window goes: where the shell's is, when there is one.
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
        !writeFile(std::string(home) + "/EXITCODE.BAT", execDosBoxExitCodeBatch(run.letter)) ||
        !writeFile(config,
                   execDosBoxConfig(execDosBoxShellSettings(inWindow ? &place : nullptr, language),
                                    execDosBoxSettings(), {"@echo off"}))) {
        endWindow();
        dosViewsUnmount(&views);
        removeTree(home);
        return DOS_NOT_ENOUGH_MEMORY;
    }

    // 4. The commands: mounts, the current drive and directory, the program under the name
    //    DOS gives it (never a host name with blanks or other characters DOSBox reads as its
    //    own), exit.
    std::string program;
    if (!execDosName(launch.dosProgram.c_str(), &program)) {
        endWindow();
        dosViewsUnmount(&views);
        removeTree(home);
        return DOS_FILE_NOT_FOUND;
    }
    char directory[64] = {};
    (void)dosGetCurrentDirectory(0, directory); // the current drive is always mapped
    char drive = static_cast<char>('A' + dosGetDrive());
    std::vector<std::string> words = {dosbox, "-conf", config};
    std::vector<std::string> commands = execDosBoxCommands(
        views.drives, drive, std::string("\\") + directory, program, launch.tailText, run);
    ExecScreenCopy screen;
    if (!run.output && execScreenCopyPrepare(run, &screen)) {
        execScreenCopyCommands(screen, &commands);
    }
    for (const std::string& command : commands) {
        words.push_back("-c");
        words.push_back(command);
    }

    // 5. Its environment, made for it: the private home, the window's place, sound only in
    //    the window. With a time limit nobody is there to watch (a headless run): no window of
    //    its own. Without one, DOSBox shows its window on the host's display when there is one.
    const bool sound = inWindow && place.sound;
    const bool ownWindow = !inWindow && execTimeout() == 0 && getenv("DISPLAY");
    std::vector<std::string> environment =
        execDosBoxEnvironment(home, inWindow || ownWindow, sound);
    if (inWindow) {
        environment.push_back("SDL_VIDEO_WINDOW_POS=" + std::to_string(place.x) + "," +
                              std::to_string(place.y));
    }
    if (!sound) {
        environment.push_back("SDL_AUDIODRIVER=dummy");
    }
    if (!inWindow && !ownWindow) {
        environment.push_back("SDL_VIDEODRIVER=dummy");
    }

    std::vector<char*> argv = execPointers(words);
    std::vector<char*> envp = execPointers(environment);

    // 6. DOSBox's own messages are not the program's output: they go nowhere. Nothing else
    //    of the shell's goes with it: no other descriptor, no ignored or blocked signal. It
    //    is confined to the drives and its home.
    const SandboxWorld world = execDosBoxWorld(views.drives, home, inWindow || ownWindow, sound);
    ExecConfinement confinement = execConfinementPrepare({dosbox}, &world);
    int dosboxPid = -1;
    pid_t pid = execSpawnQuiet(dosbox, argv.data(), envp.data(), confinement, &world, &dosboxPid);
    int spawnError = pid < 0 ? errno : 0;
    execConfinementRelease(&confinement);
    DosError result = DOS_OK;
    if (pid < 0) {
        // Refused by its confinement, or not started at all.
        result = spawnError == EACCES || spawnError == EPERM ? DOS_ACCESS_DENIED : DOS_BAD_FORMAT;
    } else {
        if (inWindow && frontEnd->programWindowStarted) {
            frontEnd->programWindowStarted(dosboxPid > 0 ? dosboxPid : pid);
        }
        // 7. Wait for it, keeping the front end alive, and end it after the timeout.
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
        int status = 0;
        waitpid(pid, &status, 0);
        execSetChildRunning(false);
        // 8. How the program ended, and what it wrote, from the run's drive. DOSBox (or its
        //    world) ending badly before the program's code was written is no run at all.
        const bool codeWritten = access((std::string(home) + "/EXITCODE.TXT").c_str(), F_OK) == 0;
        if (!terminated && !codeWritten && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            result = DOS_BAD_FORMAT;
        }
        execSetReturnCode(terminated ? status : exitCodeStatus(std::string(home)));
        if (run.output) {
            copyFile(std::string(home) + "/OUT.TXT", launch.outputFd);
        }
        // What it left on its text screen stays readable on the shell's.
        if (!terminated) {
            execScreenCopyTake(screen);
        }
    }
    endWindow();
    dosViewsUnmount(&views);
    dosFolderCacheReset(); // the program may have changed any folder
    removeTree(home);
    return result;
}
