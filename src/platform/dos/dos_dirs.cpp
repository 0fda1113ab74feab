// Directories: the current directory of each drive, making and removing folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/dos_internal.h"
#include "pc/machine.h"

namespace {

constexpr size_t CURRENT_DIRECTORY_MAX = 63; // DOS keeps at most 63 characters and a zero

// Joins the components with single backslashes and adds none at either end: {"GAMES", "SAVE"}
// gives "GAMES\SAVE", and no components, the root, gives an empty string.
std::string directoryText(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); i++) {
        if (i > 0) {
            text += '\\';
        }
        text += parts[i];
    }
    return text;
}

// The folder that holds a new or doomed entry: resolved, writable, the name free or taken.
DosError prepareChange(const char* dosPath, DosPath* path, DosResolved* resolved) {
    DosError error = dosParsePath(dosPath, path, false);
    if (error != DOS_OK) {
        // The callers work on folders, so a missing name is reported as a missing path.
        return error == DOS_FILE_NOT_FOUND ? DOS_PATH_NOT_FOUND : error;
    }
    // No components means the root, which can be neither made nor removed.
    if (path->parts.empty()) {
        return DOS_ACCESS_DENIED;
    }
    if (path->device) {
        return DOS_PATH_NOT_FOUND;
    }
    // Asked before the host is touched: an empty drive or a read-only one goes to the INT 24h
    // handler here, and past this point the drive has an open root folder.
    error = dosCheckDrive(path->drive, true, AREA_DIRECTORY);
    if (error != DOS_OK) {
        return error;
    }
    // Success does not say whether the entry exists. An empty hostName means the name is free,
    // which dosMakeDirectory needs and dosRemoveDirectory refuses.
    return dosResolve(*path, resolved);
}

// Whether `parts` lies in the current directory of the drive or above it.
bool holdsCurrentDirectory(const DosPath& path, const DosResolved& resolved) {
    const std::vector<std::string>& current = dosDrives[path.drive].currentDirectory;
    // Only a path no longer than the current directory can be a prefix of it. With A\B\C current,
    // A\B and A\B\C are held, while A\X and A\B\C\D are not.
    if (resolved.dosParts.size() > current.size()) {
        return false;
    }
    for (size_t i = 0; i < resolved.dosParts.size(); i++) {
        if (resolved.dosParts[i] != current[i]) {
            return false;
        }
    }
    return true;
}

// The entry is a link to a folder inside the drive, so the DOS view shows it as a folder.
bool linksToFolder(uint8_t drive, const DosResolved& resolved) {
    // O_DIRECTORY makes the open fail when the link leads to a plain file. The descriptor serves
    // only as the answer, so it is closed at once.
    int fd = hostOpenBeneath(dosDrives[drive].rootFd, dosResolvedHost(resolved),
                             O_PATH | O_DIRECTORY, 0);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

} // namespace

DosError dosGetCurrentDirectory(uint8_t drive, char* buffer64) {
    buffer64[0] = 0;
    // Drive 0 is the current drive and 1 is A, so 3 becomes index 2, drive C.
    uint8_t index = drive == 0 ? dosCurrentDrive : static_cast<uint8_t>(drive - 1);
    if (!dosDriveExists(index)) {
        return DOS_INVALID_DRIVE;
    }
    std::string text = directoryText(dosDrives[index].currentDirectory);
    strncpy(buffer64, text.c_str(), CURRENT_DIRECTORY_MAX);
    // strncpy writes no zero when the text fills all 63 characters, so the last of the buffer's 64
    // bytes is set here.
    buffer64[CURRENT_DIRECTORY_MAX] = 0;
    return DOS_OK;
}

