// Loading a font file whole into memory.
#include "gfx/gfx.h"

void loadFont(const char*, uint8_t**) {}
