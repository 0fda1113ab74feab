// Whether the program running in the terminal waits for typed input with none left: a
// process of the terminal's foreground group is in a read (or a poll naming it) on it, the
// terminal holds no unread input, and nothing was typed a moment ago that may still be on its
// way through the terminal. Scripts type their `child` text only then, so each program of a
// chain gets its own answers.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include "exec/exec.h"

namespace {

using Clock = std::chrono::steady_clock;

int watchedMaster = -1;        // the running program's terminal, -1 when none
Clock::time_point lastTyped{}; // when text last went to it
constexpr auto TYPED_SETTLES = std::chrono::milliseconds(100); // bytes reach the reader by then

enum CallSeen : uint8_t {
    CALL_RUNNING, // not in a system call, or the file says nothing
    CALL_BLOCKED, // in a system call, its number and arguments known
    CALL_UNKNOWN, // the file cannot be read (ptrace is restricted further than to children)
};

struct BlockedCall {
    long number = -1;
    unsigned long arguments[6] = {};
};

// The first line of /proc/PID/`name`; false when it cannot be read.
bool processLine(long pid, const char* name, char* text, int size) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%ld/%s", pid, name);
    FILE* file = fopen(path, "re");
    if (!file) {
        return false;
    }
    bool read = fgets(text, size, file) != nullptr;
    fclose(file);
    return read;
}

// The system call a process is in and its arguments, from /proc/PID/syscall.
CallSeen blockedCall(long pid, BlockedCall* call) {
    char text[256] = {};
    if (!processLine(pid, "syscall", text, sizeof text)) {
        return CALL_UNKNOWN;
    }
    char* end = nullptr;
    call->number = strtol(text, &end, 10);
    if (end == text) {
        return CALL_RUNNING; // "running"
    }
    for (unsigned long& argument : call->arguments) {
        argument = strtoul(end, &end, 16);
    }
    return CALL_BLOCKED;
}

// Whether descriptor `fd` of process `pid` is the terminal device `device`: compared by
// device number, which holds whatever name the process's own mounts give the terminal.
bool isTerminal(long pid, unsigned long fd, dev_t device) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%ld/fd/%lu", pid, fd);
    struct stat status {};
    return stat(path, &status) == 0 && S_ISCHR(status.st_mode) && status.st_rdev == device;
}

// Copies `size` bytes at `address` in process `pid`; false when its memory cannot be read.
bool readMemory(long pid, unsigned long address, void* to, size_t size) {
    iovec local{to, size};
    iovec remote{reinterpret_cast<void*>(address), size}; // NOLINT(performance-no-int-to-ptr)
    return process_vm_readv(static_cast<pid_t>(pid), &local, 1, &remote, 1, 0) ==
           static_cast<ssize_t>(size);
}

constexpr unsigned long MOST_POLLED = 64; // a reader of the terminal polls a few descriptors

// Whether a poll of `count` descriptors at `address` waits for input on the terminal. A
// monitor such as bubblewrap's polls its own descriptors with the terminal as its input: only
// a poll that names the terminal counts.
bool pollsTerminal(long pid, unsigned long address, unsigned long count, dev_t device) {
    pollfd polled[MOST_POLLED];
    count = count < MOST_POLLED ? count : MOST_POLLED;
    if (count == 0) {
        return false;
    }
    if (!readMemory(pid, address, polled, count * sizeof(pollfd))) {
        return isTerminal(pid, 0, device); // its memory is closed to us: judged by its input
    }
    for (unsigned long index = 0; index < count; ++index) {
        if (polled[index].fd >= 0 && (polled[index].events & POLLIN) != 0 &&
            isTerminal(pid, static_cast<unsigned long>(polled[index].fd), device)) {
            return true;
        }
    }
    return false;
}

