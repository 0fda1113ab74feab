// The mouse driver: reset, and polling with the position kept and clamped here.
#include "pc/mouse.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "pc/heap.h"

namespace {

constexpr int16_t START_X = 160; // pointer column at start, in every mode
constexpr int16_t START_Y = 100; // pointer row at start

// Moves one coordinate by `delta`, clamped to 0 .. size - 1; gives the change actually made.
int16_t clampedMove(int16_t& position, int delta, uint16_t size) {
    int moved = position + delta;
    if (moved < 0) {
        delta -= moved;
        moved = 0;
    }
    if (moved >= size) {
        delta -= moved - (size - 1);
        moved = size - 1;
    }
    position = static_cast<int16_t>(moved);
    return static_cast<int16_t>(delta);
}

} // namespace

uint16_t resetMouse() {
    const uint16_t buttons = mouseReset();
    if (buttons != 0 && shell.pointer.dragArea == nullptr) {
        shell.pointer.dragArea = static_cast<DragRect*>(farCalloc(1, sizeof(DragRect)));
    }
    return buttons;
}

MouseState* initPointer() {
    if (resetMouse() == 0) {
        return nullptr;
    }
    if (shell.pointer.pointerRecord == nullptr) {
        shell.pointer.pointerRecord = static_cast<MouseState*>(farCalloc(1, sizeof(MouseState)));
        if (shell.pointer.pointerRecord == nullptr) {
            return nullptr;
        }
    }
    *shell.pointer.pointerRecord = MouseState{START_X, START_Y, 0};
    loadPointerShape("normal.cur");
    return shell.pointer.pointerRecord;
}

MouseMotion* readMouse(MouseState* state) {
    if (state == nullptr) {
        return nullptr;
    }
    int16_t mickeysX = 0;
    int16_t mickeysY = 0;
    mouseMotionCounters(&mickeysX, &mickeysY);
    const uint16_t status = mouseButtonStatus();
    // One mickey is one pixel; the reported motion is what the clamp left of it.
    const int16_t dx = clampedMove(state->x, mickeysX, shell.screen.screenWidth);
    const int16_t dy = clampedMove(state->y, mickeysY, shell.screen.screenHeight);
    state->buttons = static_cast<uint8_t>(status & 0x03); // a middle button is ignored
    if (dx == 0 && dy == 0) {
        return nullptr;
    }
    shell.pointer.mouseMotion = MouseMotion{dx, dy};
    return &shell.pointer.mouseMotion;
}
