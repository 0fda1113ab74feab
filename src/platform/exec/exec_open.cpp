// EXEC by descriptor: the program and the current directory are opened beneath their drive's
// root once, and the header read, the directory entered and the program run are all that
// descriptor's, never a name looked up again.
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "dos/dos_internal.h"
#include "exec/exec.h"
#include "exec/exec_confine.h"

namespace {

// Opens an existing file or folder named by a DOS path beneath its drive's root, by the DOS
// layer's names and rules. -1 with the DOS error in *error when there is none.
int openBeneath(const char* dosPath, int flags, DosError* error, std::string* hostPath) {
    DosPath path;
    DosResolved resolved;
    *error = dosParsePath(dosPath, &path, false);
    if (*error == DOS_OK && (path.device || !dosDriveHasMedium(path.drive))) {
        *error = path.device ? DOS_ACCESS_DENIED : DOS_PATH_NOT_FOUND;
    }
    if (*error == DOS_OK) {
        *error = dosResolve(path, &resolved);
    }
    if (*error == DOS_OK && !resolved.root && resolved.hostName.empty()) {
        *error = DOS_FILE_NOT_FOUND;
    }
    if (*error != DOS_OK) {
        return -1;
    }
    std::string relative = resolved.root ? std::string() : dosResolvedHost(resolved);
    int fd = hostOpenBeneath(dosDrives[path.drive].rootFd, relative, flags, 0);
    if (fd < 0) {
        *error = dosErrorOf(errno, DOS_FILE_NOT_FOUND);
        return -1;
    }
    const std::string& root = dosDrives[path.drive].hostFolder;
    *hostPath = relative.empty() ? root : root + (root.back() == '/' ? "" : "/") + relative;
    return fd;
}

} // namespace

int execOpenFile(const char* dosPath, int flags) {
    DosError error = DOS_OK;
    std::string hostPath;
    return openBeneath(dosPath, flags, &error, &hostPath);
}

ExecKind execClassify(int fd, const std::string& dosName) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return EXEC_NONE;
    }
    unsigned char head[4] = {};
    ssize_t got = pread(fd, head, sizeof head, 0);
    bool runnable = (info.st_mode & S_IXUSR) != 0;
    if (runnable && got >= 4 &&
        std::memcmp(head,
                    "\x7f"
                    "ELF",
                    4) == 0) {
        return EXEC_HOST;
    }
    if (runnable && got >= 2 && head[0] == '#' && head[1] == '!') {
        return EXEC_HOST;
    }
    if (got >= 2 && ((head[0] == 'M' && head[1] == 'Z') || (head[0] == 'Z' && head[1] == 'M'))) {
        return EXEC_DOS;
    }
    size_t dot = dosName.rfind('.');
    size_t slash = dosName.find_last_of("\\/:");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string extension = dosName.substr(dot);
        for (char& c : extension) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
        if (extension == ".COM") {
            return EXEC_DOS;
        }
    }
    return EXEC_NONE;
}

DosError execOpenProgram(const char* dosPath, ExecProgram* program) {
    *program = ExecProgram{};
    DosError error = DOS_FILE_NOT_FOUND;
    // Non-blocking: a FIFO put in the program's place must not hold the shell at the open.
    program->fd = openBeneath(dosPath ? dosPath : "", O_RDONLY | O_NONBLOCK | O_NOCTTY, &error,
                              &program->hostPath);
    if (program->fd < 0) {
        return error;
    }
    struct stat info {};
    if (fstat(program->fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        execCloseProgram(program);
        return DOS_ACCESS_DENIED;
    }
    program->kind = execClassify(program->fd, dosPath);
    if (program->kind == EXEC_NONE) {
        execCloseProgram(program);
        return DOS_BAD_FORMAT;
    }
    program->directoryFd =
        openBeneath(".", O_RDONLY | O_DIRECTORY, &error, &program->hostDirectory);
    if (program->directoryFd < 0) {
        execCloseProgram(program);
        return error;
    }
    return DOS_OK;
}

void execCloseProgram(ExecProgram* program) {
    if (program->fd >= 0) {
        close(program->fd);
    }
    if (program->directoryFd >= 0) {
        close(program->directoryFd);
    }
    program->fd = -1;
    program->directoryFd = -1;
}

void execRunProgram(int programFd, int directoryFd, const ExecConfinement& confinement, char** argv,
                    char** envp, bool* entered) {
    *entered = fchdir(directoryFd) == 0;
    if (!*entered || !execConfineChild(confinement)) {
        return;
    }
    // A "#!" script is read by its interpreter through /dev/fd/N: that descriptor must stay
    // open across the exec. An ELF program is loaded by the kernel and needs none.
    char head[2] = {};
    if (pread(programFd, head, sizeof head, 0) == 2 && head[0] == '#' && head[1] == '!') {
        fcntl(programFd, F_SETFD, 0);
    }
    syscall(SYS_execveat, programFd, "", argv, envp, AT_EMPTY_PATH);
}
