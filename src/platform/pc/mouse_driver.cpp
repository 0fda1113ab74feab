// The DOS mouse driver (INT 33h functions 0, 3 and 0Bh) and the host's side of it.
//
// The driver follows its own position the way the shell follows the pointer: the mickeys of
// each counters read move it one pixel each and it is clamped to the screen at that read. So
// a wanted pointer position always turns into the exact mickeys that bring the shell there.
#include <algorithm>

#include "pc/frontend.h"
#include "pc/mouse.h"

namespace {

constexpr int START_X = 160; // where the driver and the shell's pointer start, in pixels
constexpr int START_Y = 100;

struct MouseDriver {
    bool installed = true;    // a driver answers function 0
    uint16_t buttons = 0;     // host buttons held: bit 0 left, bit 1 right
    int settledX = START_X;   // x at the last counters read, in pixels
    int settledY = START_Y;   // y at the last counters read, in pixels
    int32_t pendingX = 0;     // horizontal mickeys since the last counters read
    int32_t pendingY = 0;     // vertical mickeys since the last counters read
    int limitWidth = 640;     // width of the current mode's screen, in pixels
    int limitHeight = 200;    // height of the current mode's screen, in pixels
    uint32_t motionReads = 0; // function 0Bh calls answered
    uint32_t buttonReads = 0; // function 3 calls answered
};

MouseDriver mouse;

void pollFrontEnd(PollKind kind) {
    const FrontEnd* frontEnd = platformFrontEnd();
    if (frontEnd != nullptr && frontEnd->poll != nullptr) {
        frontEnd->poll(kind, false);
    }
}

int clampTo(int64_t value, int limit) {
    return int(std::clamp<int64_t>(value, 0, int64_t(limit) - 1));
}

int16_t toCounter(int32_t mickeys) {
    return int16_t(std::clamp<int32_t>(mickeys, INT16_MIN, INT16_MAX));
}

} // namespace

uint16_t mouseReset() {
    if (!mouse.installed) {
        return 0;
    }
    mouse.settledX = START_X;
    mouse.settledY = START_Y;
    mouse.pendingX = 0;
    mouse.pendingY = 0;
    return 2;
}

uint16_t mouseButtonStatus() {
    pollFrontEnd(POLL_MOUSE_BUTTON);
    mouse.buttonReads++;
    return mouse.installed ? mouse.buttons : 0;
}

void mouseMotionCounters(int16_t* dx, int16_t* dy) {
    pollFrontEnd(POLL_MOUSE_MOTION);
    mouse.motionReads++;
    if (!mouse.installed) {
        *dx = 0;
        *dy = 0;
        return;
    }
    *dx = toCounter(mouse.pendingX);
    *dy = toCounter(mouse.pendingY);
    mouse.settledX = clampTo(int64_t(mouse.settledX) + *dx, mouse.limitWidth);
    mouse.settledY = clampTo(int64_t(mouse.settledY) + *dy, mouse.limitHeight);
    mouse.pendingX = 0;
    mouse.pendingY = 0;
}

void mouseDriverReset() {
    mouse = MouseDriver{};
}

void mouseDriverInstall(bool present) {
    mouse.installed = present;
}
bool mouseDriverPresent() {
    return mouse.installed;
}

void mouseSetLimits(int width, int height) {
    mouse.limitWidth = std::max(width, 1);
    mouse.limitHeight = std::max(height, 1);
}

void mouseHostMove(int dx, int dy) {
    // Counters saturate at what 16 bits hold, so the position stays what the shell will see.
    mouse.pendingX =
        int32_t(std::clamp<int64_t>(int64_t(mouse.pendingX) + dx, INT16_MIN, INT16_MAX));
    mouse.pendingY =
        int32_t(std::clamp<int64_t>(int64_t(mouse.pendingY) + dy, INT16_MIN, INT16_MAX));
}

void mouseHostMoveTo(int x, int y) {
    int targetX = clampTo(x, mouse.limitWidth);
    int targetY = clampTo(y, mouse.limitHeight);
    mouse.pendingX = targetX - mouse.settledX;
    mouse.pendingY = targetY - mouse.settledY;
}

void mouseHostButtons(uint16_t buttons) {
    mouse.buttons = buttons;
}

void mouseDriverPosition(int* x, int* y) {
    *x = clampTo(int64_t(mouse.settledX) + mouse.pendingX, mouse.limitWidth);
    *y = clampTo(int64_t(mouse.settledY) + mouse.pendingY, mouse.limitHeight);
}

uint32_t mouseMotionReads() {
    return mouse.motionReads;
}
uint32_t mouseButtonReads() {
    return mouse.buttonReads;
}
