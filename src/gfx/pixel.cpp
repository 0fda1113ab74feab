// Writing and reading one pixel in every layout.
#include "gfx/gfx.h"
#include "gfx/layout.h"
#include "vga/video.h"

void planarEnterWriteState() {
    if (shell.screen.planarState == 0) {
        return;
    }
    portOut(GC_INDEX, GC_MODE);
    portOut(GC_DATA, GC_WRITE_MODE_2);
    portOut(GC_INDEX, GC_BIT_MASK); // stays selected for the whole write state
    shell.screen.planarState = 0;
}

void putPixel(int16_t x, int16_t y, uint8_t colour, FarPtr target) {
    // Negative coordinates become large unsigned ones and fall outside too.
    const uint16_t ux = static_cast<uint16_t>(x);
    const uint16_t uy = static_cast<uint16_t>(y);
    if (ux >= shell.screen.screenWidth || uy >= shell.screen.screenHeight) {
        return;
    }
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (ux & 7));
    switch (shell.screen.videoMode) {
    case 0x13:
        memWrite(farOffset(target, static_cast<uint16_t>(uy * 320 + ux)), colour);
        break;
    case 0x06:
    case 0x0F:
    case 0x11: {
        const FarPtr at = farOffset(target, shell.screen.videoMode == 0x06 ? cgaOffset(ux, uy)
                                                                           : rowOffset(ux, uy));
        const uint8_t old = memRead(at);
        memWrite(at, colour ? static_cast<uint8_t>(old | mask) : static_cast<uint8_t>(old & ~mask));
        break;
    }
    case 0x10:
    case 0x12: {
        // Write mode 2: each plane takes its bit of the colour where the Bit Mask is set; the
        // other pixels of the byte keep what the read just latched.
        planarEnterWriteState();
        portOut(GC_DATA, mask);
        const FarPtr at = farOffset(target, rowOffset(ux, uy));
        memRead(at);
        memWrite(at, colour);
        break;
    }
    default:
        break;
    }
}

uint8_t getPixel(int16_t x, int16_t y, FarPtr target) {
    const uint16_t ux = static_cast<uint16_t>(x);
    const uint16_t uy = static_cast<uint16_t>(y);
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (ux & 7));
    switch (shell.screen.videoMode) {
    case 0x13:
        return memRead(farOffset(target, static_cast<uint16_t>(uy * 320 + ux)));
    case 0x06:
        return (memRead(farOffset(target, cgaOffset(ux, uy))) & mask) ? 1 : 0;
    case 0x0F:
    case 0x11:
        return (memRead(farOffset(target, rowOffset(ux, uy))) & mask) ? 1 : 0;
    default: {
        // Also from the initial state, so a read before any write still selects the register.
        if (shell.screen.planarState != 1) {
            portOut(GC_INDEX, GC_READ_MAP_SELECT);
            shell.screen.planarState = 1;
        }
        const FarPtr at = farOffset(target, rowOffset(ux, uy));
        uint8_t colour = 0;
        for (int plane = 3; plane >= 0; --plane) {
            portOut(GC_DATA, static_cast<uint8_t>(plane));
            colour = static_cast<uint8_t>(colour * 2 + ((memRead(at) & mask) ? 1 : 0));
        }
        return colour;
    }
    }
}
