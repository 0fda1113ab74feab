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

void fitWindowOnScreen(Window* window) {
    if (window->flags & (WF_MAXIMIZED | WF_MINIMIZED)) {
        return;
    }
    const int16_t bar = static_cast<int16_t>(FontHeight + 2);
    // A window that may be resized gives up what the screen cannot hold.
    if (window->flags & WF_RESIZABLE) {
        if (window->width > ScreenWidth) {
            window->width = ScreenWidth;
        }
        if (window->height > ScreenHeight - bar) {
            window->height = static_cast<int16_t>(ScreenHeight - bar);
        }
    }
    window->x = fitSpan(window->x, window->width, ScreenWidth);
    window->y = fitSpan(window->y, static_cast<int16_t>(window->height + bar), ScreenHeight);
}
