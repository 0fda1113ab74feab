// Whether the program running in the terminal waits for typed input with none left: a
// process of the terminal's foreground group is in a read (or a wait for input) on it, the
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
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/exec.h"

namespace {

using Clock = std::chrono::steady_clock;

int watchedMaster = -1;        // the running program's terminal, -1 when none
Clock::time_point lastTyped{}; // when text last went to it
constexpr auto TYPED_SETTLES = std::chrono::milliseconds(100); // bytes reach the reader by then

enum CallSeen : uint8_t {
    CALL_RUNNING, // not in a system call, or the file says nothing
    CALL_BLOCKED, // in the call *call with the first argument *first
    CALL_UNKNOWN, // the file cannot be read (ptrace is restricted further than to children)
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

// The system call a process is in and its first argument, from /proc/PID/syscall.
CallSeen blockedCall(long pid, long* call, unsigned long* first) {
    char text[256] = {};
    if (!processLine(pid, "syscall", text, sizeof text)) {
        return CALL_UNKNOWN;
    }
    char* end = nullptr;
    *call = strtol(text, &end, 10);
    if (end == text) {
        return CALL_RUNNING; // "running"
    }
    *first = strtoul(end, nullptr, 16);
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

bool waitsOnCall(long call) {
    switch (call) {
    case SYS_pselect6:
    case SYS_ppoll:
#ifdef SYS_poll
    case SYS_poll:
#endif
#ifdef SYS_select
    case SYS_select:
#endif
        return true;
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
    long call = -1;
    unsigned long first = 0;
    CallSeen seen = blockedCall(pid, &call, &first);
    // Where the call cannot be seen, a sleeping process with nothing queued is taken to be
    // waiting for input.
    if (seen == CALL_UNKNOWN) {
        return state == 'S';
    }
    return seen == CALL_BLOCKED &&
           (((call == SYS_read || call == SYS_readv) && isTerminal(pid, first, device)) ||
            (waitsOnCall(call) && isTerminal(pid, 0, device)));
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
