// A host program the shell runs in its terminal (COMMAND.COM) hands the genuine DOS programs it
// starts to the shell, which owns the window: they then show in it, take its keys and play
// through its sound device as the programs the shell starts itself. The channel is a socket
// pair made for that one child, never a name in the file system
// another process could reach. The shell trusts nothing in a request: the program and the
// folder are DOS paths, resolved beneath their drives by its own DOS layer.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "dos/dos.h"
#include "exec/exec.h"
#include "pc/machine.h"

namespace {

constexpr char REQUEST_TAG[] = "DOSPROG1"; // first field of a request, for its version
constexpr size_t MOST_REQUEST = 1024;      // far beyond a DOS path, a folder and a tail
constexpr size_t MOST_PATH = 127;          // a DOS path's length, with its drive

// What the shell answers.
struct ShellReply {
    uint16_t result;     // DOS_OK once it ran, else the DOS error
    uint16_t returnCode; // what dosReturnCode reported after it
};

// The request's fields: tag, program, tail, folder, each ended by a zero byte.
std::vector<std::string> fieldsOf(const char* bytes, size_t length) {
    std::vector<std::string> fields;
    size_t at = 0;
    while (at < length) {
        const void* end = std::memchr(bytes + at, 0, length - at);
        if (end == nullptr) {
            return {}; // a field without its end: not a request of ours
        }
        size_t stop = static_cast<size_t>(static_cast<const char*>(end) - bytes);
        fields.emplace_back(bytes + at, stop - at);
        at = stop + 1;
    }
    return fields;
}

// The channel's descriptor as the environment names it, when it is one; else -1.
int channelOf() {
    const char* text = getenv(EXEC_SHELL_CHANNEL_NAME);
    if (text == nullptr || *text < '0' || *text > '9') {
        return -1;
    }
    char* end = nullptr;
    long fd = std::strtol(text, &end, 10);
    int type = 0;
    socklen_t size = sizeof type;
    bool channel = *end == '\0' && fd > 2 && fd < 65536 &&
                   getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &size) == 0 &&
                   type == SOCK_SEQPACKET;
    return channel ? static_cast<int>(fd) : -1;
}

// Runs the program as DOS EXEC would from `folder` ("C:\DIR"), the shell's own drive and
// directory kept.
ShellReply runRequest(const std::string& program, const std::string& tail,
                      const std::string& folder) {
    ShellReply reply{DOS_FILE_NOT_FOUND, 0};
    if (program.size() > MOST_PATH || folder.size() > MOST_PATH || folder.size() < 3 ||
        folder[1] != ':' || tail.size() > 126) {
        return reply;
    }
    // 1. The requester's drive and directory, for the program's start and its relative name.
    const uint8_t savedDrive = dosGetDrive();
    char savedDirectory[64] = {};
    bool saved = dosGetCurrentDirectory(0, savedDirectory) == DOS_OK;
    const char letter =
        folder[0] >= 'a' && folder[0] <= 'z' ? static_cast<char>(folder[0] - 32) : folder[0];
    const uint8_t drive = static_cast<uint8_t>(letter - 'A');
    dosSetDrive(drive);
    if (dosGetDrive() != drive || dosChangeDirectory(folder.c_str()) != DOS_OK) {
        reply.result = DOS_PATH_NOT_FOUND;
    } else {
        // 2. Only a DOS program: a host program the requester runs itself, in its terminal.
        ExecProgram opened;
        reply.result = execOpenProgram(program.c_str(), &opened);
        if (reply.result == DOS_OK && opened.kind != EXEC_DOS) {
            reply.result = DOS_BAD_FORMAT;
        }
        if (reply.result == DOS_OK) {
            ExecLaunch launch = execLaunchOf(opened, program, tail);
            reply.result = execInDosBox(launch);
            reply.returnCode = dosReturnCode();
            execSetChildRunning(true); // the requester still runs
        }
        execCloseProgram(&opened);
    }
    // 3. The shell's own drive and directory back.
    dosSetDrive(savedDrive);
    if (saved) {
        std::string back =
            std::string(1, static_cast<char>('A' + savedDrive)) + ":\\" + savedDirectory;
        (void)dosChangeDirectory(back.c_str()); // it was current a moment ago
    }
    return reply;
}

} // namespace

bool execOpenShellChannel(ExecShellChannel* channel) {
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
        return false;
    }
    // The child's end blocks: the requester waits for its answer.
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) & ~O_NONBLOCK);
    channel->shellEnd = ends[0];
    channel->childEnd = ends[1];
    return true;
}

void execCloseShellChannel(ExecShellChannel* channel) {
    for (int* fd : {&channel->shellEnd, &channel->childEnd}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

void execGiveShellChannel(int childEnd) {
    if (childEnd >= 0) {
        fcntl(childEnd, F_SETFD, 0);
    }
}

bool execServeShellChannel(int shellEnd) {
    char bytes[MOST_REQUEST];
    ssize_t got = recv(shellEnd, bytes, sizeof bytes, MSG_DONTWAIT | MSG_TRUNC);
    if (got <= 0) {
        return false; // nothing asked, or the child has gone
    }
    ShellReply reply{DOS_FILE_NOT_FOUND, 0};
    std::vector<std::string> fields = static_cast<size_t>(got) <= sizeof bytes
                                          ? fieldsOf(bytes, static_cast<size_t>(got))
                                          : std::vector<std::string>{};
    if (fields.size() == 4 && fields[0] == REQUEST_TAG) {
        reply = runRequest(fields[1], fields[2], fields[3]);
    }
    ssize_t sent;
    do {
        sent = send(shellEnd, &reply, sizeof reply, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return reply.result == DOS_OK;
}

bool execAskShell(const std::string& dosProgram, const std::string& tailText,
                  const std::string& folder, uint16_t* result, uint16_t* returnCode) {
    const int fd = channelOf();
    if (fd < 0) {
        return false;
    }
    std::string request =
        std::string(REQUEST_TAG) + '\0' + dosProgram + '\0' + tailText + '\0' + folder + '\0';
    if (request.size() > MOST_REQUEST) {
        *result = DOS_FILE_NOT_FOUND;
        *returnCode = 0;
        return true;
    }
    ssize_t sent;
    do {
        sent = send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(request.size())) {
        return false;
    }
    // Asked: whatever happens now, the program is not started a second time.
    ShellReply reply{DOS_BAD_FORMAT, 0};
    ssize_t got;
    do {
        got = recv(fd, &reply, sizeof reply, 0);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof reply)) {
        reply = ShellReply{DOS_BAD_FORMAT, 0};
    }
    *result = reply.result;
    *returnCode = reply.returnCode;
    return true;
}
