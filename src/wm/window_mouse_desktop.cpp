// A press that no window took: the desktop icons, then the strip of minimised windows.
#include "gfx/gfx.h"
#include "input/input.h"
#include "wm/desktop_layer.h"
#include "wm/window.h"
#include "wm/window_mouse.h"

namespace {

constexpr int16_t SlotPitch = 70;  // distance between minimised-strip slots, pixels
constexpr int16_t SlotWidth = 68;  // a slot's width, pixels
constexpr int16_t SlotHeight = 39; // a slot's height, pixels
constexpr int16_t StripTop = 40;   // the strip's top, pixels above the screen's bottom

// The window whose slot in the minimised strip is under the pointer; its slot through `slot`.
int16_t minimizedWindowAt(const MouseState* mouse, int16_t* slot) {
    if (mouse->y <= static_cast<int32_t>(shell.screen.screenHeight) - StripTop) {
        return -1;
    }
    int16_t k = 0;
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        const Window* window = shell.windows.windowList[i];
        if (window == nullptr || (window->flags & WF_MINIMIZED) == 0) {
            continue;
        }
        const int32_t left = 5 + SlotPitch * k;
        if (left <= mouse->x && mouse->x < left + SlotWidth) {
            *slot = k;
            return static_cast<int16_t>(i);
        }
        k++;
    }
    return -1;
}

// Restores the window on release without movement; a movement abandons the press.
void pressMinimizedSlot(MouseState* mouse, int16_t index, int16_t slot) {
    const int16_t x = static_cast<int16_t>(5 + SlotPitch * slot);
    const int16_t y = static_cast<int16_t>(shell.screen.screenHeight - StripTop);
    drawFrame(x, y, SlotWidth, SlotHeight, FS_SUNKEN);
    // The pointer is shown again in place over the sunken frame.
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW);
    while (leftButtonDown(mouse)) {
        if (readMouse(mouse) != nullptr) {
            updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
            drawFrame(x, y, SlotWidth, SlotHeight, FS_RAISED);
            updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
            return;
        }
    }
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    restoreWindow(index);
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
}

} // namespace

WindowEvent pressDesktop(MouseState* mouse) {
    // 1.-2. The icons, with the pointer removed.
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    const WindowEvent icons =
        shell.hooks.desktopIconsPress != nullptr ? shell.hooks.desktopIconsPress(mouse) : noEvent();
    if (icons.kind != WindowEventKind::NONE) {
        return icons;
    }
    // 3. The minimised strip.
    int16_t slot = 0;
    const int16_t index = minimizedWindowAt(mouse, &slot);
    if (index >= 0) {
        pressMinimizedSlot(mouse, index, slot);
        return noEvent();
    }
    // 4. Nothing else lies on the desktop. Nothing was drawn either, so the pointer comes
    // back at once: the loop asks again at every pass while the button is held.
    updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW);
    return noEvent();
}
