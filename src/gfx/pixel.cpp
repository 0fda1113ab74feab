// Writing and reading one pixel in every layout.
#include "gfx/gfx.h"
#include "platform/video.h"

void putPixel(int16_t, int16_t, uint8_t, FarPtr) {}

uint8_t getPixel(int16_t, int16_t, FarPtr) {
    return 0;
}
