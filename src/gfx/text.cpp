// Drawing strings and bounded runs of characters.
#include "gfx/gfx.h"

void drawText(int16_t, int16_t, const char*, uint8_t, uint8_t, int16_t, int16_t) {}

TextRunEnd drawTextRun(int16_t x, int16_t, const char* text, uint8_t, uint8_t, int16_t, int16_t) {
    return TextRunEnd{x, text};
}
