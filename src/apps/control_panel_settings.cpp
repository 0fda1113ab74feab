// Applying the settings the settings program wrote: fonts, video mode, and a screen that
// still shows every window and the pointer.
#include "apps/clock.h"
#include "apps/control_panel.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "pc/heap.h"
#include "widgets/widget.h"
#include "wm/desktop_layer.h"
#include "wm/window.h"

namespace {

// Releases a loaded font and loads it from its file again. The pointer is cleared first:
// loadFont leaves it untouched when the file is missing, and it must not keep the freed block.
void reloadFont(uint8_t** font, const char* fileName) {
    farFree(*font);
    *font = nullptr;
    loadFont(fileName, font);
}

// Moves a rectangle that a smaller screen left beyond its right or bottom edge back in, as
// far as it fits, so that its title bar can be reached again.
void pullIn(int16_t* x, int16_t* y, int16_t width, int16_t height, uint16_t oldWidth,
            uint16_t oldHeight) {
    const int titleBar = FontHeight + 2;
    const int right = *x + width;
    const int bottom = *y + titleBar + height;
    if (ScreenWidth < oldWidth && right > ScreenWidth) {
        const int moved = ScreenWidth - width;
        *x = static_cast<int16_t>(moved > 0 ? moved : 0);
    }
    if (ScreenHeight < oldHeight && bottom > ScreenHeight) {
        const int moved = ScreenHeight - titleBar - height;
        *y = static_cast<int16_t>(moved > 0 ? moved : 0);
    }
}

// Windows on the new screen: clocks fitted to the font, the others fitted as on creation (and
// back in their own places when a larger screen returns), maximised ones covering the new
// screen (and coming back to a reachable place), and resizable ones laid out again by their
// handlers when their size or the font height changed.
void fitWindows(uint16_t oldWidth, uint16_t oldHeight, uint8_t oldFontHeight) {
    const bool newScreen = ScreenWidth != oldWidth || ScreenHeight != oldHeight;
    for (uint16_t i = 0; i < windowCount; i++) {
        Window* window = windowList[i];
        if (window->handler == clockHandler) {
            // A clock's body is one row of text: it follows the font, and a clock in its
            // corner stays there, or a larger font would push its time off the screen.
            const bool inCorner = window->x == oldWidth - CLOCK_WIDTH &&
                                  window->y == oldHeight - (2 * oldFontHeight + 4);
            window->height = static_cast<int16_t>(FontHeight + 2);
            if (inCorner) {
                window->x = static_cast<int16_t>(ScreenWidth - CLOCK_WIDTH);
                window->y = static_cast<int16_t>(ScreenHeight - (2 * FontHeight + 4));
                continue;
            }
        }
        if (window->flags & WF_MAXIMIZED) {
            pullIn(&window->savedX, &window->savedY, window->savedWidth, window->savedHeight,
                   oldWidth, oldHeight);
            window->width = static_cast<int16_t>(ScreenWidth);
            window->height = static_cast<int16_t>(ScreenHeight - (FontHeight + 2));
        }
        const bool refitted =
            (window->flags & (WF_MAXIMIZED | WF_MINIMIZED)) == 0 &&
            fitWindowToNewScreen(window, ScreenWidth < oldWidth || ScreenHeight < oldHeight);
        const bool resized = ((window->flags & WF_MAXIMIZED) && newScreen) || refitted;
        if ((window->flags & WF_RESIZABLE) && (resized || FontHeight != oldFontHeight)) {
            window->flags |= WF_RESIZED;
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

void (*settingsReader)() = nullptr;

void applySettings(MouseState* mouse) {
    const char oldLetter = fontLetter;
    const uint16_t oldWidth = ScreenWidth;
    const uint16_t oldHeight = ScreenHeight;
    const uint8_t oldFontHeight = FontHeight;

    // 1. The file again; it also decides the font letter and FontHeight.
    if (settingsReader != nullptr) {
        settingsReader();
    }

    // 2. The proportional font under its possibly new name. A monospace font already loaded
    // follows a new letter too, so text shown in it keeps matching FontHeight.
    reloadFont(&NormalFont, normalFontName);
    if (MonoFont != nullptr && fontLetter != oldLetter) {
        reloadFont(&MonoFont, monoFontName);
    }

    // 3. The video mode, and what the new screen and title bar ask of the windows.
    setVideoMode(VideoModeSetting);
    fitWindows(oldWidth, oldHeight, oldFontHeight);
    if (desktopIconsFit != nullptr) {
        desktopIconsFit();
    }
    followTitleBar();
    keepPointerOnScreen(mouse);

    // 4. The whole picture, and what lies under the pointer.
    redrawDesktop();
    redrawWindows();
    updatePointer(mouse, VideoMemory, PTR_SAVE);
}
