// Byte addresses of pixels in the memory layouts, shared by the pixel and fill routines.
// Internal to the graphics subsystem.
#pragma once

#include <cstdint>

#include "pc/farptr.h"

// Graphics controller ports and registers.
constexpr uint16_t GC_INDEX = 0x3CE;      // Graphics Controller Address register
constexpr uint16_t GC_DATA = 0x3CF;       // Graphics Controller Data register
constexpr uint8_t GC_READ_MAP_SELECT = 4; // Read Map Select register (index 04h)
constexpr uint8_t GC_MODE = 5;            // Graphics Mode register (index 05h)
constexpr uint8_t GC_BIT_MASK = 8;        // Bit Mask register (index 08h)
constexpr uint8_t GC_WRITE_MODE_2 = 2;    // Mode register value: write mode 2, read mode 0

constexpr uint16_t BYTES_PER_ROW = 80;    // 640 one-bit pixels
constexpr uint16_t CGA_ODD_BANK = 0x2000; // offset of the odd rows in mode 6

inline FarPtr farOffset(FarPtr base, uint16_t offset) {
    return farPtr(base.segment, static_cast<uint16_t>(base.offset + offset));
}

// Offset of the byte holding (x, y) in mode 6: even rows in the first bank, odd in the second.
inline uint16_t cgaOffset(uint16_t x, uint16_t y) {
    return static_cast<uint16_t>((y >> 1) * BYTES_PER_ROW + (x >> 3) +
                                 ((y & 1) ? CGA_ODD_BANK : 0));
}

// Offset of the byte holding (x, y) in the 80-byte-row layouts (1-bit linear and planar).
inline uint16_t rowOffset(uint16_t x, uint16_t y) {
    return static_cast<uint16_t>(y * BYTES_PER_ROW + (x >> 3));
}

// Brings the controller into the write state (write mode 2, Bit Mask selected) unless it is.
void planarEnterWriteState();
