// What the main loop's steps hand each other within a pass and between passes, and what the
// handlers it calls ask of it. Owner: app.
#pragma once

#include <cstdint>

#include "state/window_event.h"

struct MainLoopMail {
    uint16_t idleSeconds = 0;  // seconds without input, counted while saverTimeout is set
    WindowEvent pendingEvent;  // the event of the current pass
    int16_t pendingKey = 0;    // -1 no key, 0 extended key waiting, else the character
    uint8_t lastSeconds = 0;   // seconds of the time of day read last
    uint16_t redrawsShown = 0; // desktopRedraws when the pointer was last drawn after one
    // 1: the main loop redraws the whole screen after the handlers; any handler may ask.
    uint8_t fullRedrawPending = 1;
};
