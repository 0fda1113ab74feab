// Folder entries as DOS shows them: attributes, packed time stamps, listing order.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "dos/dos_internal.h"

namespace {

// Whether this process may write the entry, by its permission bits (root: any write bit).
bool writable(const struct stat& status) {
    static const uid_t user = geteuid(); // asked once: every entry listed asks
    if (user == 0) {
        return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    }
    // The first class that fits decides alone, as on the host: a file of mode 0464 owned by this
    // user counts as not writable, although its group may write.
    if (status.st_uid == user) {
        return (status.st_mode & S_IWUSR) != 0;
    }
    if (status.st_gid == getegid()) {
        return (status.st_mode & S_IWGRP) != 0;
    }
    return (status.st_mode & S_IWOTH) != 0;
}

DosEntry entryOf(const std::string& dosName, const std::string& hostName,
                 const struct stat& status) {
    DosEntry entry{dosName, hostName, dosAttributesOf(status, hostName), 0, 0, 0};
    if (!S_ISDIR(status.st_mode)) {
        // DOS sizes have 32 bits. A 5 GB file is shown as 0xFFFFFFFF, where a bare cast would wrap
        // it to 1 GB. Folders keep size 0.
        entry.size =
            status.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(status.st_size);
    }
    dosPackTime(status.st_mtime, &entry.time, &entry.date);
    return entry;
}

} // namespace

// Reads the status through the opened descriptor, so it describes what the open reached beneath
// the drive's root. The status is meaningful only when the result is true, and it is never that of
// a link.
bool hostStatBeneath(uint8_t drive, const std::string& relative, struct stat* status) {
    int fd = hostOpenBeneath(dosDrives[drive].rootFd, relative, O_PATH, 0);
    if (fd < 0) {
        return false;
    }
    bool ok = fstat(fd, status) == 0 && !S_ISLNK(status->st_mode);
    close(fd);
    return ok;
}

uint8_t dosAttributesOf(const struct stat& status, const std::string& hostName) {
    uint8_t attribute = S_ISDIR(status.st_mode) ? ATTR_DIRECTORY : ATTR_ARCHIVE;
    // A leading dot hides an entry, but "." and ".." are the folder's own entries and stay
    // visible.
    if (!hostName.empty() && hostName[0] == '.' && hostName != "." && hostName != "..") {
        attribute |= ATTR_HIDDEN;
    }
    if (!writable(status)) {
        attribute |= ATTR_READ_ONLY;
    }
    return attribute;
}

void dosPackTime(time_t when, uint16_t* time, uint16_t* date) {
    tm local{};
    localtime_r(&when, &local);
    // Earlier times become midnight on 1 January 1980, as a negative year would spoil the packed
    // bits.
    if (local.tm_year < 80) { // DOS dates begin in 1980
        *time = 0;
        *date = (1 << 5) | 1;
        return;
    }
    // The year has seven bits, so it stops at 127, the year 2107. For 13:45:30 on 15 March 2024
    // the year is 44, the time 13<<11 | 45<<5 | 15 = 0x6DAF and the date 44<<9 | 3<<5 | 15 =
    // 0x586F. Seconds are halved to fit five bits.
    int year = local.tm_year - 80 > 127 ? 127 : local.tm_year - 80;
    *time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    *date = static_cast<uint16_t>(year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
}

DosListing dosReadListing(uint8_t drive, const std::string& relative, bool root, int folderFd,
                          const std::vector<DosName>& names) {
    DosListing listing;
    listing.entries.reserve(names.size() + 2);
    struct stat status {};
    // The root has no dot entries. Elsewhere both take the status of the folder itself, so ".."
    // does not show its parent's time.
    if (!root && fstat(folderFd, &status) == 0) {
        listing.entries.push_back(entryOf(".", ".", status));
        listing.entries.push_back(entryOf("..", "..", status));
    }
    for (const DosName& name : names) {
        // The name is one component of a folder opened beneath the root: its own status, unless
        // it is a link, which is followed only while it stays inside.
        if (fstatat(folderFd, name.hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that vanished after the names were gathered is left out, and the rest are
            // still listed.
            continue;
        }
        if (S_ISLNK(status.st_mode)) {
            // Set before the link is followed, so a link that leads nowhere or outside also marks
            // the listing.
            listing.followsLinks = true;
            // On success this replaces the link's status with its target's, which gives the entry
            // its size, time and attributes.
            if (!hostStatBeneath(drive, hostJoin(relative, name.hostName), &status)) {
                continue;
            }
        }
        listing.entries.push_back(entryOf(name.dosName, name.hostName, status));
    }
    // fcbs runs parallel to entries: a search tests the pattern on fcbs[i] and then delivers
    // entries[i], so both must keep the same order and length.
    listing.fcbs.resize(listing.entries.size());
    for (size_t i = 0; i < listing.entries.size(); i++) {
        dosFcbName(listing.entries[i].dosName, listing.fcbs[i].text);
    }
    return listing;
}

DosError dosListFolder(uint8_t drive, const std::string& relative, bool root,
                       std::vector<DosEntry>* entries) {
    entries->clear();
    // The listing is shared with other users, so the caller gets its own copy of the entries. On
    // failure the caller's vector is left empty.
    auto listing = dosFolderListing(drive, relative, root);
    if (!listing) {
        return DOS_PATH_NOT_FOUND;
    }
    *entries = listing->entries;
    return DOS_OK;
}
