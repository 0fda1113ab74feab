// The seam between the emulated PC and whoever drives it: an SDL2 window or a script.
// The PC calls these at every input poll, so a front end can pump events, feed input and
// present the frame between the shell's drawing operations.
#pragma once

#include <cstdint>

enum PollKind : uint8_t {
    POLL_KEYBOARD,     // key waiting / read key
    POLL_MOUSE_MOTION, // motion counters read
    POLL_MOUSE_BUTTON, // button status read
    POLL_CHILD,        // a program started through EXEC is running
};

struct FrontEnd {
    // Called at every poll. `blocking` is true when the shell waits for a key and nothing is
    // queued: the front end must produce input or end the run.
    void (*poll)(PollKind kind, bool blocking) = nullptr;
    // Called when the shell has switched video modes (the window retitles and rescales).
    void (*modeChanged)(uint8_t mode) = nullptr;
};

void platformSetFrontEnd(const FrontEnd* frontEnd); // null: no front end (unit tests)
const FrontEnd* platformFrontEnd();
