// The FUSE side of the drives' views, run in their helper process: every request is a DOS
// path ("C:\GAMES\ABCD~1.COM") handed to the DOS layer, which resolves, creates, renames and
// deletes by its own rules. An entry is reached only under the exact name the DOS layer shows.
#define FUSE_USE_VERSION 35
#include <fuse_lowlevel.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dos/dos_internal.h"
#include "exec/dos_view.h"

namespace {

// One drive's view: its nodes are DOS paths, numbered as FUSE first meets them.
struct ViewDrive {
    uint8_t drive = 0;                         // 0 = A
    bool readOnly = false;                     // mapped :ro
    std::vector<std::string> paths;            // node id - 1 -> DOS path; [0] the root "C:\"
    std::map<std::string, fuse_ino_t> nodeIds; // DOS path -> node id
    fuse_session* session = nullptr;           // its FUSE session, null before the mount
};

volatile sig_atomic_t stopServing = 0; // a signal asked the helper to unmount and end

// The handler does nothing but set the flag, since little else may be done inside a signal
// handler. The serving loop in dosViewsServe reads it and does the unmounting.
void stopOnSignal(int) {
    stopServing = 1;
}

// The user data is the ViewDrive pointer given to fuse_session_new, so each session's requests
// find their own drive without a global table.
ViewDrive* viewOf(fuse_req_t req) {
    return static_cast<ViewDrive*>(fuse_req_userdata(req));
}

// An id is the path's position in paths plus one: the root at index 0 is node 1, the next path met
// is node 2. Entries must therefore be appended and never erased or reordered. A path already
// known keeps its id, and a deleted name that is created again gets its old one. push_back may
// move the strings, so a pointer from pathOf must not be used after this call.
fuse_ino_t nodeFor(ViewDrive* view, const std::string& dosPath) {
    auto known = view->nodeIds.find(dosPath);
    if (known != view->nodeIds.end()) {
        return known->second;
    }
    view->paths.push_back(dosPath);
    fuse_ino_t id = view->paths.size();
    view->nodeIds[dosPath] = id;
    return id;
}

// The DOS path of a node, or null for a node never handed out.
const std::string* pathOf(ViewDrive* view, fuse_ino_t node) {
    // Node 0 fails the lower bound, so the subtraction cannot wrap round.
    return node >= 1 && node <= view->paths.size() ? &view->paths[node - 1] : nullptr;
}

// The root already ends in a backslash and other folders do not: "C:\" and "GAMES" give
// "C:\GAMES", which with "A.COM" gives "C:\GAMES\A.COM". The folder must not be empty, because
// back() reads its last character.
std::string childPath(const std::string& folder, const char* name) {
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// Translates a DOS layer result for the FUSE reply. A code without a case of its own becomes EIO,
// so a new DOS error that callers should tell apart needs its own line here.
int errnoOf(uint16_t error) {
    switch (error) {
    case DOS_OK:
        return 0;
    case DOS_FILE_NOT_FOUND:
    case DOS_PATH_NOT_FOUND:
    case DOS_INVALID_DRIVE:
        return ENOENT;
    case DOS_ACCESS_DENIED:
        return EACCES;
    case DOS_WRITE_PROTECTED:
        return EROFS;
    case DOS_FILE_EXISTS:
        return EEXIST;
    case DOS_CURRENT_DIRECTORY:
        return EBUSY;
    case DOS_NOT_SAME_DEVICE:
        return EXDEV;
    default:
        return EIO;
    }
}

// An existing entry named by a DOS path whose every component is the DOS layer's own name.
struct Entry {
    DosPath path;          // the path parsed
    DosResolved resolved;  // its host names
    std::string relative;  // host path beneath the drive's root ("" for the root)
    struct stat status {}; // the host entry's status
};

// 0 with *entry filled, else the errno. A name the DOS layer would only match loosely (the
// host name in another case) counts as missing: DOSBox sees one name per entry.
int findEntry(ViewDrive* view, const std::string& dosPath, Entry* entry) {
    // A path that parses as a device is refused too, as it names no entry in a folder.
    if (dosParsePath(dosPath.c_str(), &entry->path, false) != DOS_OK || entry->path.device) {
        return ENOENT;
    }
    if (dosResolve(entry->path, &entry->resolved) != DOS_OK) {
        return ENOENT;
    }
    // Resolving can succeed for a name that has no host entry, which leaves hostName empty;
    // viewCreate relies on the same test. The root has no name of its own and is exempt.
    if (!entry->resolved.root && entry->resolved.hostName.empty()) {
        return ENOENT;
    }
    // Just the last component is compared: for "C:\GAMES\ABCD~1.COM" that is "ABCD~1.COM". The
    // folder part comes from a node's path, and those enter the table through this check, a DOS
    // listing or a rename.
    size_t nameAt = dosPath.rfind('\\');
    if (!entry->resolved.root &&
        dosPath.compare(nameAt + 1, std::string::npos, entry->resolved.dosName) != 0) {
        return ENOENT;
    }
    entry->relative = entry->resolved.root ? std::string() : dosResolvedHost(entry->resolved);
    // The status is read afresh on each call, so an entry that has vanished from the host since
    // its node was numbered is answered with ENOENT.
    if (!hostStatBeneath(view->drive, entry->relative, &entry->status)) {
        return ENOENT;
    }
    return 0;
}

// The status FUSE shows: a folder or a plain file, writable unless read-only in DOS.
struct stat shownStatus(ViewDrive* view, const Entry& entry, fuse_ino_t node) {
    struct stat shown {};
    shown.st_ino = node;
    shown.st_nlink = 1;
    // Ownership is shown as the helper's own user and group, whoever owns the host entry.
    shown.st_uid = getuid();
    shown.st_gid = getgid();
    shown.st_atim = entry.status.st_atim;
    shown.st_mtim = entry.status.st_mtim;
    shown.st_ctim = entry.status.st_ctim;
    // Either the drive's mapping or the entry's DOS attribute makes it read-only. For the root
    // just the mapping counts, since it has no entry name to take an attribute from.
    bool readOnly = view->readOnly ||
                    (!entry.resolved.root &&
                     (dosAttributesOf(entry.status, entry.resolved.hostName) & ATTR_READ_ONLY));
    // The host's permission bits are not passed on: a writable file shows 0644 and a read-only one
    // 0444, whatever the host has. A folder's size and block count stay 0.
    if (S_ISDIR(entry.status.st_mode)) {
        shown.st_mode = S_IFDIR | (readOnly ? 0555 : 0755);
    } else {
        shown.st_mode = S_IFREG | (readOnly ? 0444 : 0644);
        shown.st_size = entry.status.st_size;
        shown.st_blocks = entry.status.st_blocks;
    }
    shown.st_blksize = 4096;
    return shown;
}

// Answers lookup, create and mkdir alike by finding the entry again through the DOS layer, so a
// new entry is described just as a later lookup would describe it. With opened given, the reply
// also hands over the open file.
void replyEntry(fuse_req_t req, ViewDrive* view, const std::string& dosPath,
                const fuse_file_info* opened = nullptr) {
    Entry entry;
    int error = findEntry(view, dosPath, &entry);
    if (error != 0) {
        fuse_reply_err(req, error);
        return;
    }
    fuse_entry_param reply{};
    reply.ino = nodeFor(view, dosPath);
    reply.attr = shownStatus(view, entry, reply.ino);
    // Nothing is cached: every name is asked of the DOS layer again.
    reply.attr_timeout = 0;
    reply.entry_timeout = 0;
    if (opened) {
        fuse_reply_create(req, &reply, opened);
    } else {
        fuse_reply_entry(req, &reply);
    }
}

// A name for a new entry: one the DOS layer shows as it stands (an upper-case 8.3 name).
bool newNameFits(const std::string& folder, const char* name, std::string* dosPath) {
    *dosPath = childPath(folder, name);
    DosPath parsed;
    // The parsed name must come out equal to the one given, so a name that parsing would alter is
    // refused instead of being created under a different one. The last test makes sure the host
    // name DOS would choose is itself a short name.
    return dosParsePath(dosPath->c_str(), &parsed, false) == DOS_OK && !parsed.device &&
           !parsed.parts.empty() && parsed.parts.back() == name &&
           dosIsShortName(dosHostNameFor(name));
}

void viewLookup(fuse_req_t req, fuse_ino_t parent, const char* name) {
    ViewDrive* view = viewOf(req);
    const std::string* folder = pathOf(view, parent);
    if (!folder) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    replyEntry(req, view, childPath(*folder, name));
}

void viewGetattr(fuse_req_t req, fuse_ino_t node, fuse_file_info*) {
    ViewDrive* view = viewOf(req);
    const std::string* path = pathOf(view, node);
    Entry entry;
    int error = path ? findEntry(view, *path, &entry) : ENOENT;
    if (error != 0) {
        fuse_reply_err(req, error);
        return;
    }
    struct stat shown = shownStatus(view, entry, node);
    fuse_reply_attr(req, &shown, 0);
}

void viewSetattr(fuse_req_t req, fuse_ino_t node, struct stat* attr, int toSet,
                 fuse_file_info* opened) {
    ViewDrive* view = viewOf(req);
    const std::string* path = pathOf(view, node);
    Entry entry;
    int error = path ? findEntry(view, *path, &entry) : ENOENT;
    // Requests for other attributes, such as mode or owner, change nothing and are answered with
    // the status as it stands, even on a read-only drive.
    bool changes = toSet & (FUSE_SET_ATTR_SIZE | FUSE_SET_ATTR_ATIME | FUSE_SET_ATTR_MTIME);
    if (error == 0 && changes && view->readOnly) {
        error = EROFS;
    }
    if (error == 0 && (toSet & FUSE_SET_ATTR_SIZE)) {
        // A file that is already open is truncated through its own descriptor; otherwise one is
        // opened just for this step and closed below. O_NONBLOCK keeps the open from hanging on a
        // host entry such as a FIFO, which would stall every drive served by the loop.
        int fd = opened ? static_cast<int>(opened->fh)
                        : hostOpenBeneath(dosDrives[view->drive].rootFd, entry.relative,
                                          O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
        error = fd >= 0 && ftruncate(fd, attr->st_size) == 0 ? 0 : errno;
        if (!opened && fd >= 0) {
            close(fd);
        }
    }
    if (error == 0 && (toSet & (FUSE_SET_ATTR_ATIME | FUSE_SET_ATTR_MTIME))) {
        // UTIME_OMIT leaves a time as it is, so setting just one of the two does not disturb the
        // other.
        timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
        if (toSet & FUSE_SET_ATTR_ATIME) {
            times[0] = toSet & FUSE_SET_ATTR_ATIME_NOW ? timespec{0, UTIME_NOW} : attr->st_atim;
        }
        if (toSet & FUSE_SET_ATTR_MTIME) {
            times[1] = toSet & FUSE_SET_ATTR_MTIME_NOW ? timespec{0, UTIME_NOW} : attr->st_mtim;
        }
        // An O_PATH descriptor needs no read or write permission on the entry and works for
        // folders too. futimens does not accept such a descriptor, so the times are set through
        // its link under /proc/self/fd, which leads to the very entry that was opened.
        int fd =
            hostOpenBeneath(dosDrives[view->drive].rootFd, entry.relative, O_PATH | O_CLOEXEC, 0);
        std::string self = "/proc/self/fd/" + std::to_string(fd);
        error = fd >= 0 && utimensat(AT_FDCWD, self.c_str(), times, 0) == 0 ? 0 : errno;
        if (fd >= 0) {
            close(fd);
        }
    }
    if (error != 0) {
        fuse_reply_err(req, error);
        return;
    }
    // The reset comes before the reply, because viewGetattr resolves the path again and reports
    // the new size and times.
    dosFolderCacheReset();
    viewGetattr(req, node, opened);
}

void viewOpen(fuse_req_t req, fuse_ino_t node, fuse_file_info* opened) {
    ViewDrive* view = viewOf(req);
    const std::string* path = pathOf(view, node);
    Entry entry;
    int error = path ? findEntry(view, *path, &entry) : ENOENT;
    int access = opened->flags & O_ACCMODE;
    // O_TRUNC counts as writing even with O_RDONLY, because it would empty the file.
    bool writing = access != O_RDONLY || (opened->flags & O_TRUNC);
    if (error == 0 && !S_ISREG(entry.status.st_mode)) {
        error = EISDIR;
    }
    if (error == 0 && writing && view->readOnly) {
        error = EROFS;
    }
    if (error == 0 && writing &&
        (dosAttributesOf(entry.status, entry.resolved.hostName) & ATTR_READ_ONLY)) {
        error = EACCES;
    }
    int fd = -1;
    if (error == 0) {
        // Just the access mode, O_APPEND and O_TRUNC are taken from the caller. O_CREAT is left
        // out, so a file that disappeared after findEntry makes the open fail instead of being
        // made anew.
        int flags = access | (opened->flags & (O_APPEND | O_TRUNC)) | O_NOCTTY | O_CLOEXEC;
        fd = hostOpenBeneath(dosDrives[view->drive].rootFd, entry.relative, flags, 0);
        error = fd >= 0 ? 0 : errno;
    }
    if (error != 0) {
        fuse_reply_err(req, error);
        return;
    }
    // The host descriptor travels in fh. Read, write, fsync, setattr and release take it from
    // there, without looking the path up again.
    opened->fh = static_cast<uint64_t>(fd);
    if (fuse_reply_open(req, opened) != 0) {
        close(fd); // the request was taken back
    }
}

void viewCreate(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t,
                fuse_file_info* opened) {
    ViewDrive* view = viewOf(req);
    const std::string* folder = pathOf(view, parent);
    std::string dosPath;
    if (!folder || !newNameFits(*folder, name, &dosPath)) {
        fuse_reply_err(req, folder ? EINVAL : ENOENT);
        return;
    }
    if (view->readOnly) {
        fuse_reply_err(req, EROFS);
        return;
    }
    // The host name DOS gives a new file, as a DOS program running in the shell would get.
    DosPath path;
    DosResolved resolved;
    // Resolving yields the host folder the file goes into. A failure here means that the way to
    // the new name does not resolve.
    if (dosParsePath(dosPath.c_str(), &path, false) != DOS_OK ||
        dosResolve(path, &resolved) != DOS_OK) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    if (!resolved.hostName.empty()) {
        fuse_reply_err(req, EEXIST);
        return;
    }
    std::string relative = hostJoin(resolved.folder, dosHostNameFor(name));
    // O_EXCL makes the open fail if the host name has appeared since the check above, so an
    // existing file is not taken for a new one.
    int flags = (opened->flags & O_ACCMODE) | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC;
    int fd = hostOpenBeneath(dosDrives[view->drive].rootFd, relative, flags, 0666);
    // errno is saved at once, because the cache reset may overwrite it before the reply. It has
    // meaning just when fd is negative.
    int error = errno;
    dosFolderCacheReset();
    if (fd < 0) {
        fuse_reply_err(req, error);
        return;
    }
    opened->fh = static_cast<uint64_t>(fd);
    replyEntry(req, view, dosPath, opened);
}

// pread takes its position from the request, so the descriptor's own position plays no part. Fewer
// bytes than asked for, or none at the end of the file, are passed on as they are.
void viewRead(fuse_req_t req, fuse_ino_t, size_t size, off_t offset, fuse_file_info* opened) {
    std::vector<char> buffer(size);
    ssize_t got = pread(static_cast<int>(opened->fh), buffer.data(), size, offset);
    if (got < 0) {
        fuse_reply_err(req, errno);
        return;
    }
    fuse_reply_buf(req, buffer.data(), static_cast<size_t>(got));
}

// The reply carries the count the host call returned, so a partial write is reported as partial.
void viewWrite(fuse_req_t req, fuse_ino_t, const char* data, size_t size, off_t offset,
               fuse_file_info* opened) {
    int fd = static_cast<int>(opened->fh);
    ssize_t put = opened->flags & O_APPEND ? write(fd, data, size) : pwrite(fd, data, size, offset);
    if (put < 0) {
        fuse_reply_err(req, errno);
        return;
    }
    fuse_reply_write(req, static_cast<size_t>(put));
}

// Flush comes with each close of a descriptor, possibly several times for one open file. Nothing
// is buffered here, and the descriptor must stay open until release.
void viewFlush(fuse_req_t req, fuse_ino_t, fuse_file_info*) {
    fuse_reply_err(req, 0);
}

// Release comes once, after the last reference to the open file is gone, so this is the place to
// close what open or create put into fh.
void viewRelease(fuse_req_t req, fuse_ino_t, fuse_file_info* opened) {
    close(static_cast<int>(opened->fh));
    fuse_reply_err(req, 0);
}

// The datasync argument is ignored: data and metadata are both synced whichever was asked for.
void viewFsync(fuse_req_t req, fuse_ino_t, int, fuse_file_info* opened) {
    fuse_reply_err(req, fsync(static_cast<int>(opened->fh)) == 0 ? 0 : errno);
}

// A folder's entries as DOS lists them, read once when it is opened.
struct OpenFolder {
    std::vector<DosEntry> entries; // as dosListFolder gives them
    std::vector<fuse_ino_t> nodes; // each entry's node id
};

// Takes the whole listing now and keeps it in fh until viewReleasedir. The offsets that
// viewReaddir hands out are indexes into this list, so it must not change while the folder is
// open.
void viewOpendir(fuse_req_t req, fuse_ino_t node, fuse_file_info* opened) {
    ViewDrive* view = viewOf(req);
    const std::string* path = pathOf(view, node);
    Entry entry;
    int error = path ? findEntry(view, *path, &entry) : ENOENT;
    if (error == 0 && !S_ISDIR(entry.status.st_mode)) {
        error = ENOTDIR;
    }
    auto folder = std::make_unique<OpenFolder>();
    if (error == 0 && dosListFolder(view->drive, entry.relative, entry.resolved.root,
                                    &folder->entries) != DOS_OK) {
        error = EACCES;
    }
    if (error != 0) {
        fuse_reply_err(req, error);
        return;
    }
    // A copy is needed: path points into view->paths, and nodeFor in the loop below may grow that
    // vector and move its strings.
    std::string folderPath = *path;
    for (const DosEntry& listed : folder->entries) {
        // Both dot entries get the folder's own number, so no paths ending in "." or ".." enter
        // the node table.
        bool dots = listed.dosName == "." || listed.dosName == "..";
        folder->nodes.push_back(
            dots ? node : nodeFor(view, childPath(folderPath, listed.dosName.c_str())));
    }
    opened->fh = reinterpret_cast<uint64_t>(folder.get());
    if (fuse_reply_open(req, opened) == 0) {
        folder.release(); // viewReleasedir frees it
    }
}

void viewReaddir(fuse_req_t req, fuse_ino_t, size_t size, off_t offset, fuse_file_info* opened) {
    const OpenFolder* folder = reinterpret_cast<const OpenFolder*>(opened->fh);
    std::vector<char> buffer(size);
    size_t used = 0;
    // The offset is the index of the next entry to send, as each entry carries i + 1. If a reply
    // holds entries 0 and 1, the next request comes with offset 2 and goes on there. An offset at
    // the end gives an empty reply, which means the listing is finished.
    for (size_t i = static_cast<size_t>(offset); i < folder->entries.size(); i++) {
        const DosEntry& listed = folder->entries[i];
        struct stat shown {};
        shown.st_ino = folder->nodes[i];
        shown.st_mode = listed.attribute & ATTR_DIRECTORY ? S_IFDIR : S_IFREG;
        size_t needed =
            fuse_add_direntry(req, buffer.data() + used, size - used, listed.dosName.c_str(),
                              &shown, static_cast<off_t>(i + 1));
        // fuse_add_direntry returns the size an entry needs even when it does not fit, and in that
        // case adds nothing. The entry is then left for the next request.
        if (needed > size - used) {
            break;
        }
        used += needed;
    }
    fuse_reply_buf(req, buffer.data(), used);
}

void viewReleasedir(fuse_req_t req, fuse_ino_t, fuse_file_info* opened) {
    delete reinterpret_cast<OpenFolder*>(opened->fh);
    fuse_reply_err(req, 0);
}

void viewMkdir(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t) {
    ViewDrive* view = viewOf(req);
    const std::string* folder = pathOf(view, parent);
    std::string dosPath;
    if (!folder || !newNameFits(*folder, name, &dosPath)) {
        fuse_reply_err(req, folder ? EINVAL : ENOENT);
        return;
    }
    // On a read-only drive the DOS layer is not called at all.
    int error = view->readOnly ? EROFS : errnoOf(dosMakeDirectory(dosPath.c_str()));
    if (error != 0) {
        fuse_reply_err(req, error);
        return;
    }
    replyEntry(req, view, dosPath);
}

void viewRemove(fuse_req_t req, fuse_ino_t parent, const char* name, bool folder) {
    ViewDrive* view = viewOf(req);
    const std::string* parentPath = pathOf(view, parent);
    if (!parentPath) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    std::string dosPath = childPath(*parentPath, name);
    Entry entry;
    // The exact-name check comes before the DOS call, so a name DOS would match loosely deletes
    // nothing. The node keeps its number afterwards, and requests for it get ENOENT while the name
    // is missing.
    int error = findEntry(view, dosPath, &entry);
    if (error == 0 && view->readOnly) {
        error = EROFS;
    }
    if (error == 0) {
        error =
            errnoOf(folder ? dosRemoveDirectory(dosPath.c_str()) : dosDeleteFile(dosPath.c_str()));
    }
    fuse_reply_err(req, error);
}

void viewUnlink(fuse_req_t req, fuse_ino_t parent, const char* name) {
    viewRemove(req, parent, name, false);
}

void viewRmdir(fuse_req_t req, fuse_ino_t parent, const char* name) {
    viewRemove(req, parent, name, true);
}

void viewRename(fuse_req_t req, fuse_ino_t parent, const char* name, fuse_ino_t newParent,
                const char* newName, unsigned int flags) {
    ViewDrive* view = viewOf(req);
    const std::string* from = pathOf(view, parent);
    const std::string* toFolder = pathOf(view, newParent);
    std::string to;
    // RENAME_NOREPLACE asks for what happens here anyway and is let through. Other flags, such as
    // RENAME_EXCHANGE, cannot be honoured and give EINVAL.
    int error = !from || !toFolder ? ENOENT : (flags & ~RENAME_NOREPLACE ? EINVAL : 0);
    if (error == 0 && !newNameFits(*toFolder, newName, &to)) {
        error = EINVAL;
    }
    std::string fromPath = from ? childPath(*from, name) : std::string();
    Entry entry;
    if (error == 0) {
        error = findEntry(view, fromPath, &entry);
    }
    if (error == 0 && view->readOnly) {
        error = EROFS;
    }
    if (error == 0) {
        Entry existing;
        // DOS never replaces an entry by renaming.
        error = findEntry(view, to, &existing) == 0
                    ? EEXIST
                    : errnoOf(dosRename(fromPath.c_str(), to.c_str()));
    }
    if (error == 0) {
        // The node and everything beneath it go by the new path now.
        std::map<std::string, fuse_ino_t> renamed;
        // Renaming "C:\GAMES" to "C:\OLD" turns "C:\GAMES\A.COM" into "C:\OLD" plus what follows
        // the first 8 characters, "C:\OLD\A.COM". The added backslash in the test keeps
        // "C:\GAMES2" out. Ids stay the same, so nodes the kernel already holds go on working. A
        // second map is filled because the keys of a map cannot be changed in place.
        for (auto& [path, id] : view->nodeIds) {
            bool inside = path == fromPath || path.rfind(fromPath + "\\", 0) == 0;
            std::string now = inside ? to + path.substr(fromPath.size()) : path;
            view->paths[id - 1] = now;
            renamed[now] = id;
        }
        view->nodeIds = renamed;
    }
    fuse_reply_err(req, error);
}

// The figures are those of the host file system that holds the drive's root folder, not scaled to
// any DOS limit.
void viewStatfs(fuse_req_t req, fuse_ino_t) {
    ViewDrive* view = viewOf(req);
    struct statvfs figures {};
    if (fstatvfs(dosDrives[view->drive].rootFd, &figures) != 0) {
        fuse_reply_err(req, errno);
        return;
    }
    fuse_reply_statfs(req, &figures);
}

fuse_lowlevel_ops viewOperations() {
    fuse_lowlevel_ops operations{};
    operations.lookup = viewLookup;
    operations.getattr = viewGetattr;
    operations.setattr = viewSetattr;
    operations.open = viewOpen;
    operations.create = viewCreate;
    operations.read = viewRead;
    operations.write = viewWrite;
    operations.flush = viewFlush;
    operations.release = viewRelease;
    operations.fsync = viewFsync;
    operations.opendir = viewOpendir;
    operations.readdir = viewReaddir;
    operations.releasedir = viewReleasedir;
    operations.mkdir = viewMkdir;
    operations.unlink = viewUnlink;
    operations.rmdir = viewRmdir;
    operations.rename = viewRename;
    operations.statfs = viewStatfs;
    return operations;
}

// Views without a session are skipped, so this also serves after a failed start, when the last
// view has none. Each session is unmounted before it is destroyed.
void unmountAll(std::vector<std::unique_ptr<ViewDrive>>& views) {
    for (auto& view : views) {
        if (view->session) {
            fuse_session_unmount(view->session);
            fuse_session_destroy(view->session);
            view->session = nullptr;
        }
    }
}

} // namespace

// Runs the helper to its end and does not return: both ways out are _exit, which skips exit
// handlers and the flushing of stdio buffers. drives and mountFolders go together by index, so
// there must be a folder for each drive. control is watched for the order to end, and report
// receives a single byte telling whether all the mounts succeeded.
void dosViewsServe(const std::vector<ExecDrive>& drives,
                   const std::vector<std::string>& mountFolders, int control, int report) {
    // 1. Ended with the shell: a signal, or the shell's end of the control pipe closing. In
    //    a process group of its own, a kill meant for the shell's programs leaves it the time
    //    to unmount.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // No SA_RESTART is set, and poll returns with EINTR after a handler has run, so a signal wakes
    // the loop to look at stopServing.
    struct sigaction stop {};
    stop.sa_handler = stopOnSignal;
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        sigaction(sig, &stop, nullptr);
    }
    // With SIGPIPE ignored, writing to a report pipe nobody reads fails with an error instead of
    // killing the helper with its mounts in place.
    signal(SIGPIPE, SIG_IGN);
    // The folder cache's inotify instance is the shell's too: events read here would be lost
    // to the shell. The helper watches with one of its own.
    dosFolderCacheReset();

    // 2. One session per drive, mounted on its folder.
    static const fuse_lowlevel_ops operations = viewOperations();
    std::vector<std::unique_ptr<ViewDrive>> views;
    bool mounted = true;
    for (size_t i = 0; i < drives.size() && mounted; i++) {
        auto view = std::make_unique<ViewDrive>();
        // Drive letters become numbers counted from A: 'C' - 'A' is 2.
        view->drive = static_cast<uint8_t>(drives[i].letter - 'A');
        view->readOnly = drives[i].readOnly;
        view->paths.push_back(std::string(1, drives[i].letter) + ":\\");
        // FUSE_ROOT_ID is 1, which matches index 0 in paths. The root must therefore be the first
        // path entered.
        view->nodeIds[view->paths[0]] = FUSE_ROOT_ID;
        std::string options = std::string("fsname=velmora-") + drives[i].letter +
                              ",subtype=velmora" + (drives[i].readOnly ? ",ro" : "");
        const char* words[] = {"velmora", "-o", options.c_str()};
        fuse_args args = FUSE_ARGS_INIT(3, const_cast<char**>(words));
        view->session = fuse_session_new(&args, &operations, sizeof operations, view.get());
        mounted = view->session && fuse_session_mount(view->session, mountFolders[i].c_str()) == 0;
        // A session that was created but not mounted is destroyed here and set to null, so that
        // unmountAll does not unmount it.
        if (view->session && !mounted) {
            fuse_session_destroy(view->session);
            view->session = nullptr;
        }
        views.push_back(std::move(view));
    }
    // The byte is sent once all the mounts are made, or the first has failed. Requests that arrive
    // before the loop starts wait in the kernel.
    char answer = mounted ? 1 : 0;
    (void)!write(report, &answer, 1); // a shell gone already finds no mount either way
    close(report);
    if (!mounted) {
        unmountAll(views);
        _exit(1);
    }

    // 3. Requests, one at a time, until told to stop.
    std::vector<pollfd> waits;
    // The control pipe takes slot 0, so waits[i] belongs to views[i - 1]. Slots must not be
    // removed; a finished one gets fd -1, which poll passes over.
    waits.push_back({control, POLLIN, 0});
    for (auto& view : views) {
        waits.push_back({fuse_session_fd(view->session), POLLIN, 0});
    }
    fuse_buf buffer{};
    while (!stopServing) {
        if (poll(waits.data(), waits.size(), -1) < 0) {
            continue; // a signal: the loop's condition says whether to stop
        }
        // Any event counts, including POLLHUP, which poll reports without being asked when the
        // other end closes.
        if (waits[0].revents != 0) {
            break;
        }
        for (size_t i = 1; i < waits.size(); i++) {
            fuse_session* session = views[i - 1]->session;
            if (waits[i].revents & (POLLERR | POLLHUP | POLLNVAL)) {
                waits[i].fd = -1; // unmounted from outside
                continue;
            }
            if ((waits[i].revents & POLLIN) == 0) {
                continue;
            }
            // The first receive allocates buffer.mem, and later ones reuse it for all the
            // sessions, which works because each request is fully processed before the next is
            // read.
            int got = fuse_session_receive_buf(session, &buffer);
            if (got > 0) {
                fuse_session_process_buf(session, &buffer);
            } else if (got != -EINTR && got != -EAGAIN) {
                waits[i].fd = -1;
            }
        }
    }
    free(buffer.mem);
    unmountAll(views);
    _exit(0);
}
