// The DOS names and listings of host folders, cached: every path lookup needs the names of each
// folder on its way, and working them out means reading and sorting the whole folder; a search
// needs the status of every entry. A folder stays known while its identity and time stamps
// stay the same or, where the host can watch it (inotify), as long as the watch lasts: an entry
// made, removed or renamed is added to or taken from the names as the host tells of it, and a
// file written or its attributes changed drops the listing. One inotify instance serves the
// whole run: closing one waits for the kernel (milliseconds), so it is never closed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "dos/dos_internal.h"

namespace {

constexpr int CACHE_SLOTS = 16;
// Changes of the entries themselves, and of the files' sizes and attributes.
constexpr uint32_t WATCHED = IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                             IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// Events after which the names are those of the folder again once one entry is added or taken.
constexpr uint32_t ADDING = IN_CREATE | IN_MOVED_TO;
constexpr uint32_t TAKING = IN_DELETE | IN_MOVED_FROM;
// Events after which the names are no longer those of the folder.
constexpr uint32_t LOSING = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

struct CachedFolder {
    std::shared_ptr<std::vector<DosName>> names; // null: slot unused
    std::shared_ptr<const DosListing> listing;   // null until listed while watched
    bool sorted = false;                         // names in DOS name order (searchable)
    uint8_t drive = 0;                           // drive the folder is on
    std::string relative;                        // host path under the drive root
    dev_t device = 0;                            // host identity of the folder
    ino_t inode = 0;                             // host identity of the folder
    timespec modified{};                         // its last change of entries
    timespec changed{};                          // its last change of status
    int watch = -1;                              // inotify watch on it, -1 when none
    uint32_t told = 0;                           // events heard for it so far
    uint64_t lastUse = 0;                        // use stamp, for replacing the oldest
    // Its path leads to it without a look: it did when it was last looked at, and since then
    // the slots of the folders above it have been there to hear of every change on the way.
    bool trusted = false;
};

CachedFolder cache[CACHE_SLOTS]; // the folders whose names are known
uint64_t useClock = 0;           // stamps for lastUse
int watcher = -1;                // the inotify instance, -1 before the first need or when none
bool watcherTried = false;       // inotify_init1 was called (it may have failed); never again
int looksOpen = 0;               // DosOneLook scopes open
bool lookTaken = false;          // the events were taken within them

bool same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A watched folder is what its events made it; one unwatched is known while its times stay.
bool matches(const CachedFolder& slot, uint8_t drive, const std::string& relative,
             const struct stat& status) {
    return slot.names && slot.drive == drive && slot.relative == relative &&
           slot.device == status.st_dev && slot.inode == status.st_ino &&
           (slot.watch >= 0 ||
            (same(slot.modified, status.st_mtim) && same(slot.changed, status.st_ctim)));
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
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(folder);
    return names;
}

// The folders at `relative` and below it no longer trusted to be where their paths lead.
void distrust(uint8_t drive, const std::string& relative) {
    for (CachedFolder& slot : cache) {
        if (slot.names && slot.drive == drive && slot.relative.size() >= relative.size() &&
            slot.relative.compare(0, relative.size(), relative) == 0 &&
            (relative.empty() || slot.relative.size() == relative.size() ||
             slot.relative[relative.size()] == '/')) {
            slot.trusted = false;
        }
    }
}

void forget(CachedFolder& slot) {
    if (slot.watch >= 0 && watcher >= 0) {
        inotify_rm_watch(watcher, slot.watch); // another slot on the same folder hears IN_IGNORED
    }
    if (slot.names) {
        distrust(slot.drive, slot.relative); // nothing hears of its entries any more
    }
    slot = CachedFolder{};
}

// The entry `hostName` told of as made or removed, in the slot's names as a fresh reading of
// the folder would have it: the other entries keep their names, a new one takes the first
// free one. What counts is whether it is there now, as events come late and two files that
// trade places tell of four moves. False when the names cannot follow (someone holds them,
// or their handed-out names are no longer kept): then the folder is read again.
bool follow(CachedFolder& slot, const std::string& hostName, bool made) {
    if (!slot.sorted || slot.names.use_count() != 1) {
        return false;
    }
    // An entry made is there as of its event, and whatever became of it since is told after
    // it; only moves, told in pairs that may cross, need a look.
    struct stat status {};
    const bool adding =
        made || fstatat(dosDrives[slot.drive].rootFd, hostJoin(slot.relative, hostName).c_str(),
                        &status, AT_SYMLINK_NOFOLLOW) == 0;
    DosGivenNames* given = dosNamesKeptOf(slot.drive, slot.device, slot.inode);
    if (!given) {
        return false;
    }
    std::vector<DosName>& names = *slot.names;
    const auto byName = [](const DosName& name, const std::string& wanted) {
        return name.dosName < wanted;
    };
    auto known = given->find(hostName);
    if (adding) {
        if (known == given->end()) { // else it was there when the folder was read
            std::string dosName = dosNameBeside(hostName, names);
            names.insert(std::lower_bound(names.begin(), names.end(), dosName, byName),
                         DosName{hostName, dosName});
            given->emplace(hostName, std::move(dosName));
        }
        return true;
    }
    if (known != given->end()) {
        auto at = std::lower_bound(names.begin(), names.end(), known->second, byName);
        if (at == names.end() || at->hostName != hostName) {
            return false;
        }
        names.erase(at);
        given->erase(known);
    }
    return true;
}

// What the host told of the watched folders since the last look; within a DosOneLook only at
// its first look, unless `always`.
void takeEvents(bool always = false) {
    if (watcher < 0 || (!always && looksOpen > 0 && lookTaken)) {
        return;
    }
    lookTaken = looksOpen > 0;
    alignas(inotify_event) char buffer[4096];
    // A read leaves events behind only when the next would not fit in the room left; a watch
    // dropped here has its farewell to hear at once.
    constexpr ssize_t ROOM_FOR_ANY = sizeof buffer - (sizeof(inotify_event) + NAME_MAX + 1);
    for (bool more = true; more;) {
        ssize_t got = read(watcher, buffer, sizeof buffer);
        if (got <= 0) {
            return; // EAGAIN: nothing more
        }
        more = got > ROOM_FOR_ANY;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            for (CachedFolder& slot : cache) {
                const bool all = (event->mask & IN_Q_OVERFLOW) != 0;
                if (!slot.names || (!all && slot.watch != event->wd)) {
                    continue;
                }
                slot.listing.reset();
                slot.told++;
                const bool named = !all && event->len > 0 && (event->mask & (ADDING | TAKING));
                if (named) {
                    distrust(slot.drive, hostJoin(slot.relative, event->name));
                }
                if (all || (event->mask & LOSING) ||
                    (named && !follow(slot, event->name, (event->mask & IN_CREATE) != 0))) {
                    if (event->mask & IN_IGNORED) {
                        slot.watch = -1; // the host dropped the watch itself
                    }
                    more = more || slot.watch >= 0;
                    forget(slot);
                }
            }
        }
    }
}

