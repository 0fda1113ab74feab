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
        return {shell.look.lightFrameColor, shell.look.lightFrameColor, shell.look.darkFrameColor,
                shell.look.darkFrameColor};
    case FS_SUNKEN:
        return {shell.look.darkFrameColor, shell.look.darkFrameColor, shell.look.lightFrameColor,
                shell.look.lightFrameColor};
    case FS_LIGHT:
        return {shell.look.lightFrameColor, shell.look.lightFrameColor, shell.look.lightFrameColor,
                shell.look.lightFrameColor};
    case FS_DESKTOP:
        return {shell.look.desktopColor, shell.look.desktopColor, shell.look.desktopColor,
                shell.look.desktopColor};
    default:
        return {shell.look.darkFrameColor, shell.look.darkFrameColor, shell.look.darkFrameColor,
                shell.look.darkFrameColor};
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
    drawLine(left, top, right, top, colours.top, shell.screen.videoMemory);
    drawLine(left, top, left, bottom, colours.left, shell.screen.videoMemory);
    drawLine(right, top, right, bottom, colours.right, shell.screen.videoMemory);
    drawLine(left, bottom, right, bottom, colours.bottom, shell.screen.videoMemory);
}