// The same for a select of descriptors below `count` whose read set is at `address`.
bool selectsTerminal(long pid, unsigned long count, unsigned long address, dev_t device) {
    fd_set readable;
    FD_ZERO(&readable);
    count = count < FD_SETSIZE ? count : FD_SETSIZE;
    if (address == 0 || count == 0) {
        return false;
    }
    if (!readMemory(pid, address, &readable, (count + 7) / 8)) {
        return isTerminal(pid, 0, device);
    }
    for (unsigned long fd = 0; fd < count; ++fd) {
        if (FD_ISSET(static_cast<int>(fd), &readable) && isTerminal(pid, fd, device)) {
            return true;
        }
    }
    return false;
}

// Whether the blocked call `call` of process `pid` waits for input on the terminal.
bool callReadsTerminal(long pid, const BlockedCall& call, dev_t device) {
    const unsigned long* argument = call.arguments;
    switch (call.number) {
    case SYS_read:
    case SYS_readv:
        return isTerminal(pid, argument[0], device);
    case SYS_ppoll:
#ifdef SYS_poll
    case SYS_poll:
#endif
        return pollsTerminal(pid, argument[0], argument[1], device);
    case SYS_pselect6:
#ifdef SYS_select
    case SYS_select:
#endif
        return selectsTerminal(pid, argument[0], argument[1], device);
    default:
        return false;
    }
}

// The process group of process `pid` (field 5 of /proc/PID/stat) and its state (field 3);
// false when unknown.
bool groupOf(long pid, long* group, char* state) {
    char text[512] = {};
    if (!processLine(pid, "stat", text, sizeof text)) {
        return false;
    }
    // The name in parentheses may hold blanks: the fields go on after its last ')'.
    const char* close = strrchr(text, ')');
    long parent = 0;
    return close && sscanf(close + 1, " %c %ld %ld", state, &parent, group) == 3;
}

// Whether process `pid`, of the foreground group `group`, waits for input on the terminal.
bool readsTerminal(long pid, long group, dev_t device) {
    long processGroup = -1;
    char state = 0;
    if (!groupOf(pid, &processGroup, &state) || processGroup != group) {
        return false;
    }
    BlockedCall call;
    CallSeen seen = blockedCall(pid, &call);
    // Where the call cannot be seen, a sleeping process with nothing queued is taken to be
    // waiting for input.
    if (seen == CALL_UNKNOWN) {
        return state == 'S';
    }
    return seen == CALL_BLOCKED && callReadsTerminal(pid, call, device);
}

} // namespace

void execWatchTerminal(int master) {
    watchedMaster = master;
    lastTyped = Clock::now();
}

void execNoteTyped() {
    lastTyped = Clock::now();
}

bool execTerminalWaitsForInput() {
    if (watchedMaster < 0) {
        return true; // no terminal (DOSBox): the text goes as it comes
    }
    if (Clock::now() - lastTyped < TYPED_SETTLES) {
        return false;
    }
    const char* name = ptsname(watchedMaster);
    pid_t group = tcgetpgrp(watchedMaster);
    if (!name || group <= 0) {
        return false;
    }
    // Input typed but not read yet.
    int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        return false;
    }
    int queued = 0;
    struct stat terminal {};
    bool empty =
        ioctl(slave, FIONREAD, &queued) == 0 && queued == 0 && fstat(slave, &terminal) == 0;
    close(slave);
    if (!empty) {
        return false;
    }
    const dev_t device = terminal.st_rdev;
    // The group's leader (most often the program itself) first; then every other process.
    if (readsTerminal(group, group, device)) {
        return true;
    }
    DIR* processes = opendir("/proc");
    if (!processes) {
        return false;
    }
    bool waiting = false;
    while (dirent* entry = readdir(processes)) {
        char* end = nullptr;
        long pid = strtol(entry->d_name, &end, 10);
        if (*end == '\0' && pid > 0 && pid != group && readsTerminal(pid, group, device)) {
            waiting = true;
            break;
        }
    }
    closedir(processes);
    return waiting;
}
