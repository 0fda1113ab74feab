// New entries named like the entries they copy or move: DOS sees only a long host name's
// alias, so a copy made under that alias keeps the host's own name where it can.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dos_internal.h"
#include "dos/file.h"

namespace {

// The host name for `dosName` in `folder`, open as `parent` (-1 when it could not be opened).
std::string hostNameLikeIn(int parent, uint8_t drive, const std::string& folder,
                           const std::string& dosName, const DosResolved& like) {
    if (like.hostName.empty() || like.dosName != dosName) {
        return dosHostNameFor(dosName);
    }
    // The host name must be free, and show as `dosName` there, so that the DOS path which
    // named the new entry names it afterwards.
    struct stat status {};
    bool free = parent >= 0 &&
                fstatat(parent, like.hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 &&
                errno == ENOENT;
    if (free && dosNameOfNew(drive, folder, like.hostName) == dosName) {
        return like.hostName;
    }
    return dosHostNameFor(dosName);
}

} // namespace

std::string dosHostNameLike(uint8_t drive, const std::string& folder, const std::string& dosName,
                            const DosResolved& like) {
    if (like.hostName.empty() || like.dosName != dosName) {
        return dosHostNameFor(dosName);
    }
    int fd = hostOpenBeneath(dosDrives[drive].rootFd, folder, O_PATH | O_DIRECTORY, 0);
    std::string name = hostNameLikeIn(fd, drive, folder, dosName, like);
    if (fd >= 0) {
        close(fd);
    }
    return name;
}

namespace {

// The new entry; for a file, its handle open for writing in `*opened` when that is given.
DosError createLike(const char* dosPath, const char* likePath, bool folder, int* opened) {
    DosOneLook look; // the target, its model and the names beside it, at one look
    // 1. A new entry in a folder that is there, on a drive that can be written.
    DosPath path;
    DosError error = dosParsePath(dosPath, &path, false);
    if (error != DOS_OK) {
        return error == DOS_FILE_NOT_FOUND ? DOS_PATH_NOT_FOUND : error;
    }
    if (path.parts.empty() || path.device) {
        return DOS_ACCESS_DENIED;
    }
    error = dosCheckDrive(path.drive, true, AREA_DIRECTORY);
    if (error != DOS_OK) {
        return error;
    }
    DosResolved resolved;
    error = dosResolve(path, &resolved);
    if (error != DOS_OK) {
        return error;
    }
    if (!resolved.hostName.empty()) {
        return DOS_ACCESS_DENIED;
    }

    // 2. The name: the host name of `likePath` when the new entry bears its DOS name.
    DosPath likeParsed;
    DosResolved like;
    bool found = likePath && dosParsePath(likePath, &likeParsed, false) == DOS_OK &&
                 !likeParsed.device && dosDriveHasMedium(likeParsed.drive) &&
                 dosResolve(likeParsed, &like) == DOS_OK;
    if (!found) {
        like = DosResolved{};
    }
    // A file is made at once under the name it gets when that name is free, which its making
    // proves; else the way below finds why not, or the other name.
    if (!folder && opened) {
        const std::string& dosName = path.parts.back();
        const bool likeName = !like.hostName.empty() && like.dosName == dosName &&
                              dosNameOfNew(path.drive, resolved.folder, like.hostName) == dosName;
        const std::string hostName = likeName ? like.hostName : dosHostNameFor(dosName);
        int fd = hostOpenBeneath(dosDrives[path.drive].rootFd, hostJoin(resolved.folder, hostName),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd >= 0) {
            *opened = fd;
            dosFolderCacheChanged();
            return DOS_OK;
        }
    }
    int parent =
        hostOpenBeneath(dosDrives[path.drive].rootFd, resolved.folder, O_PATH | O_DIRECTORY, 0);
    if (parent < 0) {
        return DOS_PATH_NOT_FOUND;
    }
    std::string hostName =
        hostNameLikeIn(parent, path.drive, resolved.folder, path.parts.back(), like);

    // 3. The entry: an empty file, or a folder.
    int result = -1;
    if (folder) {
        result = mkdirat(parent, hostName.c_str(), 0777);
    } else {
        int fd = openat(parent, hostName.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 && opened) {
            *opened = fd;
            result = 0;
        } else {
            result = fd >= 0 ? close(fd) : -1;
        }
    }
    int saved = errno;
    close(parent);
    dosFolderCacheChanged();
    return result == 0 ? DOS_OK : dosErrorOf(saved, DOS_PATH_NOT_FOUND);
}

} // namespace

DosError dosCreateLike(const char* dosPath, const char* likePath, bool folder) {
    return createLike(dosPath, likePath, folder, nullptr);
}

File* fileCreateLike(const char* dosPath, const char* likePath, DosError* error) {
    int fd = -1;
    *error = createLike(dosPath, likePath, false, &fd);
    return *error == DOS_OK ? fileFromDescriptor(fd, "wb") : nullptr;
}
