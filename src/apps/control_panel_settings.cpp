// Applying the settings the settings program wrote: fonts, video mode, and a screen that
// still shows every window and the pointer.
#include "app/settings.h"
#include "apps/control_panel.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "platform/heap.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// Releases a loaded font and loads it from its file again. The pointer is cleared first:
// loadFont leaves it untouched when the file is missing, and it must not keep the freed block.
void reloadFont(uint8_t** font, const char* fileName) {
    farFree(*font);
    *font = nullptr;
    loadFont(fileName, font);
}

// A smaller screen may leave windows beyond its right or bottom edge, out of reach of the
// mouse: those are moved back in, as far as they fit. Maximised windows keep their place.
void keepWindowsOnScreen(uint16_t oldWidth, uint16_t oldHeight) {
    const int16_t titleBar = static_cast<int16_t>(FontHeight + 2);
    for (uint16_t i = 0; i < windowCount; i++) {
        Window* window = windowList[i];
        if (window->flags & WF_MAXIMIZED) {
            continue;
        }
        const int16_t right = static_cast<int16_t>(window->x + window->width);
        const int16_t bottom = static_cast<int16_t>(window->y + titleBar + window->height);
        if (ScreenWidth < oldWidth && right > static_cast<int16_t>(ScreenWidth)) {
            const int16_t x = static_cast<int16_t>(ScreenWidth - window->width);
            window->x = x > 0 ? x : 0;
        }
        if (ScreenHeight < oldHeight && bottom > static_cast<int16_t>(ScreenHeight)) {
            const int16_t y = static_cast<int16_t>(ScreenHeight - titleBar - window->height);
            window->y = y > 0 ? y : 0;
        }
    }
}

// Hit rectangles and the drag area count the title bar in; they follow a new font height.
void followTitleBar() {
    for (uint16_t i = 0; i < windowCount; i++) {
        recomputeHitRects(windowList[i]);
    }
    if (dragArea != nullptr && activeWindow >= 0) {
        const Window* window = windowList[activeWindow];
        *dragArea = DragRect{window->x, window->y, static_cast<int16_t>(window->x + window->width),
                             static_cast<int16_t>(window->y + FontHeight + 2)};
    }
}

// The pointer stays on the new screen.
void keepPointerOnScreen(MouseState* mouse) {
    if (mouse == nullptr) {
        return;
    }
    if (mouse->x >= static_cast<int16_t>(ScreenWidth)) {
        mouse->x = static_cast<int16_t>(ScreenWidth - 1);
    }
    if (mouse->y >= static_cast<int16_t>(ScreenHeight)) {
        mouse->y = static_cast<int16_t>(ScreenHeight - 1);
    }
}

} // namespace

void applySettings(MouseState* mouse) {
    const char oldLetter = fontLetter;
    const uint16_t oldWidth = ScreenWidth;
    const uint16_t oldHeight = ScreenHeight;

    // 1. The file again; it also decides the font letter and FontHeight.
    readSettings();

    // 2. The proportional font under its possibly new name. A monospace font already loaded
    // follows a new letter too, so text shown in it keeps matching FontHeight.
    reloadFont(&NormalFont, normalFontName);
    if (MonoFont != nullptr && fontLetter != oldLetter) {
        reloadFont(&MonoFont, monoFontName);
    }

    // 3. The video mode, and what the new screen and title bar ask of the windows.
    setVideoMode(VideoModeSetting);
    keepWindowsOnScreen(oldWidth, oldHeight);
    followTitleBar();
    keepPointerOnScreen(mouse);

    // 4. The whole picture, and what lies under the pointer.
    redrawDesktop();
    redrawWindows();
    updatePointer(mouse, VideoMemory, PTR_SAVE);
}
