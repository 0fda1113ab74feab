#include "scripted_input.h"

#include <stdexcept>

#include "pc/frontend.h"
#include "pc/machine.h"
#include "pc/mouse.h"

namespace {

struct Feeder {
    std::vector<InputStep> steps;              // what is still to come
    size_t next = 0;                           // index of the step to give next
    bool pending = false;                      // the step given last has not been taken yet
    InputStep given{};                         // the step given last
    uint32_t readsAtGive = 0;                  // the driver's read counter when it was given
    uint32_t idlePolls = 0;                    // polls since a step was last given
    std::function<void(PollKind, bool)> probe; // the test's look at every poll
    std::function<void()> whileProgram;        // the test's side while a program runs
    std::vector<uint8_t> modes;                // modes reported by the PC, oldest first
} feeder;

bool takenYet() {
    if (!feeder.pending) {
        return true;
    }
    switch (feeder.given.kind) {
    case InputStep::KEY:
    case InputStep::EXT:
        return machineKeyQueueEmpty();
    case InputStep::MOVE:
    case InputStep::MOVETO:
        return mouseMotionReads() > feeder.readsAtGive;
    case InputStep::WAIT:
        return feeder.idlePolls >= static_cast<uint32_t>(feeder.given.a);
    default:
        return mouseButtonReads() > feeder.readsAtGive;
    }
}

void give(const InputStep& step) {
    feeder.given = step;
    feeder.pending = true;
    switch (step.kind) {
    case InputStep::KEY:
        machineKeyPress(static_cast<uint8_t>(step.a));
        break;
    case InputStep::EXT:
        machineExtendedKeyPress(static_cast<uint8_t>(step.a));
        break;
    case InputStep::MOVE:
        feeder.readsAtGive = mouseMotionReads();
        mouseHostMove(step.a, step.b);
        break;
    case InputStep::MOVETO:
        feeder.readsAtGive = mouseMotionReads();
        mouseHostMoveTo(step.a, step.b);
        break;
    case InputStep::DOWN:
        feeder.readsAtGive = mouseButtonReads();
        mouseHostButtons(1);
        break;
    case InputStep::UP:
        feeder.readsAtGive = mouseButtonReads();
        mouseHostButtons(0);
        break;
    case InputStep::WAIT:
        break;
    }
}

void poll(PollKind kind, bool blocking) {
    if (feeder.probe) {
        feeder.probe(kind, blocking);
    }
    // A program started through EXEC reads its own input; the shell's waits for its end.
    if (kind == POLL_CHILD) {
        if (feeder.whileProgram && machineChildRunning()) {
            feeder.whileProgram();
        }
        return;
    }
    if (takenYet()) {
        feeder.pending = false;
        if (feeder.next < feeder.steps.size()) {
            give(feeder.steps[feeder.next++]);
            feeder.idlePolls = 0;
            return;
        }
        if (blocking) {
            throw std::runtime_error("the shell waits for a key and the test gave no more");
        }
    }
    if (++feeder.idlePolls > SCRIPTED_STALL_POLLS) {
        throw std::runtime_error("the shell kept polling without taking the input it was given");
    }
}

void modeChanged(uint8_t mode) {
    feeder.modes.push_back(mode);
}

const FrontEnd frontEnd{poll, modeChanged};

} // namespace

void scriptedInputReset() {
    feeder = Feeder{};
}

const FrontEnd* scriptedFrontEnd() {
    return &frontEnd;
}

void scriptedInputFeed(const std::vector<InputStep>& steps) {
    feeder.steps.insert(feeder.steps.end(), steps.begin(), steps.end());
}

bool scriptedInputConsumed() {
    return feeder.next == feeder.steps.size() && takenYet();
}

void scriptedInputProbe(std::function<void(PollKind kind, bool blocking)> probe) {
    feeder.probe = std::move(probe);
}

const std::vector<uint8_t>& scriptedModeChanges() {
    return feeder.modes;
}

void scriptedWhileProgram(std::function<void()> action) {
    feeder.whileProgram = std::move(action);
}
