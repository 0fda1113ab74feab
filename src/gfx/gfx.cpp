// The graphics globals and the subsystem reset.
#include "gfx/gfx.h"

#include "gfx/font_index.h"
#include "pc/heap.h"

uint8_t VideoMode = 3;
uint16_t ScreenWidth = 640;
uint16_t ScreenHeight = 200;
FarPtr VideoMemory = farPtr(0xA000, 0);
uint16_t PlanarState = 0xFFFF;
uint8_t FontHeight = 8;
uint8_t* NormalFont = nullptr;
uint8_t* MonoFont = nullptr;
DragOutline dragOutline = {nullptr, 0, 0, 0, 0};

void gfxReset() {
    VideoMode = 3;
    ScreenWidth = 640;
    ScreenHeight = 200;
    VideoMemory = farPtr(0xA000, 0);
    PlanarState = 0xFFFF;
    FontHeight = 8;
    farFree(NormalFont);
    NormalFont = nullptr;
    farFree(MonoFont);
    MonoFont = nullptr;
    farFree(dragOutline.buffer);
    dragOutline = {nullptr, 0, 0, 0, 0};
    fontIndexReset();
}
