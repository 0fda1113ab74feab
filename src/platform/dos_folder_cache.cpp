// The DOS names of host folders, cached: every path lookup needs the names of each folder on
// its way, and working them out means reading and sorting the whole folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/dos_internal.h"

namespace {

constexpr int CACHE_SLOTS = 8;

struct CachedFolder {
    std::shared_ptr<const std::vector<DosName>> names; // null: slot unused
    uint8_t drive = 0;                                 // drive the folder is on
    std::string relative;                              // host path under the drive root
    dev_t device = 0;                                  // host identity of the folder
    ino_t inode = 0;                                   // host identity of the folder
    timespec modified{};                               // its last change of entries
    timespec changed{};                                // its last change of status
    uint64_t lastUse = 0;                              // use stamp, for replacing the oldest
};

CachedFolder cache[CACHE_SLOTS]; // the folders whose names are known
uint64_t useClock = 0;           // stamps for lastUse

bool same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool matches(const CachedFolder& slot, uint8_t drive, const std::string& relative,
             const struct stat& status) {
    return slot.names && slot.drive == drive && slot.relative == relative &&
           slot.device == status.st_dev && slot.inode == status.st_ino &&
           same(slot.modified, status.st_mtim) && same(slot.changed, status.st_ctim);
}

std::vector<std::string> readNames(int fd) {
    std::vector<std::string> names;
    DIR* folder = fdopendir(fd);
    if (!folder) {
        close(fd);
        return names;
    }
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(folder);
    return names;
}

} // namespace

time_t dosFolderSettledSeconds = 2;

void dosFolderCacheReset() {
    for (CachedFolder& slot : cache)
        slot = CachedFolder{};
    useClock = 0;
}

std::shared_ptr<const std::vector<DosName>> dosFolderNames(uint8_t drive,
                                                           const std::string& relative) {
    int fd = hostOpenBeneath(dosDrives[drive].rootFd, relative, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        close(fd);
        return nullptr;
    }
    for (CachedFolder& slot : cache) {
        if (matches(slot, drive, relative, status)) {
            close(fd);
            slot.lastUse = ++useClock;
            return slot.names;
        }
    }
    auto names = std::make_shared<const std::vector<DosName>>(
        dosNamesKept(drive, status.st_dev, status.st_ino, readNames(fd)));
    time_t now = time(nullptr);
    if (status.st_mtim.tv_sec + dosFolderSettledSeconds < now &&
        status.st_ctim.tv_sec + dosFolderSettledSeconds < now) {
        CachedFolder* oldest = &cache[0];
        for (CachedFolder& slot : cache) {
            if (slot.lastUse < oldest->lastUse)
                oldest = &slot;
        }
        *oldest = CachedFolder{names,         drive,          relative,       status.st_dev,
                               status.st_ino, status.st_mtim, status.st_ctim, ++useClock};
    }
    return names;
}
