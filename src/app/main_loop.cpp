// The polling main loop: idle time, mouse, keyboard, window handlers and the event code.
#include "app/main_loop.h"

uint16_t idleSeconds = 0;
uint8_t fullRedrawPending = 1;
MouseState* loopMouse = nullptr;
int16_t pendingEvent = 0;
int16_t pendingKey = 0;
uint8_t lastSeconds = 0;

void resetMainLoop() {
    idleSeconds = 0;
    fullRedrawPending = 1;
    loopMouse = nullptr;
    pendingEvent = 0;
    pendingKey = 0;
    lastSeconds = 0;
}

void runMainLoop() {}
void tileWindows() {}
void cascadeWindows() {}
void runScreenSaver(MouseState*) {
    idleSeconds = 0;
}
