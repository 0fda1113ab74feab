// The frame as RGBA for the front ends: the memory of the current mode through its palette.
#include "platform/vga_adapter.h"
#include "platform/video.h"

namespace {

inline void putRgb(uint8_t* pixel, uint32_t rgb) {
    pixel[0] = uint8_t(rgb >> 16);
    pixel[1] = uint8_t(rgb >> 8);
    pixel[2] = uint8_t(rgb);
    pixel[3] = 255;
}

inline uint8_t plane0(uint32_t offset) {
    return uint8_t(vgaAdapter.vram[offset & 0xFFFF]);
}

// One bit per pixel, bit 7 leftmost, black and white; rowOffset gives each row's first byte.
template <typename RowOffset> void renderMono(uint8_t* rgba, RowOffset rowOffset) {
    for (int y = 0; y < vgaAdapter.height; y++) {
        uint32_t row = rowOffset(y);
        for (int x = 0; x < vgaAdapter.width; x++) {
            bool set = plane0(row + uint32_t(x >> 3)) & (0x80 >> (x & 7));
            putRgb(rgba, set ? 0xFFFFFF : 0x000000);
            rgba += 4;
        }
    }
}

void renderPlanar(uint8_t* rgba) {
    for (int y = 0; y < vgaAdapter.height; y++) {
        for (int x = 0; x < vgaAdapter.width; x++) {
            uint32_t planes = vgaAdapter.vram[uint32_t(y) * 80 + uint32_t(x >> 3)];
            unsigned bit = 7 - (x & 7);
            unsigned value = ((planes >> bit) & 1) | ((planes >> (8 + bit)) & 1) << 1 |
                             ((planes >> (16 + bit)) & 1) << 2 | ((planes >> (24 + bit)) & 1) << 3;
            putRgb(rgba, EGA_PALETTE[value]);
            rgba += 4;
        }
    }
}

void renderLinear256(uint8_t* rgba) {
    uint32_t dac[256];
    for (int i = 0; i < 256; i++) {
        dac[i] = vgaDefaultDacColor(uint8_t(i));
    }
    for (uint32_t i = 0; i < 320u * 200u; i++) {
        putRgb(rgba + 4 * i, dac[plane0(i)]);
    }
}

// 80 x 25 cells of 8 x 16 pixels: attribute low nibble foreground, high nibble background
// (bit 7 as background intensity, no blinking). The cursor is an underline in the
// foreground colour on the cell's scan lines 13 and 14.
void renderText(uint8_t* rgba) {
    const VgaText& text = vgaAdapter.text;
    for (int row = 0; row < TEXT_ROWS; row++) {
        for (int column = 0; column < TEXT_COLUMNS; column++) {
            uint32_t cell = uint32_t(row * TEXT_COLUMNS + column) * 2;
            uint8_t character = plane0(cell);
            uint8_t attribute = plane0(cell + 1);
            uint32_t fg = EGA_PALETTE[attribute & 0x0F];
            uint32_t bg = EGA_PALETTE[attribute >> 4];
            bool cursorHere = row == text.cursorRow && column == text.cursorColumn;
            for (int line = 0; line < 16; line++) {
                uint8_t bits = text.hasFont ? text.glyphs[character * 16 + line] : 0;
                if (cursorHere && (line == 13 || line == 14)) {
                    bits = 0xFF;
                }
                uint8_t* pixel = rgba + (size_t(row * 16 + line) * 640 + size_t(column) * 8) * 4;
                for (int x = 0; x < 8; x++) {
                    putRgb(pixel + 4 * x, (bits & (0x80 >> x)) ? fg : bg);
                }
            }
        }
    }
}

} // namespace

void adapterRenderRgba(uint8_t* rgba) {
    switch (vgaAdapter.mode) {
    case 0x03:
        renderText(rgba);
        return;
    case 0x06:
        renderMono(rgba, [](int y) { return uint32_t(y & 1) * 0x2000 + uint32_t(y >> 1) * 80; });
        return;
    case 0x0F:
    case 0x11:
        renderMono(rgba, [](int y) { return uint32_t(y) * 80; });
        return;
    case 0x10:
    case 0x12:
        renderPlanar(rgba);
        return;
    case 0x13:
        renderLinear256(rgba);
        return;
    default:
        for (int i = 0; i < vgaAdapter.width * vgaAdapter.height; i++) {
            putRgb(rgba + 4 * i, 0x000000);
        }
        return;
    }
}
