// Straight lines through putPixel.
#include "gfx/gfx.h"

void drawLine(int16_t, int16_t, int16_t, int16_t, uint8_t, FarPtr) {}
