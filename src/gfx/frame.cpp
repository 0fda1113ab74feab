// One-pixel frames in the five colour styles.
#include "gfx/gfx.h"
#include "gfx/look.h"

namespace {

// Colours of the four sides of a frame.
struct FrameColours {
    uint8_t top;    // colour of the top side
    uint8_t left;   // colour of the left side
    uint8_t right;  // colour of the right side
    uint8_t bottom; // colour of the bottom side
};

FrameColours frameColours(uint8_t style) {
    switch (style) {
    case FS_RAISED:
        return {LightFrameColor, LightFrameColor, DarkFrameColor, DarkFrameColor};
    case FS_SUNKEN:
        return {DarkFrameColor, DarkFrameColor, LightFrameColor, LightFrameColor};
    case FS_LIGHT:
        return {LightFrameColor, LightFrameColor, LightFrameColor, LightFrameColor};
    case FS_DESKTOP:
        return {DesktopColor, DesktopColor, DesktopColor, DesktopColor};
    default:
        return {DarkFrameColor, DarkFrameColor, DarkFrameColor, DarkFrameColor};
    }
}

} // namespace

void drawFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style) {
    const FrameColours colours = frameColours(style);
    const auto left = static_cast<int16_t>(x - 1);
    const auto top = static_cast<int16_t>(y - 1);
    const auto right = static_cast<int16_t>(x + w);
    const auto bottom = static_cast<int16_t>(y + h);
    // Later sides win at the corners: top-left takes the left colour, the others right/bottom.
    drawLine(left, top, right, top, colours.top, VideoMemory);
    drawLine(left, top, left, bottom, colours.left, VideoMemory);
    drawLine(right, top, right, bottom, colours.right, VideoMemory);
    drawLine(left, bottom, right, bottom, colours.bottom, VideoMemory);
}
