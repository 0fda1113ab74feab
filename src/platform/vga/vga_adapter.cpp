// The adapter record as a whole: power-on state, frame geometry, dirty flag and inspection.
#include <cstring>

#include "vga/vga_adapter.h"
#include "vga/video.h"

VgaAdapter vgaAdapter;

void adapterReset() {
    // The character generator is a ROM on real cards: the font survives a reset.
    VgaText saved = vgaAdapter.text;
    vgaAdapter.latch = 0;
    vgaAdapter.portLog.count = 0;
    vgaAdapter.sequencer = VgaSequencer{};
    vgaAdapter.graphics = VgaGraphicsController{};
    vgaLoadBiosRegisters();
    vgaProgramMode(3);
    vgaAdapter.text = VgaText{};
    vgaAdapter.text.hasFont = saved.hasFont;
    std::memcpy(vgaAdapter.text.glyphs, saved.glyphs, sizeof saved.glyphs);
    vgaAdapter.dirty = true;
}

uint8_t adapterMode() {
    return vgaAdapter.mode;
}
int adapterWidth() {
    return vgaAdapter.width;
}
int adapterHeight() {
    return vgaAdapter.height;
}
bool adapterIsTextMode() {
    return vgaAdapter.mode == 3;
}

bool adapterTakeDirty() {
    bool dirty = vgaAdapter.dirty;
    vgaAdapter.dirty = false;
    return dirty;
}

// A linear window's bytes count as planes of 64 KB one after the other.
uint8_t adapterPlaneByte(int plane, uint32_t offset) {
    if (plane < 0 || plane > 3 || offset >= VGA_PLANE_SIZE) {
        return 0;
    }
    if (vgaAdapter.window.kind == VMEM_LINEAR) {
        return adapterLinearByte(uint32_t(plane) * VGA_PLANE_SIZE + offset);
    }
    return uint8_t(vgaAdapter.vram[offset] >> (8 * plane));
}

uint8_t adapterLinearByte(uint32_t offset) {
    if (offset >= 4 * VGA_PLANE_SIZE) {
        return 0;
    }
    if (vgaAdapter.window.kind == VMEM_LINEAR) {
        return offset < VGA_LINEAR_SIZE ? vgaAdapter.linear[offset] : 0;
    }
    return uint8_t(vgaAdapter.vram[offset & 0xFFFF] >> (8 * (offset >> 16)));
}
