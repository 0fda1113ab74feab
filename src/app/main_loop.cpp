// The polling main loop: idle time, mouse, keyboard, window handlers and the pending event; the
// window arrangements and the screen saver.
#include "app/main_loop.h"

#include <cstdio>
#include <cstring>

#include "app/settings.h"
#include "apps/clock.h"
#include "desktop/desktop.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "widgets/message_box.h"
#include "wm/keys.h"
#include "wm/window.h"
#include "wm/window_mouse.h"

uint16_t idleSeconds = 0;
WindowEvent pendingEvent{};
int16_t pendingKey = 0;
uint8_t lastSeconds = 0;

namespace {

constexpr int16_t MIN_TILE_SIZE = 120; // smallest tiled width and body height, pixels

uint16_t redrawsShown = 0; // desktopRedraws when the pointer was last drawn after one

void pointer(int16_t operation) {
    updatePointer(loopMouse, VideoMemory, operation);
}

Window* active() {
    return activeWindow >= 0 ? windowList[activeWindow] : nullptr;
}

bool isClock(const Window* window) {
    return window->handler == clockHandler;
}

// "Exit to dos?"; true when answered Yes.
bool confirmExit() {
    return showMessageBox(20, 20, 200, 50, MB_YES_NO, 1, 1, "Exit to dos?", "Exit",
                          "Press [Yes] to exit, [No] to cancel", loopMouse) == 0;
}

// 1. One more idle second for every change of the seconds value.
void countIdleTime() {
    if (SaverTimeout == 0 || getTime()->second == lastSeconds) {
        return;
    }
    idleSeconds++;
    lastSeconds = getTime()->second;
    if (idleSeconds > SaverTimeout) {
        runScreenSaver(loopMouse);
    }
}

// 3. An extended key: global keys, else the active window or the desktop selection. True when
// the event is to be carried out at once, skipping the handlers and the pending redraw.
bool globalKey(uint8_t scanCode) {
    pendingKey = scanCode;
    switch (scanCode) {
    case SCAN_ALT_TAB:
        pointer(PTR_HIDE);
        if (windowCount > 0) {
            restoreWindow(static_cast<int16_t>(windowOrder[0]));
        }
        pointer(PTR_SAVE);
        return false;
    case SCAN_ALT_F6:
        pendingEvent = eventOf(WindowEventKind::CASCADE);
        return true;
    case SCAN_ALT_F5:
        pendingEvent = eventOf(WindowEventKind::TILE);
        return true;
    case SCAN_ALT_F4:
        if (active() == nullptr) {
            return false;
        }
        pendingEvent = menuEvent(MENU_CLOSE);
        return true;
    case SCAN_ALT_F3:
        pendingEvent = menuEvent(MENU_MINIMIZE);
        return true;
    case SCAN_ALT_F2:
        pendingEvent = eventOf(WindowEventKind::MINIMIZE_ALL);
        return true;
    case SCAN_ALT_M:
        if (active() == nullptr) {
            return false;
        }
        {
            const int16_t chosen = runWindowMenu(active(), loopMouse);
            if (chosen < 0) {
                // Left without a choice: the menu may reach beyond the window, so everything
                // it covered is painted again, not just the window.
                fullRedraw();
                pointer(PTR_SAVE);
            }
            pendingEvent = menuChoiceEvent(chosen);
            return true;
        }
    default:
        break;
    }
    if (active() != nullptr) {
        // The handler reads the scan code itself.
        dosPushKey(scanCode);
        pendingKey = 0;
    } else {
        pointer(PTR_HIDE);
        selectIconByArrow(scanCode);
        moveIconByKey(scanCode);
        redrawDesktop();
        drawMinimizedStrip();
        pointer(PTR_SAVE);
    }
    return false;
}

// 3. The keyboard. False when the loop ends (exit confirmed); *atOnce when the handlers are
// to be skipped.
bool readKeyboard(bool* atOnce) {
    *atOnce = false;
    if (!dosKeyWaiting()) {
        pendingKey = -1;
        return true;
    }
    idleSeconds = 0;
    uint8_t key = dosReadKey();
    if (key == 0) {
        *atOnce = globalKey(dosReadKey());
        return true;
    }
    pendingKey = key;
    if (key == KEY_ESC) {
        return !confirmExit();
    }
    if (key == KEY_ENTER && active() == nullptr) {
        pendingEvent = eventOf(WindowEventKind::OPEN_ICON);
    }
    return true;
}

// 4. Every window's handler, from the last in the list to the first; the active one gets the
// event and the key, the others only their turn.
void callHandlers() {
    for (int i = windowCount - 1; i >= 0; i--) {
        if (i >= windowCount) {
            continue;
        }
        Window* window = windowList[i];
        if (window->handler == nullptr || (window->flags & WF_MINIMIZED)) {
            continue;
        }
        if (i == activeWindow) {
            pendingEvent = window->handler(window, pendingEvent, loopMouse, &pendingKey);
        } else {
            window->handler(window, noEvent(), loopMouse, nullptr);
        }
    }
}

void minimizeActive() {
    if (active() != nullptr) {
        minimizeWindow(active());
    }
}

// Whether the final step has something to do for the event (the events of its table).
bool hasAction(WindowEvent event) {
    switch (event.kind) {
    case WindowEventKind::CASCADE:
    case WindowEventKind::TILE:
    case WindowEventKind::MINIMIZE_ALL:
    case WindowEventKind::MINIMIZE:
    case WindowEventKind::MAXIMIZE:
    case WindowEventKind::REDRAW:
    case WindowEventKind::OPEN_ICON:
    case WindowEventKind::ICON_SELECTED:
    case WindowEventKind::ICON_MOVED:
        return true;
    case WindowEventKind::MENU_ITEM:
        return event.index >= MENU_MOVE && event.index <= MENU_MINIMIZE;
    default:
        return false;
    }
}

// The maximise button and "(Un)maximize"; the third item of a window that cannot be resized
// is "Minimize".
void toggleMaximize(Window* window) {
    if (window == nullptr || (window->flags & WF_RESIZABLE) == 0) {
        minimizeActive();
        return;
    }
    if (window->flags & WF_MAXIMIZED) {
        unmaximizeWindow(window);
        fullRedrawPending = 1;
    } else {
        maximizeWindow(window);
    }
    window->flags |= WF_RESIZED;
}

// A window-menu item, or the key that stands for it, on the active window.
void carryOutMenuItem(int16_t item, Window* window) {
    switch (item) {
    case MENU_MINIMIZE:
        minimizeActive();
        break;
    case MENU_RESIZE:
        if (window != nullptr) {
            keyboardResizeWindow(window);
        }
        break;
    case MENU_MAXIMIZE:
        toggleMaximize(window);
        break;
    case MENU_CLOSE:
        if (window != nullptr) {
            destroyWindow(window);
        }
        break;
    case MENU_MOVE:
        if (window != nullptr) {
            keyboardMoveWindow(window);
        }
        break;
    default:
        break;
    }
}

// 6. What the event asks for. The events that act on the active window do nothing when
// there is none. Every action may paint, also where the pointer is shown, so the pointer comes
// off first and is saved under afterwards; a save over a pointer still shown would keep the
// pointer itself as the background.
void carryOut(WindowEvent event) {
    if (!hasAction(event)) {
        return;
    }
    pointer(PTR_HIDE);
    Window* window = active();
    switch (event.kind) {
    case WindowEventKind::CASCADE:
        if (windowCount != 0) {
            cascadeWindows();
        }
        break;
    case WindowEventKind::TILE:
        if (windowCount != 0) {
            tileWindows();
        }
        break;
    case WindowEventKind::MINIMIZE_ALL:
        while (active() != nullptr) {
            minimizeWindow(active());
        }
        // The clocks stay on screen.
        for (int i = windowCount - 1; i >= 0; i--) {
            if (isClock(windowList[i])) {
                restoreWindow(static_cast<int16_t>(i));
            }
        }
        break;
    case WindowEventKind::MINIMIZE:
        minimizeActive();
        break;
    case WindowEventKind::MAXIMIZE:
        toggleMaximize(window);
        break;
    case WindowEventKind::MENU_ITEM:
        carryOutMenuItem(event.index, window);
        break;
    case WindowEventKind::REDRAW:
        if (window != nullptr) {
            drawWindow(window, true, WD_ALL);
        }
        break;
    case WindowEventKind::OPEN_ICON:
        openSelectedIcon(loopMouse);
        break;
    case WindowEventKind::ICON_SELECTED:
    case WindowEventKind::ICON_MOVED:
        fullRedraw();
        break;
    default:
        break;
    }
    pointer(PTR_SAVE);
}

} // namespace

