// Loaded into velmora by the exit benchmark: a host without inotify, the yardstick of a run
// whose folders are watched.
#include <errno.h>

int inotify_init1(int flags) {
    (void)flags;
    errno = ENOSYS;
    return -1;
}
