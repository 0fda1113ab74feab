// Mounting the drives' views for one run: a helper process, started afresh (never a fork of
// the shell, whose other threads may hold locks), is handed the drives and the names the
// shell has given so far, mounts a FUSE file system per drive and serves them until the run
// ends. It keeps a DOS layer of its own (that state is single-threaded), and the shell's loop
// goes on whatever DOSBox asks of it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dos/dos_internal.h"
#include "exec/dos_view.h"
#include "exec/exec_confine.h"
#include "pc/machine.h"

std::string dosViewsDevice = "/dev/fuse";
const char* dosViewsHelper = nullptr;

extern char** environ;

namespace {

constexpr const char* VIEWS_VARIABLE = "VELMORA_DOSBOX_DRIVES";

bool executableOnPath(const char* name) {
    const char* path = getenv("PATH");
    std::string list = std::string(path ? path : "") + ":/usr/bin:/bin";
    size_t at = 0;
    while (at <= list.size()) {
        size_t end = list.find(':', at);
        end = end == std::string::npos ? list.size() : end;
        std::string folder = list.substr(at, end - at);
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

// The folders this process made; views handed down are left to their owner.
void removeFolders(DosViews* views) {
    for (const ExecDrive& drive :
         views->folder.empty() ? std::vector<ExecDrive>() : views->drives) {
        rmdir(drive.folder.c_str());
    }
    if (!views->folder.empty()) {
        rmdir(views->folder.c_str());
    }
    *views = DosViews{};
}

// A text with its length in front (4 bytes, host order): names may hold any byte.
void putText(std::string* out, const std::string& text) {
    uint32_t size = static_cast<uint32_t>(text.size());
    out->append(reinterpret_cast<const char*>(&size), sizeof size);
    out->append(text);
}

bool takeText(const std::string& in, size_t* at, std::string* text) {
    uint32_t size = 0;
    if (in.size() - *at < sizeof size) {
        return false;
    }
    memcpy(&size, in.data() + *at, sizeof size);
    *at += sizeof size;
    if (in.size() - *at < size) {
        return false;
    }
    *text = in.substr(*at, size);
    *at += size;
    return true;
}

// The pipe's other side may be gone (a helper that could not start): no SIGPIPE for that.
bool writeAll(int fd, const std::string& bytes) {
    struct sigaction ignore {};
    struct sigaction saved {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        done += static_cast<size_t>(put);
    }
    sigaction(SIGPIPE, &saved, nullptr);
    return done == bytes.size();
}

std::vector<DosViews*> mountedViews; // views mounted now, unmounted at the latest at exit

void unmountAtExit() {
    while (!mountedViews.empty()) {
        dosViewsUnmount(mountedViews.back());
    }
}

} // namespace

bool dosViewsPossible(std::string* why) {
    if (dosViewsHelper == nullptr) {
        *why = "no program to serve them";
        return false;
    }
    int device = open(dosViewsDevice.c_str(), O_RDWR | O_CLOEXEC);
    if (device < 0) {
        *why = "no " + dosViewsDevice;
        return false;
    }
    close(device);
    // Without the right to mount, libfuse mounts through the set-user-id helper.
    if (geteuid() != 0 && !executableOnPath("fusermount3")) {
        *why = "no fusermount3";
        return false;
    }
    return true;
}

bool dosViewsMount(const std::vector<ExecDrive>& drives, const std::string& parent, DosViews* views,
                   std::string* why) {
    *views = DosViews{};
    if (!dosViewsPossible(why)) {
        return false;
    }
    // 1. A folder per drive with a disk, beneath a new folder of the run's own.
    std::string name = parent + "/drives-XXXXXX";
    if (parent.empty() || !mkdtemp(name.data())) {
        *why = "no folder for the mounts";
        return false;
    }
    views->folder = name;
    std::vector<ExecDrive> served;
    std::vector<std::string> mountFolders;
    for (const ExecDrive& drive : drives) {
        if (drive.letter < 'A' || drive.letter > 'Z' ||
            !dosDriveHasMedium(static_cast<uint8_t>(drive.letter - 'A'))) {
            continue;
        }
        std::string folder = views->folder + "/" + drive.letter;
        if (mkdir(folder.c_str(), 0700) != 0) {
            continue;
        }
        served.push_back(drive);
        mountFolders.push_back(folder);
        views->drives.push_back({drive.letter, folder, drive.readOnly});
    }

    // 2. The helper: it says whether every view is mounted, then serves them.
    int control[2] = {-1, -1};
    int report[2] = {-1, -1};
    if (pipe2(control, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0) {
        for (int fd : {control[0], control[1], report[0]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        removeFolders(views);
        *why = "no pipe";
        return false;
    }
    // Its standard input brings the drives and the names, then stays open until the unmount;
    // its standard output says whether the views are mounted.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, control[0], 0);
    posix_spawn_file_actions_adddup2(&actions, report[1], 1);
    std::string helper = dosViewsHelper;
    std::string mode = DOS_VIEWS_HELPER_OPTION;
    char* argv[] = {helper.data(), mode.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv, environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(control[0]);
    close(report[1]);
    std::string setup;
    for (size_t i = 0; i < served.size(); i++) {
        putText(&setup, std::string(1, served[i].letter) + (served[i].readOnly ? "r" : "w"));
        putText(&setup, served[i].folder);
        putText(&setup, mountFolders[i]);
    }
    std::string names;
    for (const DosKeptFolder& folder : dosNamesKeptList()) {
        putText(&names, std::to_string(folder.drive) + " " + std::to_string(folder.device) + " " +
                            std::to_string(folder.inode) + " " +
                            std::to_string(folder.names.size()));
        for (const auto& [hostName, dosName] : folder.names) {
            putText(&names, hostName);
            putText(&names, dosName);
        }
    }
    std::string message;
    putText(&message, setup);
    putText(&message, names);
    char answer = 0;
    ssize_t got = -1;
    if (pid > 0 && writeAll(control[1], message)) {
        do {
            got = read(report[0], &answer, 1);
        } while (got < 0 && errno == EINTR);
    }
    close(report[0]);
    views->server = pid;
    views->control = control[1];
    static const bool unmountsAtExit = std::atexit(unmountAtExit) == 0;
    (void)unmountsAtExit;
    mountedViews.push_back(views);
    if (got != 1 || answer != 1) {
        dosViewsUnmount(views);
        *why = "the drives could not be mounted";
        return false;
    }
    return true;
}

void dosViewsUnmount(DosViews* views) {
    std::erase(mountedViews, views);
    if (views->control >= 0) {
        close(views->control);
    }
    if (views->server > 0) {
        while (waitpid(views->server, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    removeFolders(views);
}

std::vector<ExecDrive> dosViewsInherited() {
    const char* map = getenv(VIEWS_VARIABLE);
    return map ? execParseDriveMap(map) : std::vector<ExecDrive>();
}

std::string dosViewsForChild(DosViews* views) {
    *views = DosViews{};
    if (getenv(VIEWS_VARIABLE) != nullptr) {
        return ""; // execEnvironment hands down the ones this process was given
    }
    std::string why;
    std::string scratch = execScratchFolder();
    // Folders with the map's own separators in their names are not handed down.
    if (scratch.find_first_of("%;:") != std::string::npos || !dosViewsPossible(&why) ||
        !dosViewsMount(execParseDriveMap(machineDriveMap()), scratch, views, &why)) {
        return "";
    }
    std::string map;
    for (const ExecDrive& drive : views->drives) {
        map += (map.empty() ? "" : ";") + std::string(1, drive.letter) + "=" + drive.folder +
               (drive.readOnly ? ":ro" : "");
    }
    return std::string(VIEWS_VARIABLE) + "=" + map;
}

std::string dosViewsInheritedEntry() {
    const char* map = getenv(VIEWS_VARIABLE);
    return map ? std::string(VIEWS_VARIABLE) + "=" + map : std::string();
}

int dosViewsHelperMain() {
    // 1. The message: its length, the drives, the names given so far.
    std::string message;
    char buffer[16384];
    ssize_t got = 0;
    uint32_t size = 0;
    while (message.size() < sizeof size || message.size() < sizeof size + size) {
        got = read(0, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return 1;
        }
        message.append(buffer, static_cast<size_t>(got));
        if (message.size() >= sizeof size) {
            memcpy(&size, message.data(), sizeof size);
        }
    }
    size_t at = 0;
    std::string setup;
    std::string names;
    if (!takeText(message, &at, &setup) || !takeText(message, &at, &names)) {
        return 1;
    }
    // 2. The drives, and the names given in their folders, as the shell has them.
    machineReset();
    std::vector<DosKeptFolder> kept;
    std::string head;
    for (size_t from = 0; takeText(names, &from, &head);) {
        unsigned drive = 0;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        size_t count = 0;
        if (sscanf(head.c_str(), "%u %llu %llu %zu", &drive, &device, &inode, &count) != 4) {
            return 1;
        }
        DosKeptFolder folder{
            static_cast<uint8_t>(drive), static_cast<dev_t>(device), static_cast<ino_t>(inode), {}};
        std::string hostName;
        std::string dosName;
        for (size_t i = 0; i < count; i++) {
            if (!takeText(names, &from, &hostName) || !takeText(names, &from, &dosName)) {
                return 1;
            }
            folder.names.emplace(hostName, dosName);
        }
        kept.push_back(std::move(folder));
    }
    dosNamesKeptRestore(kept);
    std::vector<ExecDrive> drives;
    std::vector<std::string> mountFolders;
    size_t from = 0;
    std::string kind;
    std::string folder;
    std::string mountFolder;
    while (takeText(setup, &from, &kind) && takeText(setup, &from, &folder) &&
           takeText(setup, &from, &mountFolder) && kind.size() == 2) {
        if (!machineMapDrive(kind[0], folder, kind[1] == 'r')) {
            return 1;
        }
        drives.push_back({kind[0], folder, kind[1] == 'r'});
        mountFolders.push_back(mountFolder);
    }
    dosViewsServe(drives, mountFolders, 0, 1);
}
