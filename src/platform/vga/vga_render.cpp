// The frame as RGBA for the front ends: the memory of the current mode through its palette.
// Pixels go eight at a time, one memory byte (of each plane) giving eight pixels.
#include <array>
#include <cstring>

#include "vga/vga_adapter.h"
#include "vga/video.h"

namespace {

// 0xRRGGBB as the four bytes R, G, B, 255 of one RGBA pixel, in memory order.
uint32_t rgbaWord(uint32_t rgb) {
    const uint8_t bytes[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Byte k of SPREAD[b] is bit 7 - k of b: the eight pixels of a one-bit byte, leftmost first.
constexpr std::array<uint64_t, 256> SPREAD = [] {
    std::array<uint64_t, 256> table{};
    for (unsigned b = 0; b < 256; b++) {
        for (unsigned k = 0; k < 8; k++) {
            table[b] |= uint64_t((b >> (7 - k)) & 1) << (8 * k);
        }
    }
    return table;
}();

// Eight pixels from eight palette indexes (byte k of `indexes` is pixel k).
inline uint8_t* putEight(uint8_t* rgba, uint64_t indexes, const uint32_t* palette) {
    for (int k = 0; k < 8; k++) {
        const uint32_t word = palette[uint8_t(indexes >> (8 * k))];
        std::memcpy(rgba + 4 * k, &word, sizeof word);
    }
    return rgba + 32;
}

inline uint8_t plane0(uint32_t offset) {
    return vgaAdapter.linear[offset & 0xFFFF];
}

// One bit per pixel, bit 7 leftmost, black and white; rowOffset gives each row's first byte.
template <typename RowOffset> void renderMono(uint8_t* rgba, RowOffset rowOffset) {
    const uint32_t palette[2] = {rgbaWord(0x000000), rgbaWord(0xFFFFFF)};
    for (int y = 0; y < vgaAdapter.height; y++) {
        uint32_t row = rowOffset(y);
        for (int column = 0; column < vgaAdapter.width / 8; column++) {
            rgba = putEight(rgba, SPREAD[plane0(row + uint32_t(column))], palette);
        }
    }
}

// Four planes, 80 bytes a row; plane n gives bit n of each pixel's EGA colour.
void renderPlanar(uint8_t* rgba) {
    uint32_t palette[16];
    for (int i = 0; i < 16; i++) {
        palette[i] = rgbaWord(EGA_PALETTE[i]);
    }
    const uint32_t* cells = vgaAdapter.vram;
    const int cellsPerFrame = vgaAdapter.height * (vgaAdapter.width / 8);
    for (int i = 0; i < cellsPerFrame; i++) {
        const uint32_t planes = cells[i];
        const uint64_t indexes = SPREAD[planes & 0xFF] | SPREAD[(planes >> 8) & 0xFF] << 1 |
                                 SPREAD[(planes >> 16) & 0xFF] << 2 | SPREAD[planes >> 24] << 3;
        rgba = putEight(rgba, indexes, palette);
    }
}

void renderLinear256(uint8_t* rgba) {
    uint32_t dac[256];
    for (int i = 0; i < 256; i++) {
        dac[i] = rgbaWord(vgaDefaultDacColor(uint8_t(i)));
    }
    for (uint32_t i = 0; i < 320u * 200u; i++) {
        std::memcpy(rgba + 4 * i, &dac[plane0(i)], sizeof dac[0]);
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
            const uint32_t colours[2] = {rgbaWord(EGA_PALETTE[attribute >> 4]),
                                         rgbaWord(EGA_PALETTE[attribute & 0x0F])};
            bool cursorHere = row == text.cursorRow && column == text.cursorColumn;
            for (int line = 0; line < 16; line++) {
                uint8_t bits = text.hasFont ? text.glyphs[character * 16 + line] : 0;
                if (cursorHere && (line == 13 || line == 14)) {
                    bits = 0xFF;
                }
                uint8_t* pixel = rgba + (size_t(row * 16 + line) * 640 + size_t(column) * 8) * 4;
                putEight(pixel, SPREAD[bits], colours);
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
    default: {
        const uint32_t black = rgbaWord(0x000000);
        for (int i = 0; i < vgaAdapter.width * vgaAdapter.height; i++) {
            std::memcpy(rgba + 4 * i, &black, sizeof black);
        }
        return;
    }
    }
}