// At the end of the run the last holder of the instance waits for the kernel to drop its
// watches (tens of milliseconds) before the process is gone. A helper that shares it and ends
// just after this process makes that wait its own.
void handOffWatcher() {
    const pid_t parent = getpid();
    if (watcher < 0 || fork() != 0) {
        return; // a failed fork leaves the wait here
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == parent) {
        if (watcher > 0) {
            close_range(0, unsigned(watcher) - 1, 0);
        }
        close_range(unsigned(watcher) + 1, ~0U, 0);
        for (;;) {
            pause();
        }
    }
    _exit(0);
}

// A watch on the open folder, -1 when the host offers none.
int watchFolder(int fd) {
    if (!watcherTried) {
        watcherTried = true;
        watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watcher >= 0) {
            std::atexit(handOffWatcher);
        }
    }
    if (watcher < 0) {
        return -1;
    }
    char path[40];
    snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    return inotify_add_watch(watcher, path, WATCHED);
}

// The slot of the open folder, made anew from the folder when none holds it; null when the
// folder's names are not kept (then `fresh` has them).
CachedFolder* slotOf(int fd, uint8_t drive, const std::string& relative,
                     std::shared_ptr<const std::vector<DosName>>* fresh) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        return nullptr;
    }
    takeEvents();
    for (CachedFolder& slot : cache) {
        if (matches(slot, drive, relative, status)) {
            slot.lastUse = ++useClock;
            return &slot;
        }
    }
    // The watch comes first: a change after it is told, one before it is in what is read.
    const int watch = watchFolder(fd);
    if (fstat(fd, &status) != 0) {
        return nullptr;
    }
    int reading = dup(fd);
    if (reading < 0) {
        return nullptr;
    }
    auto read = std::make_shared<std::vector<DosName>>(
        dosNamesKept(drive, status.st_dev, status.st_ino, readNames(reading)));
    *fresh = read;
    time_t now = time(nullptr);
    const bool settled = status.st_mtim.tv_sec + dosFolderSettledSeconds < now &&
                         status.st_ctim.tv_sec + dosFolderSettledSeconds < now;
    if (watch < 0 && !settled) {
        return nullptr;
    }
    CachedFolder* oldest = &cache[0];
    for (CachedFolder& slot : cache) {
        if (slot.lastUse < oldest->lastUse) {
            oldest = &slot;
        }
    }
    // One slot a folder: the names handed out are the folder's, not the slot's.
    for (CachedFolder& slot : cache) {
        if (slot.names && slot.device == status.st_dev && slot.inode == status.st_ino) {
            if (slot.watch == watch) {
                slot.watch = -1; // the new slot's watch as well
            }
            forget(slot);
        }
    }
    forget(*oldest);
    *oldest =
        CachedFolder{read,          nullptr,        false,          drive, relative, status.st_dev,
                     status.st_ino, status.st_mtim, status.st_ctim, watch, 0,        ++useClock};
    const auto byName = [](const DosName& a, const DosName& b) { return a.dosName < b.dosName; };
    oldest->sorted = std::is_sorted(read->begin(), read->end(), byName);
    return oldest;
}

