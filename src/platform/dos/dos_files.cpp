// Directory entries by name: attributes, delete, rename, and whether two paths name one file.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "dos/cp437.h"
#include "dos/dos_internal.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

// Parses and resolves a path naming an existing entry (not a device).
DosError locate(const char* dosPath, bool writing, DosPath* path, DosResolved* resolved) {
    DosError error = dosParsePath(dosPath, path, false);
    if (error != DOS_OK) {
        return error;
    }
    if (path->device) {
        return DOS_FILE_NOT_FOUND;
    }
    // `writing` decides whether a read-only drive stops the call here. A missing medium stops it
    // either way.
    error = dosCheckDrive(path->drive, writing, AREA_DIRECTORY);
    if (error != DOS_OK) {
        return error;
    }
    error = dosResolve(*path, resolved);
    if (error != DOS_OK) {
        return error;
    }
    // dosResolve also succeeds when the last name is free and then leaves hostName empty. The root
    // has no entry name, so it is excepted.
    if (!resolved->root && resolved->hostName.empty()) {
        return DOS_FILE_NOT_FOUND;
    }
    return DOS_OK;
}

// Returns a descriptor that the caller must close, or a negative value on failure. Callers then
// act on one name relative to it.
int openFolder(uint8_t drive, const std::string& relative) {
    return hostOpenBeneath(dosDrives[drive].rootFd, relative, O_PATH | O_DIRECTORY, 0);
}

// Renames without ever replacing an existing entry.
int renameNoReplace(int fromFolder, const char* from, int toFolder, const char* to) {
    // The flag makes the kernel test and rename in one step.
    long result = syscall(SYS_renameat2, fromFolder, from, toFolder, to, RENAME_NOREPLACE);
    // ENOSYS means the kernel lacks the call, and EINVAL can mean that the file system does not
    // support the flag. Only these two go on to the fallback; EEXIST, for one, is a final answer.
    if (result == 0 || (errno != ENOSYS && errno != EINVAL)) {
        return static_cast<int>(result);
    }
    struct stat status {};
    // Plain renameat would replace an existing target, so the name is looked up first. Since links
    // are not followed, one that leads nowhere still counts as taken.
    if (fstatat(toFolder, to, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(fromFolder, from, toFolder, to);
}

} // namespace

DosError dosGetAttributes(const char* dosPath, uint8_t* attributes) {
    *attributes = 0;
    DosPath path;
    DosResolved resolved;
    DosError error = locate(dosPath, false, &path, &resolved);
    if (error != DOS_OK) {
        return error;
    }
    // The root has no entry of its own to ask about, so it is answered as a plain folder.
    if (resolved.root) {
        *attributes = ATTR_DIRECTORY;
        return DOS_OK;
    }
    struct stat status {};
    if (!hostStatBeneath(path.drive, dosResolvedHost(resolved), &status)) {
        return DOS_FILE_NOT_FOUND;
    }
    *attributes = dosAttributesOf(status, resolved.hostName);
    return DOS_OK;
}

DosError dosHostName(const char* dosPath, char* name, size_t size) {
    // With size 0 nothing may be written, not even the closing zero.
    if (size > 0) {
        name[0] = '\0';
    }
    DosPath path;
    DosResolved resolved;
    const DosError error = locate(dosPath, false, &path, &resolved);
    // The root returns DOS_OK with an empty name, and so does a size of 0 without touching the
    // buffer.
    if (error != DOS_OK || resolved.root || size == 0) {
        return error;
    }
    bool exact = true;
    const std::string shown = cp437FromUtf8Exact(resolved.hostName, '?', &exact);
    // A name that does not fit is cut to size - 1 characters and still ends in a zero.
    snprintf(name, size, "%s", shown.c_str());
    return DOS_OK;
}

DosError dosSetAttributes(const char* dosPath, uint8_t attributes) {
    DosPath path;
    DosResolved resolved;
    DosError error = locate(dosPath, true, &path, &resolved);
    if (error != DOS_OK) {
        return error;
    }
    // The folder and volume bits cannot be set, so a caller changing a folder must leave out the
    // folder bit that dosGetAttributes reported.
    if (resolved.root || (attributes & (ATTR_DIRECTORY | ATTR_VOLUME))) {
        return DOS_ACCESS_DENIED;
    }
    int folder = openFolder(path.drive, resolved.folder);
    if (folder < 0) {
        return DOS_PATH_NOT_FOUND;
    }
    const char* name = resolved.hostName.c_str();
    struct stat status {};
    int result = fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW);
    int saved = errno;
    // Read-only is the host's write permission; a link keeps its target's.
    if (result == 0 && !S_ISLNK(status.st_mode)) {
        mode_t mode = status.st_mode & 07777;
        // Setting read-only clears every write bit, and clearing it returns only the owner's: 0664
        // becomes 0444 and then 0644.
        mode = (attributes & ATTR_READ_ONLY) ? mode & ~mode_t{0222} : mode | S_IWUSR;
        // An unchanged mode is not written, so the call does not fail for lack of the right to
        // change a mode that already fits.
        if (mode != (status.st_mode & 07777)) {
            result = fchmodat(folder, name, mode, 0);
            saved = errno;
        }
    }
    // Hidden is a host name that begins with a dot.
    bool hidden = resolved.hostName[0] == '.';
    // The rename comes after the mode change, which still uses the old name, and is skipped if
    // that failed.
    if (result == 0 && hidden != ((attributes & ATTR_HIDDEN) != 0)) {
        // All leading dots go, or the entry would stay hidden: "..notes" becomes "notes". A name
        // made only of dots has nothing left and is refused with EACCES.
        size_t visible = resolved.hostName.find_first_not_of('.');
        std::string renamed = !hidden                        ? "." + resolved.hostName
                              : visible == std::string::npos ? std::string()
                                                             : resolved.hostName.substr(visible);
        result = renamed.empty() ? -1 : renameNoReplace(folder, name, folder, renamed.c_str());
        saved = renamed.empty() ? EACCES : errno;
    }
    close(folder);
    dosFolderCacheReset();
    return result == 0 ? DOS_OK : dosErrorOf(saved, DOS_ACCESS_DENIED);
}

