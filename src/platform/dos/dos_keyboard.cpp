// The keyboard as DOS sees it: a queue fed by the host, one push-back place in front of it,
// and Ctrl-Break, which a keyboard call turns into INT 23h.
#include <deque>

#include "dos/dos.h"
#include "dos/dos_internal.h"
#include "pc/frontend.h"
#include "pc/machine.h"

namespace {

constexpr uint8_t CTRL_C = 3;

struct QueuedKey {
    uint8_t code;    // byte the read returns
    bool breakCheck; // Ctrl+C here means Ctrl-Break (not for the scan code of an extended key)
};

std::deque<QueuedKey> keyQueue; // keys from the host, oldest first
int pushedKey = -1;             // the push-back place: a code, or -1 when free
bool breakPending = false;      // Ctrl-Break pressed and not yet seen by a keyboard call
uint32_t keyReads = 0;          // keys read by the shell

// Ctrl-Break, or Ctrl+C at the head of the queue, invokes INT 23h; the call then goes on.
void serviceBreak() {
    for (;;) {
        if (breakPending) {
            breakPending = false;
        } else if (!keyQueue.empty() && keyQueue.front().breakCheck &&
                   keyQueue.front().code == CTRL_C) {
            keyQueue.pop_front();
        } else {
            return;
        }
        if (InterruptVector handler = dosGetVector(INT_BREAK)) {
            CpuRegisters registers{};
            handler(&registers);
        }
    }
}

void poll(bool blocking) {
    const FrontEnd* frontEnd = platformFrontEnd();
    if (frontEnd && frontEnd->poll) {
        frontEnd->poll(POLL_KEYBOARD, blocking);
    }
}

} // namespace

void dosKeyboardReset() {
    keyQueue.clear();
    pushedKey = -1;
    breakPending = false;
    keyReads = 0;
}

bool dosKeyWaiting() {
    if (pushedKey >= 0) {
        return true;
    }
    poll(false);
    serviceBreak();
    return pushedKey >= 0 || !keyQueue.empty();
}

uint8_t dosReadKey() {
    for (;;) {
        if (pushedKey >= 0) {
            uint8_t code = static_cast<uint8_t>(pushedKey);
            pushedKey = -1;
            keyReads++;
            return code;
        }
        serviceBreak();
        if (pushedKey >= 0) {
            continue;
        }
        if (!keyQueue.empty()) {
            uint8_t code = keyQueue.front().code;
            keyQueue.pop_front();
            keyReads++;
            return code;
        }
        // Nothing to read: the front end must produce input or end the run.
        const FrontEnd* frontEnd = platformFrontEnd();
        if (!frontEnd || !frontEnd->poll) {
            return 0;
        }
        frontEnd->poll(POLL_KEYBOARD, true);
    }
}

bool dosPushKey(uint8_t code) {
    if (pushedKey >= 0) {
        return false;
    }
    pushedKey = code;
    return true;
}

void machineKeyPress(uint8_t code) {
    keyQueue.push_back(QueuedKey{code, true});
}

void machineExtendedKeyPress(uint8_t scanCode) {
    keyQueue.push_back(QueuedKey{0, false});
    keyQueue.push_back(QueuedKey{scanCode, false});
}

void machineBreak() {
    breakPending = true;
}

bool machineKeyQueueEmpty() {
    return keyQueue.empty() && !breakPending;
}

uint32_t machineKeyReads() {
    return keyReads;
}
