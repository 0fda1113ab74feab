// Drawing strings and bounded runs of characters from the loaded fonts.
#include "gfx/gfx.h"

namespace {

constexpr uint8_t SPACE_ADVANCE = 4; // pixels a space moves in proportional text
constexpr uint8_t MONO_ADVANCE = 9;  // pixels every character moves in monospace text
constexpr uint8_t TAB_ADVANCE = 30;  // pixels a tab moves in either
constexpr int LIMIT_MARGIN = 8;      // a character starts only this far left of the limit

bool reachedLimit(int x, int16_t limitX) {
    return static_cast<uint16_t>(x + LIMIT_MARGIN) >= static_cast<uint16_t>(limitX);
}

} // namespace

void drawText(int16_t x, int16_t y, const char* text, uint8_t colour, uint8_t height,
              int16_t limitX, int16_t mono) {
    if (text == nullptr) {
        return;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    int px = x;
    for (;;) {
        uint8_t ch = *p;
        const auto at = static_cast<int16_t>(px);
        if (ch == ' ') {
            px += mono ? MONO_ADVANCE : SPACE_ADVANCE;
        } else if (ch == '\t') {
            px += TAB_ADVANCE;
        } else if (ch == ACCELERATOR_MARK) {
            // The marked letter comes from the proportional font, underlined in its bottom row
            // as wide as the glyph without its gap.
            ch = *++p;
            const uint8_t advance = drawGlyph(ch, at, y, colour, height, shell.screen.normalFont);
            const auto underline = static_cast<int16_t>(y + height - 1);
            drawLine(at, underline, static_cast<int16_t>(at + advance - 2), underline, colour,
                     shell.screen.videoMemory);
            px += advance;
        } else if (mono) {
            drawGlyph(ch, at, y, colour, height, shell.screen.monoFont);
            px += MONO_ADVANCE;
        } else {
            px += drawGlyph(ch, at, y, colour, height, shell.screen.normalFont);
        }
        // The terminator itself went through the steps above (it has no glyph).
        if (ch == 0 || reachedLimit(px, limitX)) {
            return;
        }
        ++p;
    }
}

TextRunEnd drawTextRun(int16_t x, int16_t y, const char* text, uint8_t colour, uint8_t height,
                       int16_t limitX, int16_t maxCount) {
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    int px = x;
    if (p != nullptr && *p != 0) {
        uint16_t count = 0;
        for (;;) {
            if (*p == ' ') {
                px += SPACE_ADVANCE;
            } else {
                px += drawGlyph(*p, static_cast<int16_t>(px), y, colour, height,
                                shell.screen.normalFont);
            }
            ++p;
            if (*p == 0 || reachedLimit(px, limitX)) {
                break;
            }
            ++count;
            if (maxCount != 0 && count >= static_cast<uint16_t>(maxCount)) {
                break;
            }
        }
    }
    return TextRunEnd{static_cast<int16_t>(px), reinterpret_cast<const char*>(p)};
}
