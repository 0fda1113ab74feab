// Painting windows, the minimised strip and the whole screen. Nothing here touches the
// pointer: callers hide it before and save under it afterwards.
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "widgets/widget.h"
#include "wm/desktop_layer.h"
#include "wm/window.h"

namespace {

// One title-bar button: raised frame, face in the window colour.
void drawTitleButton(int16_t x, int16_t y, int16_t size) {
    drawFrame(x, y, size, size, FS_RAISED);
    fillPixels(x, y, size, size, shell.look.windowColor, shell.screen.videoMemory);
}

// Lays the bar out from the font height: with h = 16 the bar is 18 pixels high and each button 14
// pixels square, starting two pixels below the top edge. The fill covers the whole bar, so it has
// to come before the title and buttons.
void drawTitleBar(const Window* window, bool active) {
    const int16_t h = shell.look.fontHeight;
    const int16_t x = window->x;
    const int16_t y = window->y;
    const int16_t w = window->width;
    const int16_t buttonSize = static_cast<int16_t>(h - 2);

    fillRect(x, y, w, static_cast<int16_t>(h + 2),
             active ? shell.look.activeTitleColor : shell.look.inactiveTitleColor,
             shell.screen.videoMemory);
    // The title goes first: with 16-pixel glyphs its limit lets the last one reach the
    // minimise button, which is drawn over it.
    drawText(static_cast<int16_t>(x + h + 4), static_cast<int16_t>(y + 1), window->title,
             shell.look.titleTextColor, shell.look.fontHeight, static_cast<int16_t>(x + w - 24), 0);
    // With h = 16 and a window 200 pixels wide at x = 0, this button spans 184 to 197 and leaves
    // two pixels free at the right edge.
    if (window->flags & WF_RESIZABLE) {
        drawTitleButton(static_cast<int16_t>(x + w - h), static_cast<int16_t>(y + 2), buttonSize);
        drawLine(static_cast<int16_t>(x + w - h + 1), static_cast<int16_t>(y + 3),
                 static_cast<int16_t>(x + w - 4), static_cast<int16_t>(y + 3), 0,
                 shell.screen.videoMemory);
    }
    // Another h + 1 pixels to the left: 167 to 180 in the same example. The place does not depend
    // on WF_RESIZABLE, so without a maximise button its space stays empty.
    if (window->flags & WF_MINIMIZABLE) {
        drawTitleButton(static_cast<int16_t>(x + w - 2 * h - 1), static_cast<int16_t>(y + 2),
                        buttonSize);
        drawLine(static_cast<int16_t>(x + w - 2 * h), static_cast<int16_t>(y + h - 2),
                 static_cast<int16_t>(x + w - h - 5), static_cast<int16_t>(y + h - 2), 0,
                 shell.screen.videoMemory);
    }
    drawTitleButton(static_cast<int16_t>(x + 2), static_cast<int16_t>(y + 2), buttonSize);
    for (int16_t row = 0; row < 2; row++) {
        drawLine(static_cast<int16_t>(x + 3), static_cast<int16_t>(y + h / 2 + row),
                 static_cast<int16_t>(x + h - 2), static_cast<int16_t>(y + h / 2 + row), 0,
                 shell.screen.videoMemory);
    }
}

} // namespace

// WD_BODY skips the first block, WD_TITLE returns before the body is filled, and WD_ALL goes
// through both. The body starts barHeight below y because the record's height leaves the title bar
// out.
void drawWindow(Window* window, bool active, uint8_t part) {
    const int16_t barHeight = static_cast<int16_t>(shell.look.fontHeight + 2);
    if (part == WD_ALL || part == WD_TITLE) {
        // A maximised window gets no frame, since its bar and body already take up the whole
        // screen.
        if (part == WD_ALL && (window->flags & WF_MAXIMIZED) == 0) {
            drawFrame(window->x, window->y, window->width,
                      static_cast<int16_t>(window->height + barHeight), FS_RAISED);
        }
        drawTitleBar(window, active);
        if (part == WD_TITLE) {
            return;
        }
    }
    fillRect(window->x, static_cast<int16_t>(window->y + barHeight), window->width, window->height,
             shell.look.windowColor, shell.screen.videoMemory);
    // Last added is drawn first, so where widgets overlap the one added earlier ends up on top.
    for (int i = window->widgetCount - 1; i >= 0; i--) {
        drawWidget(window, static_cast<int16_t>(i));
    }
}

void redrawDesktop() {
    shell.windows.desktopRedraws++;
    // This wipes the windows as well; redrawWindows has to follow to bring them back, as in
    // fullRedraw.
    clearScreen(shell.look.desktopColor);
    if (shell.hooks.desktopIconsDraw != nullptr) {
        shell.hooks.desktopIconsDraw();
    }
}

// Walks windowOrder, whose last entry is the top window, so later windows paint over earlier ones
// and over the strip.
void redrawWindows() {
    drawMinimizedStrip();
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        uint16_t index = shell.windows.windowOrder[i];
        Window* window = shell.windows.windowList[index];
        if (window->flags & WF_MINIMIZED) {
            continue;
        }
        if (static_cast<int16_t>(index) == shell.windows.activeWindow) {
            // While the active window is moved or resized from the keyboard, beginOutline sets
            // this flag and draws the outline itself after the redraw.
            if ((window->flags & WF_OUTLINED) == 0) {
                drawWindow(window, true, WD_ALL);
            }
        } else {
            drawWindow(window, false, WD_ALL);
        }
    }
}

void drawMinimizedStrip() {
    int16_t slot = 0;
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        const Window* window = shell.windows.windowList[i];
        // Slots are given out in windowList order, not stacking order, so activating a window does
        // not shuffle the icons.
        if ((window->flags & WF_MINIMIZED) == 0) {
            continue;
        }
        // Slots are 70 pixels apart for frames 68 wide: the third one starts at 5 + 70 * 2 = 145.
        // On a screen 200 pixels high the frame takes rows 160 to 198.
        int16_t x = static_cast<int16_t>(5 + 70 * slot);
        int16_t y = static_cast<int16_t>(shell.screen.screenHeight - 40);
        drawFrame(x, y, 68, 39, FS_RAISED);
        const IconBitmap* icon = window->icon != nullptr ? window->icon : shell.desktop.defaultIcon;
        if (icon != nullptr) {
            drawIcon(x, y, icon, window->title, 0);
        } else {
            drawText(x, static_cast<int16_t>(y + 36 - shell.look.fontHeight), window->title, 0,
                     shell.look.fontHeight, static_cast<int16_t>(x + 70), 0);
        }
        slot++;
    }
}

void fullRedraw() {
    redrawDesktop();
    redrawWindows();
}
