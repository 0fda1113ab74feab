// Real-mode segment:offset addresses, used for the video memory and the program segment prefix.
#pragma once

#include <cstdint>

struct FarPtr {
    uint16_t segment = 0; // paragraph number (address / 16)
    uint16_t offset = 0;  // byte offset inside the segment
};

constexpr FarPtr farPtr(uint16_t segment, uint16_t offset) {
    return FarPtr{segment, offset};
}
