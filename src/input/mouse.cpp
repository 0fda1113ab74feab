// The mouse driver: reset, and polling with clamping to the screen.
#include "input/input.h"

uint16_t resetMouse() {
    return 0;
}

MouseState* initPointer() {
    return nullptr;
}

MouseMotion* readMouse(MouseState*) {
    return nullptr;
}
