// Setting a BIOS video mode and the screen geometry that goes with it.
#include "gfx/gfx.h"
#include "vga/video.h"

void setVideoMode(uint8_t mode) {
    biosSetVideoMode(mode);
    ScreenWidth = 640;
    ScreenHeight = 200;
    VideoMemory = farPtr(0xA000, 0);
    VideoMode = mode;
    switch (mode) {
    case 0x06:
        VideoMemory.segment = 0xB800;
        break;
    case 0x0F:
    case 0x10:
        ScreenHeight = 350;
        break;
    case 0x11:
    case 0x12:
        ScreenHeight = 480;
        break;
    case 0x13:
        ScreenWidth = 320;
        break;
    default:
        break;
    }
}
