// Setting a BIOS video mode and the screen geometry that goes with it.
#include "gfx/gfx.h"
#include "vga/video.h"

void setVideoMode(uint8_t mode) {
    biosSetVideoMode(mode);
    shell.screen.screenWidth = 640;
    shell.screen.screenHeight = 200;
    shell.screen.videoMemory = farPtr(0xA000, 0);
    shell.screen.videoMode = mode;
    switch (mode) {
    case 0x06:
        shell.screen.videoMemory.segment = 0xB800;
        break;
    case 0x0F:
    case 0x10:
        shell.screen.screenHeight = 350;
        break;
    case 0x11:
    case 0x12:
        shell.screen.screenHeight = 480;
        break;
    case 0x13:
        shell.screen.screenWidth = 320;
        break;
    default:
        break;
    }
}