void noteInputActivity() {
    idleSeconds = 0;
}

namespace {
[[maybe_unused]] const bool inputActivityRegistered = (inputActivityHook = noteInputActivity, true);
} // namespace

void resetMainLoop() {
    idleSeconds = 0;
    fullRedrawPending = 1;
    loopMouse = nullptr;
    pendingEvent = noEvent();
    pendingKey = 0;
    lastSeconds = 0;
    redrawsShown = 0;
}

void runMainLoop() {
    for (;;) {
        // 1. Idle time and the screen saver.
        countIdleTime();

        // 2. The mouse; a drag or resize leaves the whole screen to be painted again.
        if (loopMouse != nullptr) {
            pendingEvent = handleWindowMouse(loopMouse, active());
            if (pendingEvent.kind == WindowEventKind::REDRAW) {
                pointer(PTR_DRAW);
                fullRedraw();
                pointer(PTR_SAVE);
            }
        }

        // 3. The keyboard and the global keys.
        bool atOnce = false;
        if (!readKeyboard(&atOnce)) {
            return;
        }

        if (!atOnce) {
            // 4. The window handlers.
            callHandlers();

            // 5. A full redraw somebody asked for.
            if (fullRedrawPending) {
                fullRedraw();
                pointer(PTR_SAVE);
                fullRedrawPending = 0;
            }
        }

        // 6. Carry the event out; the next pass starts with none.
        carryOut(pendingEvent);
        pendingEvent = noEvent();

        // 7. A full redraw leaves the pointer saved under but not drawn: shown now, it does
        // not wait for the next movement of the mouse.
        if (redrawsShown != desktopRedraws) {
            redrawsShown = desktopRedraws;
            pointer(PTR_DRAW);
        }
    }
}

