// A disk that fills up, for the code of this process: while a DiskLimit lives, files may grow
// to `limit` bytes and no further; a write past that fails (EFBIG), as on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

struct DiskLimit {
    rlimit before{};                // the limit to restore
    void (*handler)(int) = nullptr; // SIGXFSZ's disposition to restore

    explicit DiskLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &before);
        handler = signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        rlimit smaller = before;
        smaller.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &smaller);
    }
    ~DiskLimit() {
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, handler);
    }
    DiskLimit(const DiskLimit&) = delete;
    DiskLimit& operator=(const DiskLimit&) = delete;
};