DosError dosDeleteFile(const char* dosPath) {
    DosPath path;
    DosResolved resolved;
    // Parsed here ahead of locate, which would report a device as a missing file, while deleting
    // one is to be denied access.
    DosError error = dosParsePath(dosPath, &path, false);
    if (error == DOS_OK && path.device) {
        return DOS_ACCESS_DENIED;
    }
    error = error != DOS_OK ? error : locate(dosPath, true, &path, &resolved);
    if (error != DOS_OK) {
        return error;
    }
    if (resolved.root) {
        return DOS_ACCESS_DENIED;
    }
    int folder = openFolder(path.drive, resolved.folder);
    if (folder < 0) {
        return DOS_PATH_NOT_FOUND;
    }
    struct stat status {};
    int result = -1;
    // This stands when the entry is a folder, is read-only or cannot be examined, since no
    // unlinkat is tried then.
    int saved = EACCES;
    // DOS deletes neither folders nor read-only files.
    if (fstatat(folder, resolved.hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISDIR(status.st_mode) &&
        (S_ISLNK(status.st_mode) ||
         !(dosAttributesOf(status, resolved.hostName) & ATTR_READ_ONLY))) {
        // A link is removed as a link, and its target stays. Its read-only state is not asked,
        // because the status at hand is the link's own.
        result = unlinkat(folder, resolved.hostName.c_str(), 0);
        saved = errno;
    }
    close(folder);
    dosFolderCacheChanged();
    return result == 0 ? DOS_OK : dosErrorOf(saved, DOS_FILE_NOT_FOUND);
}

DosError dosRename(const char* from, const char* to) {
    // 1. The source must exist, the target must be new and on the same drive.
    DosPath source;
    DosResolved sourceEntry;
    DosError error = dosParsePath(from, &source, false);
    if (error == DOS_OK && source.device) {
        return DOS_ACCESS_DENIED;
    }
    DosPath target;
    DosError targetError = dosParsePath(to, &target, false);
    // The target checks apply only while the source has parsed without error, so a bad source path
    // is reported before a bad target.
    if (error == DOS_OK && targetError != DOS_OK) {
        return targetError == DOS_FILE_NOT_FOUND ? DOS_ACCESS_DENIED : targetError;
    }
    if (error == DOS_OK && target.device) {
        return DOS_ACCESS_DENIED;
    }
    // Tested before locate, so two different drives are refused without a call to the INT 24h
    // handler.
    if (error == DOS_OK && target.drive != source.drive) {
        return DOS_NOT_SAME_DEVICE;
    }
    // This checks the drive for writing, which covers the target too, as both are on the same
    // drive by now.
    error = error != DOS_OK ? error : locate(from, true, &source, &sourceEntry);
    if (error != DOS_OK) {
        return error;
    }
    if (sourceEntry.root || target.parts.empty()) {
        return DOS_ACCESS_DENIED;
    }
    DosResolved targetEntry;
    error = dosResolve(target, &targetEntry);
    if (error != DOS_OK) {
        return error;
    }
    // Any existing target is refused, including the source's own name.
    if (!targetEntry.hostName.empty()) {
        return DOS_ACCESS_DENIED;
    }

    // 2. The new entry takes the name as DOS gave it; a move that keeps the DOS name keeps
    //    the host name.
    int fromFolder = openFolder(source.drive, sourceEntry.folder);
    int toFolder = openFolder(target.drive, targetEntry.folder);
    int result = -1;
    // This is the error when either folder could not be opened, as no rename is tried then.
    int saved = ENOENT;
    if (fromFolder >= 0 && toFolder >= 0) {
        std::string hostName =
            dosHostNameLike(target.drive, targetEntry.folder, target.parts.back(), sourceEntry);
        result =
            renameNoReplace(fromFolder, sourceEntry.hostName.c_str(), toFolder, hostName.c_str());
        // Read before the folders are closed, because close may change errno.
        saved = errno;
    }
    // Each descriptor is tested on its own, as one folder may have opened when the other did not.
    if (fromFolder >= 0) {
        close(fromFolder);
    }
    if (toFolder >= 0) {
        close(toFolder);
    }
    dosFolderCacheChanged();
    return result == 0 ? DOS_OK : dosErrorOf(saved, DOS_PATH_NOT_FOUND);
}

bool dosSameFile(const char* first, const char* second) {
    // Both named first: a copy's target is mostly not there yet, and then nothing is asked of
    // the host.
    DosOneLook look;
    DosPath paths[2];
    DosResolved resolved[2];
    const char* texts[2] = {first, second};
    for (int i = 0; i < 2; i++) {
        // The medium is tested directly and not through dosCheckDrive, so comparing paths never
        // brings up the INT 24h handler. A path that names nothing makes the answer false.
        if (dosParsePath(texts[i], &paths[i], false) != DOS_OK || paths[i].device ||
            !dosDriveHasMedium(paths[i].drive) || dosResolve(paths[i], &resolved[i]) != DOS_OK ||
            (!resolved[i].root && resolved[i].hostName.empty())) {
            return false;
        }
    }
    struct stat status[2]{};
    for (int i = 0; i < 2; i++) {
        if (!hostStatBeneath(paths[i].drive, dosResolvedHost(resolved[i]), &status[i])) {
            return false;
        }
    }
    // An inode number is unique only within its device, so both must agree. Hard links to one file
    // therefore count as the same, as does one file reached through two drive letters on the same
    // host folder.
    return status[0].st_dev == status[1].st_dev && status[0].st_ino == status[1].st_ino;
}