void tileWindows() {
    // 1. The windows to arrange: all but the clocks.
    uint16_t n = 0;
    for (uint16_t i = 0; i < windowCount; i++) {
        n = static_cast<uint16_t>(n + (isClock(windowList[i]) ? 0 : 1));
    }
    if (n == 0) {
        return;
    }

    // 2. The grid: at most three times as many columns as rows.
    uint16_t columns = n;
    uint16_t rows = 0;
    for (;;) {
        rows++;
        if (3 * rows >= columns) {
            break;
        }
        columns = static_cast<uint16_t>(columns / 2);
    }
    if (n % columns != 0) {
        rows++;
    }

    // 3. The cells.
    const int16_t cellWidth = static_cast<int16_t>(ScreenWidth / columns);
    const int16_t cellHeight = static_cast<int16_t>(ScreenHeight / rows);

    // 4. From the highest slot down, so that slot 0 ends up on top and active.
    for (int slot = n - 1; slot >= 0; slot--) {
        int index = -1;
        for (int seen = -1; seen < slot;) {
            index++;
            if (!isClock(windowList[index])) {
                seen++;
            }
        }
        Window* window = windowList[index];
        window->flags &= static_cast<uint8_t>(~(WF_MAXIMIZED | WF_MINIMIZED));
        window->flags |= WF_RESIZED;
        if (window->flags & WF_RESIZABLE) {
            int16_t height = static_cast<int16_t>(cellHeight - (FontHeight + 2));
            window->height = height < MIN_TILE_SIZE ? MIN_TILE_SIZE : height;
            window->width = cellWidth < MIN_TILE_SIZE ? MIN_TILE_SIZE : cellWidth;
        }
        // A cell past the right edge wraps to the next row down.
        int32_t x = slot * cellWidth;
        int32_t y = 0;
        while (static_cast<uint16_t>(ScreenWidth - window->width) < x) {
            x -= ScreenWidth;
            if (x < 0) {
                x = 0;
            }
            y += cellHeight;
        }
        window->x = static_cast<int16_t>(x);
        window->y = static_cast<int16_t>(y);
        fitWindowOnScreen(window); // a wrapped cell may start below the screen
        activateWindow(static_cast<int16_t>(index), false);
    }

    // 5. The new picture.
    fullRedraw();
}

void cascadeWindows() {
    const uint16_t step = static_cast<uint16_t>(FontHeight + 2);
    uint16_t x = 40;
    uint16_t y = 0;
    for (uint16_t i = 0; i < windowCount; i++) {
        Window* window = windowList[i];
        if (isClock(window)) {
            continue;
        }
        window->flags &= static_cast<uint8_t>(~(WF_MINIMIZED | WF_MAXIMIZED));
        x = static_cast<uint16_t>(x + step);
        y = static_cast<uint16_t>(y + step);
        window->x = static_cast<int16_t>(x);
        window->y = static_cast<int16_t>(y);
        fitWindowOnScreen(window);
        // The restart takes effect from the next window on.
        if (x > static_cast<uint16_t>(ScreenWidth - 200)) {
            x = 0;
        }
        if (y > static_cast<uint16_t>(ScreenHeight - 100)) {
            y = 0;
        }
        activateWindow(static_cast<int16_t>(i), false);
    }
    fullRedraw();
}

void runScreenSaver(MouseState* mouse) {
    char path[26] = {};
    snprintf(path, sizeof path, "SCRNSVRS/%s", SaverProgram);
    // A name without its extension is looked up as every program's is: .COM, .EXE, .BAT.
    if (!strchr(SaverProgram, '.')) {
        static const char* const extensions[] = {".COM", ".EXE", ".BAT"};
        for (const char* extension : extensions) {
            char candidate[sizeof path] = {};
            snprintf(candidate, sizeof candidate, "SCRNSVRS/%s%s", SaverProgram, extension);
            if (char* found = findProgram(candidate)) {
                farFree(found);
                memcpy(path, candidate, sizeof path);
                break;
            }
        }
    }
    runProgram(nullptr, path, nullptr, mouse, 0);
    idleSeconds = 0;
}
