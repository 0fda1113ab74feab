// Applying the settings the settings program wrote: fonts, video mode, and a screen that
// still shows every window and the pointer.
#include "apps/clock.h"
#include "apps/control_panel.h"
#include "apps/settings.h"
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
    const int titleBar = shell.look.fontHeight + 2;
    const int right = *x + width;
    const int bottom = *y + titleBar + height;
    if (shell.screen.screenWidth < oldWidth && right > shell.screen.screenWidth) {
        const int moved = shell.screen.screenWidth - width;
        *x = static_cast<int16_t>(moved > 0 ? moved : 0);
    }
    if (shell.screen.screenHeight < oldHeight && bottom > shell.screen.screenHeight) {
        const int moved = shell.screen.screenHeight - titleBar - height;
        *y = static_cast<int16_t>(moved > 0 ? moved : 0);
    }
}

// Windows on the new screen: clocks fitted to the font, the others fitted as on creation (and
// back in their own places when a larger screen returns), maximised ones covering the new
// screen (and coming back to a reachable place), and resizable ones laid out again by their
// handlers when their size or the font height changed.
void fitWindows(uint16_t oldWidth, uint16_t oldHeight, uint8_t oldFontHeight) {
    const bool newScreen =
        shell.screen.screenWidth != oldWidth || shell.screen.screenHeight != oldHeight;
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        Window* window = shell.windows.windowList[i];
        if (window->handler == clockHandler) {
            // A clock's body is one row of text: it follows the font, and a clock in its
            // corner stays there, or a larger font would push its time off the screen.
            const bool inCorner = window->x == oldWidth - CLOCK_WIDTH &&
                                  window->y == oldHeight - (2 * oldFontHeight + 4);
            window->height = static_cast<int16_t>(shell.look.fontHeight + 2);
            if (inCorner) {
                window->x = static_cast<int16_t>(shell.screen.screenWidth - CLOCK_WIDTH);
                window->y = static_cast<int16_t>(shell.screen.screenHeight -
                                                 (2 * shell.look.fontHeight + 4));
                continue;
            }
        }
        if (window->flags & WF_MAXIMIZED) {
            pullIn(&window->savedX, &window->savedY, window->savedWidth, window->savedHeight,
                   oldWidth, oldHeight);
            window->width = static_cast<int16_t>(shell.screen.screenWidth);
            window->height =
                static_cast<int16_t>(shell.screen.screenHeight - (shell.look.fontHeight + 2));
        }
        const bool refitted =
            (window->flags & (WF_MAXIMIZED | WF_MINIMIZED)) == 0 &&
            fitWindowToNewScreen(window, shell.screen.screenWidth < oldWidth ||
                                             shell.screen.screenHeight < oldHeight);
        const bool resized = ((window->flags & WF_MAXIMIZED) && newScreen) || refitted;
        if ((window->flags & WF_RESIZABLE) && (resized || shell.look.fontHeight != oldFontHeight)) {
            window->flags |= WF_RESIZED;
        }
    }
}

// Hit rectangles and the drag area count the title bar in; they follow a new font height.
void followTitleBar() {
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        recomputeHitRects(shell.windows.windowList[i]);
    }
    if (shell.pointer.dragArea != nullptr && shell.windows.activeWindow >= 0) {
        const Window* window = shell.windows.windowList[shell.windows.activeWindow];
        *shell.pointer.dragArea =
            DragRect{window->x, window->y, static_cast<int16_t>(window->x + window->width),
                     static_cast<int16_t>(window->y + shell.look.fontHeight + 2)};
    }
}

// The pointer stays on the new screen.
void keepPointerOnScreen(MouseState* mouse) {
    if (mouse == nullptr) {
        return;
    }
    if (mouse->x >= static_cast<int16_t>(shell.screen.screenWidth)) {
        mouse->x = static_cast<int16_t>(shell.screen.screenWidth - 1);
    }
    if (mouse->y >= static_cast<int16_t>(shell.screen.screenHeight)) {
        mouse->y = static_cast<int16_t>(shell.screen.screenHeight - 1);
    }
}

} // namespace

void applySettings(MouseState* mouse) {
    const char oldLetter = shell.look.fontLetter;
    const uint16_t oldWidth = shell.screen.screenWidth;
    const uint16_t oldHeight = shell.screen.screenHeight;
    const uint8_t oldFontHeight = shell.look.fontHeight;

    // 1. The file again; it also decides the font letter and fontHeight.
    readSettings();

    // 2. The proportional font under its possibly new name. A monospace font already loaded
    // follows a new letter too, so text shown in it keeps matching fontHeight.
    reloadFont(&shell.screen.normalFont, shell.look.normalFontName);
    if (shell.screen.monoFont != nullptr && shell.look.fontLetter != oldLetter) {
        reloadFont(&shell.screen.monoFont, shell.look.monoFontName);
    }

    // 3. The video mode, and what the new screen and title bar ask of the windows.
    setVideoMode(shell.look.videoModeSetting);
    fitWindows(oldWidth, oldHeight, oldFontHeight);
    if (shell.hooks.desktopIconsFit != nullptr) {
        shell.hooks.desktopIconsFit();
    }
    followTitleBar();
    keepPointerOnScreen(mouse);

    // 4. The whole picture, and what lies under the pointer.
    redrawDesktop();
    redrawWindows();
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
}
