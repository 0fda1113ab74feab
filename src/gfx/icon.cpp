// Loading and drawing icons.
#include "gfx/gfx.h"

int16_t loadIconFile(IconBitmap** destination, const char*) {
    *destination = nullptr;
    return 0;
}

void drawIcon(int16_t, int16_t, const IconBitmap*, const char*, uint8_t) {}
