// Mounting the drives' views for one DOSBox run: a helper forked at that moment takes the DOS
// layer as it stands (the names the shell has shown), mounts a FUSE file system per drive and
// serves them until the run ends. Forked, it has a copy of the DOS layer's state of its own
// (that state is single-threaded), and the shell's loop goes on whatever DOSBox asks.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos_internal.h"
#include "platform/dos_view.h"
#include "platform/exec_confine.h"
#include "platform/machine.h"

std::string dosViewsDevice = "/dev/fuse";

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

std::vector<DosViews*> mountedViews; // views mounted now, unmounted at the latest at exit

void unmountAtExit() {
    while (!mountedViews.empty()) {
        dosViewsUnmount(mountedViews.back());
    }
}

} // namespace

bool dosViewsPossible(std::string* why) {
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
    pid_t pid = fork();
    if (pid == 0) {
        close(control[1]);
        close(report[0]);
        dosViewsServe(served, mountFolders, control[0], report[1]);
    }
    close(control[0]);
    close(report[1]);
    char answer = 0;
    ssize_t got = -1;
    if (pid > 0) {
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