// Changes the directory of the drive named in the path but not the current drive. The old
// directory stays in force on every failure, since it is replaced only in the last step.
DosError dosChangeDirectory(const char* dosPath) {
    DosPath path;
    DosError error = dosParsePath(dosPath, &path, false);
    if (error != DOS_OK || path.device) {
        return DOS_PATH_NOT_FOUND;
    }
    error = dosCheckDrive(path.drive, false, AREA_DIRECTORY);
    if (error != DOS_OK) {
        return error;
    }
    DosResolved resolved;
    if (dosResolve(path, &resolved) != DOS_OK || (!resolved.root && resolved.hostName.empty())) {
        return DOS_PATH_NOT_FOUND;
    }
    struct stat status {};
    // A link passes when what it leads to inside the drive is a folder, because the status read
    // here is never that of a link itself.
    if (!resolved.root && (!hostStatBeneath(path.drive, dosResolvedHost(resolved), &status) ||
                           !S_ISDIR(status.st_mode))) {
        return DOS_PATH_NOT_FOUND;
    }
    // Refusing longer paths here lets dosGetCurrentDirectory return the text without cutting it.
    if (directoryText(resolved.dosParts).size() > CURRENT_DIRECTORY_MAX) {
        return DOS_PATH_NOT_FOUND;
    }
    // The resolved components are kept, not the text as typed, so holdsCurrentDirectory can
    // compare them one by one with another resolved path.
    dosDrives[path.drive].currentDirectory = resolved.dosParts;
    return DOS_OK;
}

DosError dosMakeDirectory(const char* dosPath) {
    DosPath path;
    DosResolved resolved;
    DosError error = prepareChange(dosPath, &path, &resolved);
    if (error != DOS_OK) {
        return error;
    }
    // A taken name is refused whether it belongs to a file or a folder.
    if (!resolved.hostName.empty()) {
        return DOS_ACCESS_DENIED;
    }
    int folder =
        hostOpenBeneath(dosDrives[path.drive].rootFd, resolved.folder, O_PATH | O_DIRECTORY, 0);
    if (folder < 0) {
        return DOS_PATH_NOT_FOUND;
    }
    int result = mkdirat(folder, dosHostNameFor(path.parts.back()).c_str(), 0777);
    // Saved at once, because close may overwrite errno before it is translated.
    int saved = errno;
    close(folder);
    dosFolderCacheChanged();
    return result == 0 ? DOS_OK : dosErrorOf(saved, DOS_PATH_NOT_FOUND);
}

DosError dosRemoveDirectory(const char* dosPath) {
    DosPath path;
    DosResolved resolved;
    DosError error = prepareChange(dosPath, &path, &resolved);
    if (error != DOS_OK) {
        return error;
    }
    if (resolved.hostName.empty()) {
        return DOS_PATH_NOT_FOUND;
    }
    // This looks at the named drive's own directory, even when another drive is current.
    if (holdsCurrentDirectory(path, resolved)) {
        return DOS_CURRENT_DIRECTORY;
    }
    int folder =
        hostOpenBeneath(dosDrives[path.drive].rootFd, resolved.folder, O_PATH | O_DIRECTORY, 0);
    if (folder < 0) {
        return DOS_PATH_NOT_FOUND;
    }
    struct stat status {};
    int result = -1;
    // This error stands when the entry is a plain file or a link that does not lead to a folder,
    // as no unlinkat is tried then.
    int saved = ENOTDIR;
    if (fstatat(folder, resolved.hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(status.st_mode)) {
            // With AT_REMOVEDIR the host itself refuses a folder that still has entries.
            result = unlinkat(folder, resolved.hostName.c_str(), AT_REMOVEDIR);
            saved = errno;
        } else if (S_ISLNK(status.st_mode) && linksToFolder(path.drive, resolved)) {
            // A folder that is a link goes as a link: what it points to is another folder's.
            result = unlinkat(folder, resolved.hostName.c_str(), 0);
            saved = errno;
        }
    }
    close(folder);
    dosFolderCacheChanged();
    return result == 0 ? DOS_OK : dosErrorOf(saved, DOS_PATH_NOT_FOUND);
}

bool machineSetCurrentDirectory(const std::string& dosPath) {
    DosPath path;
    // The medium is tested here first, so an empty drive returns false without a call to the INT
    // 24h handler from dosCheckDrive.
    if (dosParsePath(dosPath.c_str(), &path, false) != DOS_OK || !dosDriveHasMedium(path.drive)) {
        return false;
    }
    if (dosChangeDirectory(dosPath.c_str()) != DOS_OK) {
        return false;
    }
    // The drive switches only after its directory has changed, so a failure leaves both as they
    // were.
    dosCurrentDrive = path.drive;
    return true;
}

// The root comes out as "C:\" and a folder as "C:\GAMES", since directoryText adds no leading
// backslash.
std::string machineCurrentDirectory() {
    std::string text(1, static_cast<char>('A' + dosCurrentDrive));
    return text + ":\\" + directoryText(dosDrives[dosCurrentDrive].currentDirectory);
}
