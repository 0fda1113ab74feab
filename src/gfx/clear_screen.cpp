// Filling the whole screen with one colour.
#include "gfx/gfx.h"
#include "platform/video.h"

void clearScreen(uint8_t) {}
