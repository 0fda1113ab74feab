// Keeping a window where it can be reached: its title bar on the screen.
#include "gfx/gfx.h"
#include "wm/window.h"

namespace {

// The new left (or top) edge of a span of `size` pixels starting at `at` on a screen of
// `screen` pixels: moved back until the span ends on the screen, never before 0.
int16_t fitSpan(int16_t at, int16_t size, int16_t screen) {
    const int32_t last = static_cast<int32_t>(screen) - size;
    if (at > last) {
        at = static_cast<int16_t>(last);
    }
    return at < 0 ? 0 : at;
}

} // namespace

bool fitWindowToNewScreen(Window* window, bool smaller) {
    auto placeOf = [](const Window* w) { return ScreenPlace{w->x, w->y, w->width, w->height}; };
    const ScreenPlace at = placeOf(window);
    // 1. Back to its own place when it is still where a smaller screen put it.
    if (window->placeKept != 0 && at == window->fittedPlace) {
        window->x = window->ownPlace.x;
        window->y = window->ownPlace.y;
        window->width = window->ownPlace.width;
        window->height = window->ownPlace.height;
    }
    window->placeKept = 0;
    // 2. On a smaller screen, fitted as a new window is; the place it leaves is kept. A larger
    // one leaves where the user put it.
    const ScreenPlace own = placeOf(window);
    if (smaller) {
        fitWindowOnScreen(window);
    }
    const ScreenPlace fitted = placeOf(window);
    if (fitted != own) {
        window->ownPlace = own;
        window->fittedPlace = fitted;
        window->placeKept = 1;
    }
    return fitted.width != at.width || fitted.height != at.height;
}

void fitWindowOnScreen(Window* window) {
    if (window->flags & (WF_MAXIMIZED | WF_MINIMIZED)) {
        return;
    }
    const int16_t bar = static_cast<int16_t>(shell.look.fontHeight + 2);
    // A window that may be resized gives up what the screen cannot hold.
    if (window->flags & WF_RESIZABLE) {
        if (window->width > shell.screen.screenWidth) {
            window->width = shell.screen.screenWidth;
        }
        if (window->height > shell.screen.screenHeight - bar) {
            window->height = static_cast<int16_t>(shell.screen.screenHeight - bar);
        }
    }
    window->x = fitSpan(window->x, window->width, shell.screen.screenWidth);
    window->y =
        fitSpan(window->y, static_cast<int16_t>(window->height + bar), shell.screen.screenHeight);
}
