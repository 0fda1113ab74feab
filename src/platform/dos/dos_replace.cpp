// Putting a finished file in the place of another in one step, so that a save that fails on
// the way never leaves a half-written file under the old name.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dos/dos_internal.h"

namespace {

// Parses a path of an entry that is not a device, on a drive that can be written.
DosError parseWritable(const char* dosPath, DosPath* path) {
    DosError error = dosParsePath(dosPath, path, false);
    if (error != DOS_OK) {
        return error;
    }
    if (path->device || path->parts.empty()) {
        return DOS_ACCESS_DENIED;
    }
    return DOS_OK;
}

int openFolder(uint8_t drive, const std::string& relative) {
    return hostOpenBeneath(dosDrives[drive].rootFd, relative, O_PATH | O_DIRECTORY, 0);
}

// The file `from` in the place of `to`, in one step. A rename onto a file makes the host
// write the new file out at once, lest a crash leave it empty where the old one had data
// (ext4's auto_da_alloc: milliseconds a file); an empty file, such as the one a new copy
// holds its name with, has nothing to lose: the two trade places, and the empty one goes.
int replaceEntry(int fromFolder, const char* from, int toFolder, const char* to,
                 const struct stat& target) {
    if (target.st_size == 0 &&
        syscall(SYS_renameat2, fromFolder, from, toFolder, to, RENAME_EXCHANGE) == 0) {
        unlinkat(fromFolder, from, 0);
        return 0;
    }
    return renameat(fromFolder, from, toFolder, to);
}

} // namespace

DosError dosReplaceFile(const char* from, const char* to) {
    // 1. Both on one drive that can be written; a target that is not there yet is a rename.
    DosPath source;
    DosPath target;
    DosError error = parseWritable(from, &source);
    if (error == DOS_OK) {
        error = parseWritable(to, &target);
    }
    if (error != DOS_OK) {
        return error;
    }
    if (source.drive != target.drive) {
        return DOS_NOT_SAME_DEVICE;
    }
    error = dosCheckDrive(source.drive, true, AREA_DIRECTORY);
    if (error != DOS_OK) {
        return error;
    }
    DosResolved sourceEntry;
    DosResolved targetEntry;
    error = dosResolve(source, &sourceEntry);
    if (error == DOS_OK && sourceEntry.hostName.empty()) {
        error = DOS_FILE_NOT_FOUND;
    }
    if (error == DOS_OK) {
        error = dosResolve(target, &targetEntry);
    }
    if (error != DOS_OK) {
        return error;
    }
    if (targetEntry.hostName.empty()) {
        return dosRename(from, to);
    }

    // 2. Only a plain file that DOS could overwrite is replaced, under its own host name (a
    //    long name stays long), with its permissions.
    int fromFolder = openFolder(source.drive, sourceEntry.folder);
    int toFolder = openFolder(target.drive, targetEntry.folder);
    DosError result = DOS_PATH_NOT_FOUND;
    if (fromFolder >= 0 && toFolder >= 0) {
        struct stat sourceStatus {};
        struct stat targetStatus {};
        bool sourceFile = fstatat(fromFolder, sourceEntry.hostName.c_str(), &sourceStatus,
                                  AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(sourceStatus.st_mode);
        bool targetFile = fstatat(toFolder, targetEntry.hostName.c_str(), &targetStatus,
                                  AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(targetStatus.st_mode) &&
                          !(dosAttributesOf(targetStatus, targetEntry.hostName) & ATTR_READ_ONLY);
        result = DOS_ACCESS_DENIED;
        if (sourceFile && targetFile) {
            fchmodat(fromFolder, sourceEntry.hostName.c_str(), targetStatus.st_mode & 07777, 0);
            result = replaceEntry(fromFolder, sourceEntry.hostName.c_str(), toFolder,
                                  targetEntry.hostName.c_str(), targetStatus) == 0
                         ? DOS_OK
                         : dosErrorOf(errno, DOS_FILE_NOT_FOUND);
        }
    }
    if (fromFolder >= 0) {
        close(fromFolder);
    }
    if (toFolder >= 0) {
        close(toFolder);
    }
    dosFolderCacheChanged();
    return result;
}

bool dosTemporaryName(const char* directory, char* path, size_t size) {
    size_t length = strlen(directory);
    const char* separator =
        length == 0 || directory[length - 1] == '\\' || directory[length - 1] == ':' ? "" : "\\";
    uint8_t attributes = 0;
    for (unsigned number = 0; number < 1000; number++) {
        int written = snprintf(path, size, "%s%sVM%06u.$$$", directory, separator, number);
        if (written < 0 || static_cast<size_t>(written) >= size) {
            return false;
        }
        // A folder that cannot be read gives its first name: creating the file then says why.
        if (dosGetAttributes(path, &attributes) != DOS_OK) {
            return true;
        }
    }
    return false;
}
