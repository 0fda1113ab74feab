// Palettes: the EGA's 16 default colours and the VGA DAC's default 256-colour table, which
// the BIOS loads for mode 13h.
#include "vga/vga_adapter.h"

const uint32_t EGA_PALETTE[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// The DAC holds 6 bits per component; the top bits repeat into the low ones.
constexpr uint32_t dac8(uint32_t six) {
    return (six << 2) | (six >> 4);
}

// Entries 16-31: a grey ramp.
constexpr uint8_t GREYS[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                               0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};

// Entries 32-247: nine blocks of 24 hues, for three values (bright, middle, dark) each with
// three saturations (high, middle, low). A block mixes five component levels, lowest first.
constexpr uint8_t HUE_LEVELS[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
};

// The walk round the colour wheel from blue: levels of red, green and blue per hue.
constexpr uint8_t HUE_WALK[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

} // namespace

uint32_t vgaDefaultDacColor(uint8_t index) {
    if (index < 16) {
        return EGA_PALETTE[index];
    }
    if (index < 32) {
        uint32_t grey = dac8(GREYS[index - 16]);
        return grey << 16 | grey << 8 | grey;
    }
    if (index < 248) {
        const uint8_t* levels = HUE_LEVELS[(index - 32) / 24];
        const uint8_t* walk = HUE_WALK[(index - 32) % 24];
        return dac8(levels[walk[0]]) << 16 | dac8(levels[walk[1]]) << 8 | dac8(levels[walk[2]]);
    }
    return 0x000000; // the last eight entries are black
}
