// Filling the whole screen with one colour.
#include "gfx/gfx.h"
#include "gfx/layout.h"
#include "vga/video.h"

void clearScreen(uint8_t colour) {
    const uint16_t rowBytes = static_cast<uint16_t>(shell.screen.screenWidth / 8);
    switch (shell.screen.videoMode) {
    case 0x10:
    case 0x12:
        // Write mode 2 with all eight pixels enabled; the Bit Mask stays selected. That is the
        // write state, and it is recorded as such: after a read, the Read Map Select register
        // is no longer selected, and the next read must select it again.
        portOut(GC_INDEX, GC_MODE);
        portOut(GC_DATA, GC_WRITE_MODE_2);
        portOut(GC_INDEX, GC_BIT_MASK);
        portOut(GC_DATA, 0xFF);
        memFill(shell.screen.videoMemory, colour,
                static_cast<uint16_t>(rowBytes * shell.screen.screenHeight));
        shell.screen.planarState = 0;
        break;
    case 0x0F:
    case 0x11:
        memFill(shell.screen.videoMemory, colour ? 0xFF : 0x00,
                static_cast<uint16_t>(rowBytes * shell.screen.screenHeight));
        break;
    case 0x06: {
        // The colour byte is an 8-pixel pattern here, the same in both banks.
        const uint16_t bankBytes =
            static_cast<uint16_t>(rowBytes * (shell.screen.screenHeight / 2));
        memFill(shell.screen.videoMemory, colour, bankBytes);
        memFill(farOffset(shell.screen.videoMemory, CGA_ODD_BANK), colour, bankBytes);
        break;
    }
    default:
        // 320 x 200 x 256: one byte a pixel, row after row.
        memFill(shell.screen.videoMemory, colour, 64000);
        break;
    }
}
