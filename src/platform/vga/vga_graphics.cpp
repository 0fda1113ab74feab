// Graphics controller, ports 3CEh (index) and 3CFh (data), and the planar data path it
// controls: the latches, the four write modes with rotate, logical function and bit mask, and
// read modes 0 and 1.
#include "vga/vga_adapter.h"

void vgaGraphicsOut(uint16_t port, uint8_t value) {
    VgaGraphicsController& gc = vgaAdapter.graphics;
    vgaIndexedOut(gc.index, gc.registers, port == 0x3CE, value);
}

uint8_t vgaGraphicsIn(uint16_t port) {
    const VgaGraphicsController& gc = vgaAdapter.graphics;
    return vgaIndexedIn(gc.index, gc.registers, port == 0x3CE);
}

uint8_t vgaPlanarRead(uint32_t address) {
    const uint8_t* reg = vgaAdapter.graphics.registers;
    // Every read loads the four latches.
    uint32_t latch = vgaAdapter.vram[address];
    vgaAdapter.latch = latch;

    // Graphics Mode Register (Index 05h), bit 3: read mode.
    if ((reg[GC_MODE] & 0x08) == 0) {
        // Read mode 0: the plane chosen by the Read Map Select Register (Index 04h).
        return uint8_t(latch >> (8 * (reg[GC_READ_MAP_SELECT] & 3)));
    }
    // Read mode 1: a bit is set where every plane in Color Don't Care (Index 07h) matches
    // the Color Compare Register (Index 02h).
    uint32_t care = vgaExpandPlanes(reg[GC_COLOR_DONT_CARE]);
    uint32_t differ = (latch ^ vgaExpandPlanes(reg[GC_COLOR_COMPARE])) & care;
    return uint8_t(~(differ | differ >> 8 | differ >> 16 | differ >> 24));
}

uint32_t vgaPlanarResult(uint8_t value) {
    const uint8_t* reg = vgaAdapter.graphics.registers;
    uint32_t latch = vgaAdapter.latch;

    // Data Rotate Register (Index 03h): bits 0-2 rotate count, bits 3-4 logical function.
    unsigned count = reg[GC_DATA_ROTATE] & 7;
    uint8_t rotated = uint8_t((value >> count) | (value << ((8 - count) & 7)));
    uint32_t bitMask = reg[GC_BIT_MASK] * 0x01010101u; // Bit Mask Register (Index 08h)

    // Graphics Mode Register (Index 05h), bits 0-1: write mode.
    uint32_t data = 0;
    switch (reg[GC_MODE] & 3) {
    case 0: {
        // The rotated byte to every plane, or Set/Reset (Index 00h) where Enable Set/Reset
        // (Index 01h) says so.
        uint32_t fromSetReset = vgaExpandPlanes(reg[GC_ENABLE_SET_RESET]);
        data = (rotated * 0x01010101u & ~fromSetReset) |
               (vgaExpandPlanes(reg[GC_SET_RESET]) & fromSetReset);
        break;
    }
    case 1:
        data = latch; // the latches go back unchanged
        bitMask = 0xFFFFFFFFu;
        break;
    case 2:
        data = vgaExpandPlanes(value); // bit n of the CPU byte fills plane n
        break;
    default:
        data = vgaExpandPlanes(reg[GC_SET_RESET]); // write mode 3: Set/Reset under a mask
        bitMask &= rotated * 0x01010101u;
        break;
    }
    if ((reg[GC_MODE] & 3) != 1) {
        switch ((reg[GC_DATA_ROTATE] >> 3) & 3) {
        case 1:
            data &= latch;
            break;
        case 2:
            data |= latch;
            break;
        case 3:
            data ^= latch;
            break;
        default:
            break; // plain replacement
        }
    }
    // Bits outside the Bit Mask keep their latched values.
    return (data & bitMask) | (latch & ~bitMask);
}

uint32_t vgaPlanesWritten() {
    // Sequencer Map Mask (Index 02h): only enabled planes take the result.
    return vgaExpandPlanes(vgaAdapter.sequencer.registers[SEQ_MAP_MASK]);
}

void vgaPlanarWrite(uint32_t address, uint8_t value) {
    uint32_t planes = vgaPlanesWritten();
    uint32_t& cell = vgaAdapter.vram[address];
    uint32_t stored = (vgaPlanarResult(value) & planes) | (cell & ~planes);
    if (stored != cell) {
        cell = stored;
        vgaAdapter.dirty = true;
    }
}
