// Feeding the script to the shell, one step at a time, each once the one before was consumed.
#include <cstdio>

#include "host/dump.h"
#include "host/screenshot.h"
#include "host/script.h"
#include "pc/machine.h"
#include "pc/mouse.h"

namespace {

// What a step waits for before the next one may act.
enum StepWait : uint8_t {
    WAIT_NOTHING, // the next step follows at once
    WAIT_KEYS,    // the shell has read every key given to it
    WAIT_MOTION,  // the driver's motion counters were read
    WAIT_BUTTONS, // the driver's button status was read
    WAIT_POLLS,   // a number of input polls has passed
    WAIT_PASS,    // the shell has come round to its keyboard poll once more
};

// One primitive action; `type` and `click` become several.
struct Step {
    ScriptVerb verb = SV_WAIT; // SV_TYPE and SV_CLICK never occur here
    int line = 0;              // script line, for messages
    int32_t a = 0;             // key, scan code, DX, X, button bits or poll count
    int32_t b = 0;             // DY or Y
    uint64_t microseconds = 0; // sleep
    char drive = 0;            // disk
    std::string text;          // file, folder or child bytes
};

// Non-child polls an input may stay unconsumed before the run is given up as stuck.
constexpr uint32_t STUCK_POLLS = 2000000;
// Polls of any kind that also count as a pass of the shell, for loops that read no keys.
constexpr int32_t POLLS_PER_PASS = 16;
// Keyboard polls with nothing queued, after the last input was consumed, that end the run:
// the first may come in the very pass that takes a mouse input, before the shell reacts.
constexpr uint32_t IDLE_KEY_POLLS_TO_END = 2;
// Other polls in a row, after the script ran out, that end the run too: a loop that reads only
// the mouse (a drag with the button still down) would wait for ever for input none will give.
constexpr uint32_t IDLE_OTHER_POLLS_TO_END = 200000;

struct Runner {
    std::vector<Step> steps;      // the whole script as primitive steps
    size_t next = 0;              // index of the next step to act
    StepWait wait = WAIT_NOTHING; // what the step that acted last waits for
    uint32_t mark = 0;            // driver read counter when that step acted
    int32_t pollsLeft = 0;        // WAIT_POLLS: polls still to pass
    int32_t keyPollsLeft = 0;     // WAIT_PASS: keyboard polls still to come
    int waitLine = 0;             // script line of the step being waited on
    uint32_t waitedPolls = 0;     // polls spent waiting on that step
    uint32_t idleKeyPolls = 0;    // keyboard polls with nothing queued since the script ran out
    uint32_t idleOtherPolls = 0;  // other polls in a row since the script ran out
    uint16_t buttons = 0;         // button bits the script holds down
    std::string stuckReason;      // set with SCRIPT_STUCK
};
Runner runner;

void addStep(const ScriptCommand& command, ScriptVerb verb, int32_t a, int32_t b) {
    Step step;
    step.verb = verb;
    step.line = command.line;
    step.a = a;
    step.b = b;
    step.microseconds = command.microseconds;
    step.drive = command.drive;
    step.text = command.text;
    runner.steps.push_back(step);
}

bool satisfied(PollKind kind, bool blocking) {
    // A shell blocked on a key read cannot take a mouse change: let it pass.
    bool keyBlocked = blocking && kind == POLL_KEYBOARD;
    switch (runner.wait) {
    case WAIT_NOTHING:
        return true;
    case WAIT_KEYS:
        return machineKeyQueueEmpty();
    case WAIT_MOTION:
        return keyBlocked || !mouseDriverPresent() || mouseMotionReads() != runner.mark;
    case WAIT_BUTTONS:
        return keyBlocked || !mouseDriverPresent() || mouseButtonReads() != runner.mark;
    case WAIT_POLLS:
        if (runner.pollsLeft == 0) {
            return true;
        }
        runner.pollsLeft--;
        return false;
    case WAIT_PASS:
        if (kind == POLL_KEYBOARD) {
            return --runner.keyPollsLeft <= 0;
        }
        return --runner.pollsLeft <= 0;
    }
    return true;
}

void reportFailure(const Step& step, const std::string& error) {
    std::fprintf(stderr, "velmora: script line %d: %s\n", step.line, error.c_str());
}

// Carries out one step and sets what it waits for.
void act(const Step& step) {
    runner.wait = WAIT_NOTHING;
    runner.waitLine = step.line;
    runner.waitedPolls = 0;
    std::string error;
    switch (step.verb) {
    case SV_KEY:
        machineKeyPress(static_cast<uint8_t>(step.a));
        runner.wait = WAIT_KEYS;
        break;
    case SV_EXT:
        machineExtendedKeyPress(static_cast<uint8_t>(step.a));
        runner.wait = WAIT_KEYS;
        break;
    case SV_BREAK:
        machineBreak();
        runner.wait = WAIT_KEYS;
        break;
    case SV_MOVE:
        mouseHostMove(step.a, step.b);
        runner.wait = WAIT_MOTION;
        runner.mark = mouseMotionReads();
        break;
    case SV_MOVETO:
        mouseHostMoveTo(step.a, step.b);
        runner.wait = WAIT_MOTION;
        runner.mark = mouseMotionReads();
        break;
    case SV_DOWN:
    case SV_UP:
    case SV_RDOWN:
    case SV_RUP: {
        uint16_t bit = (step.verb == SV_DOWN || step.verb == SV_UP) ? 1 : 2;
        bool press = step.verb == SV_DOWN || step.verb == SV_RDOWN;
        runner.buttons = press ? (runner.buttons | bit) : (runner.buttons & ~bit);
        mouseHostButtons(runner.buttons);
        runner.wait = WAIT_BUTTONS;
        runner.mark = mouseButtonReads();
        break;
    }
    case SV_WAIT:
        runner.wait = WAIT_POLLS;
        runner.pollsLeft = step.a;
        break;
    case SV_SLEEP:
        machineAdvanceClock(step.microseconds);
        runner.wait = WAIT_PASS;
        runner.pollsLeft = POLLS_PER_PASS;
        break;
    case SV_DISK:
        if (!machineSetFloppy(step.drive, step.text)) {
            reportFailure(step, "cannot put " + step.text + " into drive " + step.drive);
        }
        break;
    case SV_SCREENSHOT:
        if (!writeScreenshot(step.text, &error)) {
            reportFailure(step, error);
        }
        break;
    case SV_DUMP:
        if (!writeDump(step.text, DUMP_RUNNING, &error)) {
            reportFailure(step, error);
        }
        break;
    case SV_CHILD:
        machineSendToChild(step.text);
        break;
    case SV_TYPE:
    case SV_CLICK:
        break;
    }
}

} // namespace

