// One-pixel frames in the five colour styles.
#include "gfx/gfx.h"

void drawFrame(int16_t, int16_t, int16_t, int16_t, uint8_t) {}
