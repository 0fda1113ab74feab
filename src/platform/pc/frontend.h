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

// Where a program with a window of its own (DOSBox) shows it: where the shell's window is,
// which hides while the program runs.
struct ProgramWindow {
    int x = 0; // the shell's window's place on the host's screen, in pixels
    int y = 0;
    int width = 0; // its size, in pixels
    int height = 0;
    bool fullscreen = false; // it covers the screen
    bool sound = false;      // it plays through the host's sound device
    const char* title = "";  // given by the caller: the program's name, for its window's title
};

struct FrontEnd {
    // Called at every poll. `blocking` is true when the shell waits for a key and nothing is
    // queued: the front end must produce input or end the run.
    void (*poll)(PollKind kind, bool blocking) = nullptr;
    // Called when the shell has switched video modes (the window retitles and rescales).
    void (*modeChanged)(uint8_t mode) = nullptr;
    // A program with a window of its own is about to start: where it goes. False when there
    // is no window to give it (it runs unseen and silent). The front end's sound device is
    // free for the program until programWindowEnd.
    bool (*programWindowBegin)(ProgramWindow* place) = nullptr;
    // It runs as host process `pid`: the shell's window hides once the program's is shown.
    void (*programWindowStarted)(int pid) = nullptr;
    // It has ended (or never started): the shell's window back as it was.
    void (*programWindowEnd)() = nullptr;
};

void platformSetFrontEnd(const FrontEnd* frontEnd); // null: no front end (unit tests)
const FrontEnd* platformFrontEnd();
