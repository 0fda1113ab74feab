// The outline shown while a window is moved or resized, with the pixels it covers saved.
#include "gfx/gfx.h"

void dragFrame(int16_t, int16_t, int16_t, int16_t, uint8_t) {}