int openFolder(uint8_t drive, const std::string& relative) {
    return hostOpenBeneath(dosDrives[drive].rootFd, relative, O_RDONLY | O_DIRECTORY, 0);
}

// The watched slot of the folder, known without opening it: its events are heard (taken here
// when `take`), and the path still leads to the folder that was opened beneath the drive root
// when it was read (whatever way the path takes now, the same folder is the same names). Null
// otherwise.
CachedFolder* watchedSlot(uint8_t drive, const std::string& relative, bool take = true) {
    if (take) {
        takeEvents();
    }
    for (CachedFolder& slot : cache) {
        if (slot.names && slot.watch >= 0 && slot.drive == drive && slot.relative == relative) {
            slot.lastUse = ++useClock;
            if (slot.trusted) {
                return &slot;
            }
            struct stat status {};
            if (fstatat(dosDrives[drive].rootFd, relative.c_str(), &status,
                        AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISDIR(status.st_mode) || status.st_dev != slot.device ||
                status.st_ino != slot.inode) {
                return nullptr;
            }
            // Trusted when every folder above it is known, each in the one above it: then one
            // of them hears of any change that makes the path lead elsewhere. The root is the
            // drive's own handle, one folder while the drive is mapped (mapping it anew forgets
            // every folder).
            const size_t slash = relative.rfind('/');
            const std::string parent =
                slash == std::string::npos ? std::string() : relative.substr(0, slash);
            slot.trusted = relative.empty();
            for (const CachedFolder& above : cache) {
                slot.trusted =
                    slot.trusted || (above.names && above.watch >= 0 && above.drive == drive &&
                                     above.relative == parent && above.trusted);
            }
            return &slot;
        }
    }
    return nullptr;
}

// Whether `component`, in a folder whose names are not known yet, is the host name of an entry
// that shows under it: a plain 8.3 name in upper case is its own DOS name unless another entry
// was given it before (a case sibling sorts after it), so a big folder need not be read for
// it. A small folder is read instead: known, its names serve the next lookups at less cost.
// False when only reading the folder can tell.
bool ownName(int fd, uint8_t drive, const std::string& relative, const std::string& component) {
    for (char c : component) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false; // the code page's letters have other bytes on the host
        }
    }
    struct stat status {};
    struct stat entry {};
    if (!dosIsShortName(component) || fstat(fd, &status) != 0 ||
        status.st_size < dosFolderBigBytes ||
        fstatat(fd, component.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    takeEvents();
    for (const CachedFolder& slot : cache) {
        if (matches(slot, drive, relative, status)) {
            return false; // known: its names say
        }
    }
    const DosGivenNames* given = dosNamesKeptOf(drive, status.st_dev, status.st_ino);
    if (given) {
        auto kept = given->find(component);
        return kept != given->end() && kept->second == component;
    }
    return true;
}

} // namespace

