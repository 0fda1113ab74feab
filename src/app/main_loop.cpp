// The polling main loop: idle time, mouse, keyboard, window handlers and the pending event; the
// window arrangements and the screen saver.
#include "app/main_loop.h"

#include <cstdio>
#include <cstring>

#include "apps/clock.h"
#include "apps/settings.h"
#include "desktop/desktop.h"
#include "dos/dos.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "pc/heap.h"
#include "widgets/message_box.h"
#include "wm/keys.h"
#include "wm/window.h"
#include "wm/window_mouse.h"

namespace {

constexpr int16_t MIN_TILE_SIZE = 120; // smallest tiled width and body height, pixels

void pointer(int16_t operation) {
    updatePointer(shell.pointer.loopMouse, shell.screen.videoMemory, operation);
}

Window* active() {
    return shell.windows.activeWindow >= 0 ? shell.windows.windowList[shell.windows.activeWindow]
                                           : nullptr;
}

bool isClock(const Window* window) {
    return window->handler == clockHandler;
}

// "Exit to dos?"; true when answered Yes.
bool confirmExit() {
    return showMessageBox(20, 20, 200, 50, MB_YES_NO, 1, 1, "Exit to dos?", "Exit",
                          "Press [Yes] to exit, [No] to cancel", shell.pointer.loopMouse) == 0;
}

// 1. One more idle second for every change of the seconds value.
void countIdleTime() {
    if (shell.settings.saverTimeout == 0 || getTime()->second == shell.mainLoop.lastSeconds) {
        return;
    }
    shell.mainLoop.idleSeconds++;
    shell.mainLoop.lastSeconds = getTime()->second;
    if (shell.mainLoop.idleSeconds > shell.settings.saverTimeout) {
        runScreenSaver(shell.pointer.loopMouse);
    }
}

// 3. An extended key: global keys, else the active window or the desktop selection. True when
// the event is to be carried out at once, skipping the handlers and the pending redraw.
bool globalKey(uint8_t scanCode) {
    shell.mainLoop.pendingKey = scanCode;
    switch (scanCode) {
    case SCAN_ALT_TAB:
        pointer(PTR_HIDE);
        if (shell.windows.windowCount > 0) {
            restoreWindow(static_cast<int16_t>(shell.windows.windowOrder[0]));
        }
        pointer(PTR_SAVE);
        return false;
    case SCAN_ALT_F6:
        shell.mainLoop.pendingEvent = eventOf(WindowEventKind::CASCADE);
        return true;
    case SCAN_ALT_F5:
        shell.mainLoop.pendingEvent = eventOf(WindowEventKind::TILE);
        return true;
    case SCAN_ALT_F4:
        if (active() == nullptr) {
            return false;
        }
        shell.mainLoop.pendingEvent = menuEvent(MENU_CLOSE);
        return true;
    case SCAN_ALT_F3:
        shell.mainLoop.pendingEvent = menuEvent(MENU_MINIMIZE);
        return true;
    case SCAN_ALT_F2:
        shell.mainLoop.pendingEvent = eventOf(WindowEventKind::MINIMIZE_ALL);
        return true;
    case SCAN_ALT_M:
        if (active() == nullptr) {
            return false;
        }
        {
            const int16_t chosen = runWindowMenu(active(), shell.pointer.loopMouse);
            if (chosen < 0) {
                // Left without a choice: the menu may reach beyond the window, so everything
                // it covered is painted again, not just the window.
                fullRedraw();
                pointer(PTR_SAVE);
            }
            shell.mainLoop.pendingEvent = menuChoiceEvent(chosen);
            return true;
        }
    default:
        break;
    }
    if (active() != nullptr) {
        // The handler reads the scan code itself.
        dosPushKey(scanCode);
        shell.mainLoop.pendingKey = 0;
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
        shell.mainLoop.pendingKey = -1;
        return true;
    }
    shell.mainLoop.idleSeconds = 0;
    uint8_t key = dosReadKey();
    if (key == 0) {
        *atOnce = globalKey(dosReadKey());
        return true;
    }
    shell.mainLoop.pendingKey = key;
    if (key == KEY_ESC) {
        return !confirmExit();
    }
    if (key == KEY_ENTER && active() == nullptr) {
        shell.mainLoop.pendingEvent = eventOf(WindowEventKind::OPEN_ICON);
    }
    return true;
}

// 4. Every window's handler, from the last in the list to the first; the active one gets the
// event and the key, the others only their turn.
void callHandlers() {
    for (int i = shell.windows.windowCount - 1; i >= 0; i--) {
        if (i >= shell.windows.windowCount) {
            continue;
        }
        Window* window = shell.windows.windowList[i];
        if (window->handler == nullptr || (window->flags & WF_MINIMIZED)) {
            continue;
        }
        if (i == shell.windows.activeWindow) {
            shell.mainLoop.pendingEvent =
                window->handler(window, shell.mainLoop.pendingEvent, shell.pointer.loopMouse,
                                &shell.mainLoop.pendingKey);
        } else {
            window->handler(window, noEvent(), shell.pointer.loopMouse, nullptr);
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
        shell.mainLoop.fullRedrawPending = 1;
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
        if (shell.windows.windowCount != 0) {
            cascadeWindows();
        }
        break;
    case WindowEventKind::TILE:
        if (shell.windows.windowCount != 0) {
            tileWindows();
        }
        break;
    case WindowEventKind::MINIMIZE_ALL:
        while (active() != nullptr) {
            minimizeWindow(active());
        }
        // The clocks stay on screen.
        for (int i = shell.windows.windowCount - 1; i >= 0; i--) {
            if (isClock(shell.windows.windowList[i])) {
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
        openSelectedIcon(shell.pointer.loopMouse);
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
    shell.mainLoop.idleSeconds = 0;
}

void runMainLoop() {
    for (;;) {
        // 1. Idle time and the screen saver.
        countIdleTime();

        // 2. The mouse; a drag or resize leaves the whole screen to be painted again.
        if (shell.pointer.loopMouse != nullptr) {
            shell.mainLoop.pendingEvent = handleWindowMouse(shell.pointer.loopMouse, active());
            if (shell.mainLoop.pendingEvent.kind == WindowEventKind::REDRAW) {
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
            if (shell.mainLoop.fullRedrawPending) {
                fullRedraw();
                pointer(PTR_SAVE);
                shell.mainLoop.fullRedrawPending = 0;
            }
        }

        // 6. Carry the event out; the next pass starts with none.
        carryOut(shell.mainLoop.pendingEvent);
        shell.mainLoop.pendingEvent = noEvent();

        // 7. A full redraw leaves the pointer saved under but not drawn: shown now, it does
        // not wait for the next movement of the mouse.
        if (shell.mainLoop.redrawsShown != shell.windows.desktopRedraws) {
            shell.mainLoop.redrawsShown = shell.windows.desktopRedraws;
            pointer(PTR_DRAW);
        }
    }
}

void tileWindows() {
    // 1. The windows to arrange: all but the clocks.
    uint16_t n = 0;
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        n = static_cast<uint16_t>(n + (isClock(shell.windows.windowList[i]) ? 0 : 1));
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
    const int16_t cellWidth = static_cast<int16_t>(shell.screen.screenWidth / columns);
    const int16_t cellHeight = static_cast<int16_t>(shell.screen.screenHeight / rows);

    // 4. From the highest slot down, so that slot 0 ends up on top and active.
    for (int slot = n - 1; slot >= 0; slot--) {
        int index = -1;
        for (int seen = -1; seen < slot;) {
            index++;
            if (!isClock(shell.windows.windowList[index])) {
                seen++;
            }
        }
        Window* window = shell.windows.windowList[index];
        window->flags &= static_cast<uint8_t>(~(WF_MAXIMIZED | WF_MINIMIZED));
        window->flags |= WF_RESIZED;
        if (window->flags & WF_RESIZABLE) {
            int16_t height = static_cast<int16_t>(cellHeight - (shell.look.fontHeight + 2));
            window->height = height < MIN_TILE_SIZE ? MIN_TILE_SIZE : height;
            window->width = cellWidth < MIN_TILE_SIZE ? MIN_TILE_SIZE : cellWidth;
        }
        // A cell past the right edge wraps to the next row down.
        int32_t x = slot * cellWidth;
        int32_t y = 0;
        while (static_cast<uint16_t>(shell.screen.screenWidth - window->width) < x) {
            x -= shell.screen.screenWidth;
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
    const uint16_t step = static_cast<uint16_t>(shell.look.fontHeight + 2);
    uint16_t x = 40;
    uint16_t y = 0;
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        Window* window = shell.windows.windowList[i];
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
        if (x > static_cast<uint16_t>(shell.screen.screenWidth - 200)) {
            x = 0;
        }
        if (y > static_cast<uint16_t>(shell.screen.screenHeight - 100)) {
            y = 0;
        }
        activateWindow(static_cast<int16_t>(i), false);
    }
    fullRedraw();
}

void runScreenSaver(MouseState* mouse) {
    char path[26] = {};
    snprintf(path, sizeof path, "SCRNSVRS/%s", shell.settings.saverProgram);
    // A name without its extension is looked up as every program's is: .COM, .EXE, .BAT.
    if (!strchr(shell.settings.saverProgram, '.')) {
        static const char* const extensions[] = {".COM", ".EXE", ".BAT"};
        for (const char* extension : extensions) {
            char candidate[sizeof path] = {};
            snprintf(candidate, sizeof candidate, "SCRNSVRS/%s%s", shell.settings.saverProgram,
                     extension);
            if (char* found = findProgram(candidate)) {
                farFree(found);
                memcpy(path, candidate, sizeof path);
                break;
            }
        }
    }
    runProgram(nullptr, path, nullptr, mouse, 0);
    shell.mainLoop.idleSeconds = 0;
}
