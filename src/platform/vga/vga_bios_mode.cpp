// INT 10h AH=00h: the BIOS mode set. Programs the registers as the BIOS leaves them, maps the
// memory window, clears the screen and tells the mouse driver and the front end.
#include <algorithm>
#include <cstring>

#include "pc/frontend.h"
#include "pc/mouse.h"
#include "vga/vga_adapter.h"
#include "vga/video.h"

namespace {

struct ModeLayout {
    uint8_t mode = 0;                 // BIOS mode number
    int width = 0;                    // frame width in pixels
    int height = 0;                   // frame height in pixels
    uint32_t base = 0;                // linear address of the CPU window
    uint32_t size = 0;                // window size in bytes
    uint32_t wrapMask = 0;            // memory installed behind the window, minus one
    VgaMemoryKind kind = VMEM_LINEAR; // linear or planar
    int mouseWidth = 0;               // the mouse driver's screen width in this mode, in pixels
    int mouseHeight = 0;              // the mouse driver's screen height in this mode, in pixels
};

constexpr ModeLayout MODE_LAYOUTS[] = {
    {0x03, 640, 400, 0xB8000, 0x8000, 0x7FFF, VMEM_LINEAR, 640, 200},  // 80 x 25 text
    {0x06, 640, 200, 0xB8000, 0x8000, 0x3FFF, VMEM_LINEAR, 640, 200},  // CGA 2 colours
    {0x0F, 640, 350, 0xA0000, 0x10000, 0xFFFF, VMEM_LINEAR, 640, 350}, // EGA mono
    {0x10, 640, 350, 0xA0000, 0x10000, 0xFFFF, VMEM_PLANAR, 640, 350}, // EGA 16 colours
    {0x11, 640, 480, 0xA0000, 0x10000, 0xFFFF, VMEM_LINEAR, 640, 480}, // VGA mono
    {0x12, 640, 480, 0xA0000, 0x10000, 0xFFFF, VMEM_PLANAR, 640, 480}, // VGA 16 colours
    {0x13, 320, 200, 0xA0000, 0x10000, 0xFFFF, VMEM_LINEAR, 320, 200}, // VGA 256 colours
};

// A mode the adapter does not know: plain memory over A000h-BFFFFh and a black frame.
constexpr ModeLayout UNKNOWN_LAYOUT = {0,       640,         200, 0xA0000, 0x20000,
                                       0x1FFFF, VMEM_LINEAR, 640, 200};

const ModeLayout& layoutOf(uint8_t mode) {
    for (const ModeLayout& layout : MODE_LAYOUTS) {
        if (layout.mode == mode) {
            return layout;
        }
    }
    return UNKNOWN_LAYOUT;
}

} // namespace

void vgaLoadBiosRegisters() {
    VgaSequencer& seq = vgaAdapter.sequencer;
    seq.registers[SEQ_MAP_MASK] = 0x0F;

    VgaGraphicsController& gc = vgaAdapter.graphics;
    std::memset(gc.registers, 0, sizeof gc.registers);
    gc.registers[GC_COLOR_DONT_CARE] = 0x0F;
    gc.registers[GC_BIT_MASK] = 0xFF;
}

void vgaProgramMode(uint8_t mode) {
    const ModeLayout& layout = layoutOf(mode);
    vgaAdapter.mode = mode;
    vgaAdapter.width = layout.width;
    vgaAdapter.height = layout.height;
    vgaAdapter.window = VgaMemoryWindow{layout.base, layout.size, layout.wrapMask, layout.kind};

    // The BIOS clears the screen: text to blanks in light grey on black, graphics to 0.
    std::fill(vgaAdapter.vram, vgaAdapter.vram + VGA_PLANE_SIZE, 0u);
    std::fill(vgaAdapter.linear, vgaAdapter.linear + VGA_LINEAR_SIZE, uint8_t{0});
    if (mode == 3) {
        for (uint32_t cell = 0; cell < layout.size; cell += 2) {
            vgaAdapter.linear[cell] = ' ';
            vgaAdapter.linear[cell + 1] = 0x07;
        }
    }
    vgaAdapter.dirty = true;
}

void biosSetVideoMode(uint8_t mode) {
    vgaLoadBiosRegisters();
    vgaProgramMode(mode);
    vgaAdapter.text.cursorRow = 0;
    vgaAdapter.text.cursorColumn = 0;

    const ModeLayout& layout = layoutOf(mode);
    mouseSetLimits(layout.mouseWidth, layout.mouseHeight);

    const FrontEnd* frontEnd = platformFrontEnd();
    if (frontEnd != nullptr && frontEnd->modeChanged != nullptr) {
        frontEnd->modeChanged(mode);
    }
}