time_t dosFolderSettledSeconds = 2;
off_t dosFolderBigBytes = 256 * 1024;

void dosFolderCacheReset() {
    for (CachedFolder& slot : cache) {
        forget(slot);
    }
    takeEvents(true); // what the dropped watches still had to tell, and their farewells
    useClock = 0;
}

DosOneLook::DosOneLook() {
    if (looksOpen++ == 0) {
        lookTaken = false;
    }
}

DosOneLook::~DosOneLook() {
    looksOpen--;
}

void dosFolderCacheChanged() {
    for (CachedFolder& slot : cache) {
        if (slot.watch < 0) {
            forget(slot);
        }
    }
}

std::shared_ptr<const std::vector<DosName>> dosFolderNames(uint8_t drive,
                                                           const std::string& relative) {
    if (CachedFolder* known = watchedSlot(drive, relative)) {
        return known->names;
    }
    int fd = openFolder(drive, relative);
    if (fd < 0) {
        return nullptr;
    }
    std::shared_ptr<const std::vector<DosName>> fresh;
    CachedFolder* slot = slotOf(fd, drive, relative, &fresh);
    close(fd);
    if (slot) {
        return slot->names;
    }
    return fresh;
}

int dosFolderLookup(uint8_t drive, const std::string& relative, const std::string& component,
                    DosName* found) {
    std::shared_ptr<const std::vector<DosName>> names;
    // A walk down a path starts at the root: what the host told is taken there, once a walk.
    CachedFolder* slot = watchedSlot(drive, relative, relative.empty());
    if (!slot) {
        int fd = openFolder(drive, relative);
        if (fd < 0) {
            return -1;
        }
        if (ownName(fd, drive, relative, component)) {
            close(fd);
            *found = DosName{component, component};
            return 1;
        }
        slot = slotOf(fd, drive, relative, &names);
        close(fd);
    }
    if (slot) {
        names = slot->names;
    }
    if (!names) {
        return -1;
    }
    // The DOS names are in order: the first search of dosFindName, by halves, and then only
    // its second.
    const bool sorted = slot && slot->sorted;
    if (sorted) {
        auto at = std::lower_bound(
            names->begin(), names->end(), component,
            [](const DosName& name, const std::string& wanted) { return name.dosName < wanted; });
        if (at != names->end() && at->dosName == component) {
            *found = *at;
            return 1;
        }
    }
    const DosName* name =
        sorted ? dosFindHostName(*names, component) : dosFindName(*names, component);
    if (!name) {
        return 0;
    }
    *found = *name;
    return 1;
}

std::shared_ptr<const DosListing> dosFolderListing(uint8_t drive, const std::string& relative,
                                                   bool root) {
    int fd = openFolder(drive, relative);
    if (fd < 0) {
        return nullptr;
    }
    std::shared_ptr<const std::vector<DosName>> names;
    CachedFolder* slot = slotOf(fd, drive, relative, &names);
    if (slot && slot->listing) {
        close(fd);
        return slot->listing;
    }
    const uint32_t told = slot ? slot->told : 0;
    if (slot) {
        names = slot->names;
    }
    if (!names) {
        close(fd);
        return nullptr;
    }
    auto listing =
        std::make_shared<const DosListing>(dosReadListing(drive, relative, root, fd, *names));
    close(fd);
    // Kept only while the host watches the folder: nothing else tells of a file that grew. A
    // change while it was read drops the slot's listing again, and a listing with links is
    // never kept: what they lead to changes without a word about this folder.
    if (slot && slot->watch >= 0 && !listing->followsLinks) {
        takeEvents();
        if (slot->names == names && slot->told == told) {
            slot->listing = listing;
        }
    }
    return listing;
}
