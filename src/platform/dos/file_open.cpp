// Opening streams on DOS paths: mode letters, devices, confined host files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/dos_internal.h"
#include "dos/file_stream.h"

namespace {

struct OpenMode {
    char kind = 0;       // 'r', 'w' or 'a'
    bool update = false; // '+': both directions
    bool text = true;    // no 'b'
};

bool parseMode(const char* mode, OpenMode* result) {
    if (!mode || !strchr("rwa", mode[0]) || mode[0] == 0) {
        return false;
    }
    result->kind = mode[0];
    for (const char* p = mode + 1; *p; p++) {
        if (*p == '+') {
            result->update = true;
        } else if (*p == 'b') {
            result->text = false;
        } else if (*p != 't') {
            return false;
        }
    }
    return true;
}

// No stream, and why in *why when the caller asked.
File* fail(DosError* why, DosError error) {
    if (why != nullptr) {
        *why = error;
    }
    return nullptr;
}

File* newFile(const OpenMode& mode, int fd, uint8_t device) {
    File* file = new File{};
    registerOpenFile(file);
    file->fd = fd;
    file->device = device;
    file->text = mode.text;
    file->canRead = mode.kind == 'r' || mode.update;
    file->canWrite = mode.kind != 'r' || mode.update;
    return file;
}

int hostFlags(const OpenMode& mode) {
    int access = mode.update ? O_RDWR : (mode.kind == 'r' ? O_RDONLY : O_WRONLY);
    if (mode.kind == 'a') {
        access |= O_APPEND;
    }
    return access | O_NONBLOCK | O_NOCTTY;
}

} // namespace

File* fileFromDescriptor(int fd, const char* modeText) {
    OpenMode mode;
    if (fd < 0 || !parseMode(modeText, &mode)) {
        return nullptr;
    }
    return newFile(mode, fd, DEVICE_NONE);
}

File* fileOpen(const char* dosPath, const char* modeText, DosError* why) {
    if (why != nullptr) {
        *why = DOS_OK;
    }
    OpenMode mode;
    if (!parseMode(modeText, &mode)) {
        return fail(why, DOS_ACCESS_DENIED);
    }
    bool writing = mode.kind != 'r' || mode.update;

    // 1. The path, and the devices, before anything reaches the host.
    DosPath path;
    DosError error = dosParsePath(dosPath, &path, false);
    if (error != DOS_OK) {
        return fail(why, error);
    }
    if (path.device) {
        std::string base = path.parts.back().substr(0, path.parts.back().find('.'));
        if (base == "NUL") {
            return newFile(mode, -1, DEVICE_NUL);
        }
        if (base == "CON") {
            return newFile(mode, -1, DEVICE_CON);
        }
        return fail(why, DOS_ACCESS_DENIED);
    }
    if (path.parts.empty()) {
        return fail(why, DOS_ACCESS_DENIED);
    }

    // 2. The drive must be there, and writable when the stream writes.
    // Updating an existing file writes its data; creating one writes the directory.
    uint8_t area = writing && mode.kind == 'r' ? AREA_FILES : AREA_DIRECTORY;
    error = dosCheckDrive(path.drive, writing, area);
    if (error != DOS_OK) {
        return fail(why, error);
    }

    // 3. The host file, through the drive root: an existing one under its host name, a new
    // one under the name DOS gave (in UTF-8).
    DosResolved resolved;
    error = dosResolve(path, &resolved);
    if (error != DOS_OK) {
        return fail(why, error);
    }
    bool exists = !resolved.hostName.empty();
    if (!exists && mode.kind == 'r') {
        return fail(why, DOS_FILE_NOT_FOUND);
    }
    std::string relative =
        hostJoin(resolved.folder, exists ? resolved.hostName : dosHostNameFor(path.parts.back()));
    int flags = hostFlags(mode) | (exists ? 0 : O_CREAT | O_EXCL);
    int fd = hostOpenBeneath(dosDrives[path.drive].rootFd, relative, flags, 0666);
    if (!exists) {
        dosFolderCacheChanged();
    }
    if (fd < 0) {
        return fail(why, dosErrorOf(errno, exists ? DOS_FILE_NOT_FOUND : DOS_PATH_NOT_FOUND));
    }

    // 4. Only plain files, and no writing to a read-only one; truncation comes last, once
    // the handle is known to be right, and only for a file with bytes in it: a truncated file
    // is written out at its close (ext4's auto_da_alloc), an empty one has nothing to lose.
    struct stat status {};
    error = DOS_OK;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = DOS_ACCESS_DENIED;
    } else if (writing && exists && (dosAttributesOf(status, resolved.hostName) & ATTR_READ_ONLY)) {
        error = DOS_ACCESS_DENIED;
    } else if (mode.kind == 'w' && status.st_size > 0 && ftruncate(fd, 0) != 0) {
        error = DOS_ACCESS_DENIED;
    }
    if (error != DOS_OK) {
        close(fd);
        return fail(why, error);
    }
    // O_NONBLOCK kept a FIFO from holding up the open; a plain file reads and writes the same
    // with it.
    File* file = newFile(mode, fd, DEVICE_NONE);
    if (mode.kind == 'a' && !mode.update) {
        file->bufferStart = static_cast<long>(lseek(fd, 0, SEEK_END));
    }
    if (mode.kind == 'r' && !mode.update) {
        file->openedSize = static_cast<long>(status.st_size);
    }
    return file;
}

long fileOpenedSize(File* file) {
    return file->openedSize;
}
