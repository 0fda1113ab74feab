// One scripted front end for the unit tests: keys and mouse steps given to the emulated PC one
// at a time, each once the one before was taken, a look at the shell at every poll, the modes
// the PC switched to, and the test's side of the conversation with a program started through
// EXEC.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pc/frontend.h"

// One piece of input, given to the emulated PC once the one before was consumed.
struct InputStep {
    enum Kind : uint8_t {
        KEY,    // character code a
        EXT,    // extended key: 0, then scan code a
        MOVE,   // mouse motion (a, b) in mickeys
        MOVETO, // mouse motion that brings the pointer to (a, b)
        DOWN,   // left button pressed
        UP,     // left button released
        WAIT,   // a polls without new input
    };
    Kind kind; // what to give
    int a;     // code, or x
    int b;     // y
};

inline InputStep key(int code) {
    return {InputStep::KEY, code, 0};
}
inline InputStep ext(int scanCode) {
    return {InputStep::EXT, scanCode, 0};
}
inline InputStep moveBy(int dx, int dy) {
    return {InputStep::MOVE, dx, dy};
}
inline InputStep moveTo(int x, int y) {
    return {InputStep::MOVETO, x, y};
}
inline InputStep down() {
    return {InputStep::DOWN, 0, 0};
}
inline InputStep up() {
    return {InputStep::UP, 0, 0};
}
inline InputStep waitPolls(int polls) {
    return {InputStep::WAIT, polls, 0};
}

// Polls allowed without any input being taken before a test counts as stuck: generous, so a
// slow machine or a sanitizer never trips it, and a real hang still ends the test.
constexpr uint32_t SCRIPTED_STALL_POLLS = 1000000;

// No steps, no probe, no modes seen, nothing for programs; the front end the fixtures install.
void scriptedInputReset();
const FrontEnd* scriptedFrontEnd();
// Queues input; it reaches the PC step by step while the shell polls. The shell waiting for
// a key with nothing left to give, or polling on without taking what it was given, throws.
void scriptedInputFeed(const std::vector<InputStep>& steps);
bool scriptedInputConsumed(); // every fed step was given and taken
// Called at every poll of the PC's input, before any step is given, with what the poll is for
// and whether the PC waits on it: to look at the shell inside a modal loop, or at the polls.
void scriptedInputProbe(std::function<void(PollKind kind, bool blocking)> probe);
// The modes the PC reported switching to since the reset, oldest first.
const std::vector<uint8_t>& scriptedModeChanges();
// Called at every poll while a program started through EXEC runs (it reads its own input).
void scriptedWhileProgram(std::function<void()> action);
