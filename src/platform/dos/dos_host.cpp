// Confined host access: every host file of a drive is reached through the drive root's
// directory handle, so that no symbolic link and no ".." leads outside the drive.
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dos_internal.h"

bool hostWithoutOpenat2 = false;

namespace {

// Without openat2: one component at a time, never following a symbolic link.
int openByComponents(int rootFd, const std::string& relative, int flags, mode_t mode) {
    int folder = dup(rootFd);
    size_t start = 0;
    while (folder >= 0) {
        size_t slash = relative.find('/', start);
        if (slash == std::string::npos) {
            int fd = openat(folder, relative.c_str() + start, flags | O_NOFOLLOW, mode);
            int saved = errno;
            close(folder);
            errno = saved;
            return fd;
        }
        std::string component = relative.substr(start, slash - start);
        int next = openat(folder, component.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int saved = errno;
        close(folder);
        errno = saved;
        folder = next;
        start = slash + 1;
    }
    return -1;
}

} // namespace

constexpr int OPENAT2_TRIES = 1000; // bound on the kernel's requests to try again

int hostOpenBeneath(int rootFd, const std::string& relative, int flags, mode_t mode) {
    if (rootFd < 0) {
        errno = EBADF;
        return -1;
    }
    const std::string path = relative.empty() ? std::string(".") : relative;
    flags |= O_CLOEXEC;
    if (!hostWithoutOpenat2) {
        open_how how{};
        how.flags = static_cast<uint64_t>(flags);
        how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        // The kernel refuses a ".." (a link's target) with EAGAIN when a rename or mount
        // anywhere raced with it, and asks for another try: a refusal here would make a link
        // to a folder look like no folder at all.
        long fd = -1;
        for (int attempt = 0; attempt < OPENAT2_TRIES; attempt++) {
            fd = syscall(SYS_openat2, rootFd, path.c_str(), &how, sizeof how);
            if (fd >= 0 || (errno != EAGAIN && errno != EINTR)) {
                break;
            }
        }
        if (fd >= 0 || errno != ENOSYS) {
            return static_cast<int>(fd);
        }
        hostWithoutOpenat2 = true;
    }
    if (relative.empty()) {
        return openat(rootFd, ".", flags, mode);
    }
    return openByComponents(rootFd, path, flags, mode);
}

std::string hostJoin(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

DosError dosErrorOf(int hostErrno, DosError missing) {
    switch (hostErrno) {
    case ENOENT:
        return missing;
    case ENOTDIR:
        return DOS_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return DOS_TOO_MANY_FILES;
    case ENOMEM:
        return DOS_NOT_ENOUGH_MEMORY;
    case EROFS:
        return DOS_WRITE_PROTECTED;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DOS_DISK_FULL;
    default:
        return DOS_ACCESS_DENIED; // EACCES, EPERM, EXDEV (outside the drive), ELOOP, EISDIR, ...
    }
}
