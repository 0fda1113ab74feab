// The graphics subsystem's reset.
#include "gfx/gfx.h"

#include "gfx/font_index.h"
#include "pc/heap.h"

void gfxReset() {
    shell.screen.videoMode = 3;
    shell.screen.screenWidth = 640;
    shell.screen.screenHeight = 200;
    shell.screen.videoMemory = farPtr(0xA000, 0);
    // 0xFFFF is neither 0 nor 1, so the next planar write or read programs the controller again.
    shell.screen.planarState = 0xFFFF;
    shell.look.fontHeight = 8;
    farFree(shell.screen.normalFont);
    shell.screen.normalFont = nullptr;
    farFree(shell.screen.monoFont);
    shell.screen.monoFont = nullptr;
    farFree(shell.screen.dragOutline.buffer);
    shell.screen.dragOutline = {nullptr, 0, 0, 0, 0};
    // Index entries still hold the freed addresses, so they go too.
    fontIndexReset();
}