void scriptStart(const std::vector<ScriptCommand>& commands) {
    runner = Runner{};
    for (const ScriptCommand& command : commands) {
        switch (command.verb) {
        case SV_TYPE:
            for (char c : command.text) {
                addStep(command, SV_KEY, static_cast<uint8_t>(c), 0);
            }
            break;
        case SV_SLEEP: {
            // Second by second, a pass of the shell after each, so that a loop counting
            // changes of the seconds sees every one of them.
            uint64_t left = command.microseconds;
            do {
                uint64_t now = left < 1000000 ? left : 1000000;
                addStep(command, SV_SLEEP, 0, 0);
                runner.steps.back().microseconds = now;
                left -= now;
            } while (left > 0);
            break;
        }
        case SV_CLICK:
            addStep(command, SV_MOVETO, command.a, command.b);
            addStep(command, SV_DOWN, 0, 0);
            addStep(command, SV_UP, 0, 0);
            break;
        default:
            addStep(command, command.verb, command.a, command.b);
            break;
        }
    }
}

ScriptResult scriptPoll(PollKind kind, bool blocking) {
    // 1. While a program runs, only `child` steps go on, one per poll, each once the program
    //    waits for input with none left: a program that reads nothing leaves the text to the
    //    next one.
    if (kind == POLL_CHILD) {
        if (satisfied(kind, blocking) && runner.next < runner.steps.size() &&
            runner.steps[runner.next].verb == SV_CHILD && machineChildWaitsForInput()) {
            act(runner.steps[runner.next++]);
        }
        return SCRIPT_GO_ON;
    }

    // 2. Carry out steps until one gives input the shell has yet to take.
    while (satisfied(kind, blocking)) {
        if (runner.next >= runner.steps.size()) {
            // 3. Used up: end once the shell asks for a key again with none queued.
            if (kind == POLL_KEYBOARD && machineKeyQueueEmpty()) {
                runner.idleKeyPolls++;
                if (blocking || runner.idleKeyPolls >= IDLE_KEY_POLLS_TO_END) {
                    return SCRIPT_DONE;
                }
            }
            runner.idleOtherPolls = kind == POLL_KEYBOARD ? 0 : runner.idleOtherPolls + 1;
            if (runner.idleOtherPolls >= IDLE_OTHER_POLLS_TO_END) {
                return SCRIPT_DONE;
            }
            return SCRIPT_GO_ON;
        }
        const Step& step = runner.steps[runner.next];
        if (step.verb == SV_CHILD) {
            // No program runs to take it: wait for one, but not for ever.
            runner.wait = WAIT_NOTHING;
            runner.waitLine = step.line;
            if (++runner.waitedPolls > STUCK_POLLS || blocking) {
                runner.stuckReason = "line " + std::to_string(step.line) +
                                     ": no program is running to take the child text";
                return SCRIPT_STUCK;
            }
            return SCRIPT_GO_ON;
        }
        runner.next++;
        act(step);
        // A sleep taken in the middle of a pass (at a mouse poll) is seen by the next pass,
        // not by this pass's keyboard poll: two sleeps must never land in one pass.
        runner.keyPollsLeft = kind == POLL_KEYBOARD ? 1 : 2;
        if (runner.wait == WAIT_POLLS || runner.wait == WAIT_PASS) {
            return SCRIPT_GO_ON; // this poll is not one of those to pass
        }
    }

    // 4. Still waiting for the shell to take the last input.
    if (runner.wait != WAIT_POLLS && runner.wait != WAIT_PASS &&
        ++runner.waitedPolls > STUCK_POLLS) {
        runner.stuckReason =
            "line " + std::to_string(runner.waitLine) + ": the shell did not take this input";
        return SCRIPT_STUCK;
    }
    return SCRIPT_GO_ON;
}

std::string scriptStuckReason() {
    return runner.stuckReason;
}
