// CPU access to video memory through the window of the current mode. Addresses outside the
// window reach nothing: reads give FFh, writes are lost.
#include "platform/vga_adapter.h"
#include "platform/video.h"

namespace {

// Index of `address` inside the window, or the window size when it falls outside.
inline uint32_t windowIndex(FarPtr address) {
    const VgaMemoryWindow& window = vgaAdapter.window;
    uint32_t index = (uint32_t(address.segment) << 4) + address.offset - window.base;
    return index < window.size ? (index & window.wrapMask) : window.size;
}

inline uint8_t readLinear(uint32_t index) {
    return uint8_t(vgaAdapter.vram[index & 0xFFFF] >> (8 * (index >> 16)));
}

inline void writeLinear(uint32_t index, uint8_t value) {
    uint32_t shift = 8 * (index >> 16);
    uint32_t& cell = vgaAdapter.vram[index & 0xFFFF];
    uint32_t stored = (cell & ~(0xFFu << shift)) | (uint32_t(value) << shift);
    if (stored != cell) {
        cell = stored;
        vgaAdapter.dirty = true;
    }
}

} // namespace

uint8_t memRead(FarPtr address) {
    uint32_t index = windowIndex(address);
    if (index >= vgaAdapter.window.size) {
        return 0xFF;
    }
    if (vgaAdapter.window.kind == VMEM_PLANAR) {
        return vgaPlanarRead(index);
    }
    return readLinear(index);
}

void memWrite(FarPtr address, uint8_t value) {
    uint32_t index = windowIndex(address);
    if (index >= vgaAdapter.window.size) {
        return;
    }
    if (vgaAdapter.window.kind == VMEM_PLANAR) {
        vgaPlanarWrite(index, value);
    } else {
        writeLinear(index, value);
    }
}

void memFill(FarPtr address, uint8_t value, uint16_t count) {
    // REP STOSB: DI wraps inside the segment.
    FarPtr at = address;
    bool planar = vgaAdapter.window.kind == VMEM_PLANAR;
    for (uint32_t i = 0; i < count; i++, at.offset++) {
        uint32_t index = windowIndex(at);
        if (index >= vgaAdapter.window.size) {
            continue;
        }
        if (planar) {
            vgaPlanarWrite(index, value);
        } else {
            writeLinear(index, value);
        }
    }
}
