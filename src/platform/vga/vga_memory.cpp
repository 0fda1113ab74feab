// CPU access to video memory through the window of the current mode. Addresses outside the
// window reach nothing: reads give FFh, writes are lost.
#include <algorithm>

#include <cwchar>

#include "vga/vga_adapter.h"
#include "vga/video.h"

namespace {

// Index of `address` inside the window, or the window size when it falls outside.
inline uint32_t windowIndex(FarPtr address) {
    const VgaMemoryWindow& window = vgaAdapter.window;
    uint32_t index = (uint32_t(address.segment) << 4) + address.offset - window.base;
    return index < window.size ? (index & window.wrapMask) : window.size;
}

// One version for each width of store the processor may have, chosen when the program loads.
// The clones are a function of this file's own: clang takes them only on a function whose
// first declaration says so.
__attribute__((target_clones("avx512f", "avx2", "default"))) void
mergeCells(uint32_t* cell, uint32_t count, uint32_t keep, uint32_t put) {
    if (keep == 0) {
        // Every bit replaced: a fill of 32-bit values.
        wmemset(reinterpret_cast<wchar_t*>(cell), static_cast<wchar_t>(put), count);
        return;
    }
    for (uint32_t i = 0; i < count; i++) {
        cell[i] = (cell[i] & keep) | put;
    }
}

} // namespace

void vgaMergeCells(uint32_t* cell, uint32_t count, uint32_t keep, uint32_t put) {
    mergeCells(cell, count, keep, put);
}

uint8_t memRead(FarPtr address) {
    uint32_t index = windowIndex(address);
    if (index >= vgaAdapter.window.size) {
        return 0xFF;
    }
    if (vgaAdapter.window.kind == VMEM_PLANAR) {
        return vgaPlanarRead(index);
    }
    return vgaAdapter.linear[index];
}

void memWrite(FarPtr address, uint8_t value) {
    uint32_t index = windowIndex(address);
    if (index >= vgaAdapter.window.size) {
        return;
    }
    if (vgaAdapter.window.kind == VMEM_PLANAR) {
        vgaPlanarWrite(index, value);
    } else if (vgaAdapter.linear[index] != value) {
        vgaAdapter.linear[index] = value;
        vgaAdapter.dirty = true;
    }
}

void memFill(FarPtr address, uint8_t value, uint16_t count) {
    // REP STOSB: DI wraps inside the segment. The bytes go in runs that lie side by side in
    // memory: each run ends where DI wraps, the window ends or the installed memory repeats.
    const VgaMemoryWindow& window = vgaAdapter.window;
    const bool planar = window.kind == VMEM_PLANAR;
    // Writes do not load the latches: in planar memory every byte takes the same result.
    const uint32_t planes = planar ? vgaPlanesWritten() : 0;
    const uint32_t result = planar ? vgaPlanarResult(value) & planes : 0;
    uint32_t left = count;
    uint16_t offset = address.offset;
    while (left > 0) {
        uint32_t run = std::min(left, 0x10000u - offset);
        uint32_t linear = (uint32_t(address.segment) << 4) + offset;
        if (linear < window.base) {
            run = std::min(run, window.base - linear); // below the window: lost
        } else if (linear - window.base < window.size) {
            uint32_t index = linear - window.base;
            uint32_t cell = index & window.wrapMask;
            run = std::min({run, window.size - index, window.wrapMask + 1 - cell});
            if (planar) {
                vgaStoreCells(cell, run, ~planes, result);
            } else {
                vgaStoreBytes(cell, run, value);
            }
        }
        left -= run;
        offset = uint16_t(offset + run);
    }
}
