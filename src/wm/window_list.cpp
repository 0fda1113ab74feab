// The window list: creating, destroying, stacking, minimising and maximising windows.
#include <cstring>

#include "dos/file.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "pc/heap.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// Every window's menuItems array points at these same texts, which is why releasing a window frees
// the array but not its entries.
const char* const MOVE_ITEM = "Move window";
const char* const CLOSE_ITEM = "Close window";
const char* const MAXIMIZE_ITEM = "(Un)maximize";
const char* const RESIZE_ITEM = "Resize";
const char* const MINIMIZE_ITEM = "Minimize";

// Has to agree with the bar height drawWindow uses, as the body is painted directly below it.
int16_t titleBarHeight() {
    return static_cast<int16_t>(shell.look.fontHeight + 2);
}

// Reallocates a list array to `entries` elements of `size` bytes; null when that failed.
void* resizeArray(void* array, uint16_t entries, uint32_t size) {
    if (array == nullptr) {
        return farAlloc(entries * size);
    }
    return farRealloc(array, entries * size);
}

// Enough for a window that never got into the list: createWindow calls it when a step fails,
// before there can be widgets, hit rectangles or appData. Members whose step was not reached are
// still null then.
void releaseWindowRecord(Window* window) {
    farFree(window->menuItems);
    farFree(window->icon);
    farFree(window->title);
    farFree(window);
}

// Everything a listed window owns, then the record.
void releaseWindow(Window* window) {
    // Goes first, while the record and its widgets array are still allocated.
    releaseWindowWidgets(window);
    farFree(window->hitRects);
    farFree(window->widgets);
    farFree(window->appData);
    releaseWindowRecord(window);
}

// Reads the window's icon; a missing file only leaves the window without one. False when the
// buffer could not be had.
bool loadWindowIcon(Window* window, const char* iconPath) {
    // Zeroed, so a file shorter than the bitmap leaves the remaining bytes 0. The buffer is
    // requested before the file is opened, so a memory shortage is reported even if the file is
    // missing.
    auto* buffer = static_cast<IconBitmap*>(farCalloc(1, sizeof(IconBitmap)));
    if (buffer == nullptr) {
        return false;
    }
    File* file = fileOpen(iconPath, "rb");
    if (file == nullptr) {
        farFree(buffer);
        // The icon member stays null, and the minimised strip falls back to defaultIcon.
        return true;
    }
    fileRead(buffer, 1, sizeof(IconBitmap), file);
    fileClose(file);
    window->icon = buffer;
    return true;
}

// An item's position plus one is the number runWindowMenu returns, so the order here must match
// the MENU_* constants. With both options there are five items and "Minimize" is number 5; with
// minimizable alone there are three and it is number 3, the value of MENU_MAXIMIZE.
bool fillWindowMenu(Window* window, uint8_t resizable, uint8_t minimizable) {
    uint8_t count = static_cast<uint8_t>(2 + (resizable ? 2 : 0) + (minimizable ? 1 : 0));
    window->menuItems = static_cast<const char**>(farAlloc(count * sizeof(const char*)));
    if (window->menuItems == nullptr) {
        return false;
    }
    uint8_t n = 0;
    window->menuItems[n++] = MOVE_ITEM;
    window->menuItems[n++] = CLOSE_ITEM;
    if (resizable) {
        window->menuItems[n++] = MAXIMIZE_ITEM;
        window->menuItems[n++] = RESIZE_ITEM;
    }
    if (minimizable) {
        window->menuItems[n++] = MINIMIZE_ITEM;
    }
    window->menuItemCount = n;
    return true;
}

// Activates the top-most window that is not minimised, without drawing; none leaves -1.
void activateNextWindow() {
    // Searches from the top of the stack down. activateWindow reorders windowOrder, so the loop
    // must not go on after calling it.
    for (int i = shell.windows.windowCount - 1; i >= 0; i--) {
        int16_t index = static_cast<int16_t>(shell.windows.windowOrder[i]);
        if ((shell.windows.windowList[index]->flags & WF_MINIMIZED) == 0) {
            activateWindow(index, false);
            return;
        }
    }
    shell.windows.activeWindow = -1;
}

} // namespace

// windowCount itself is unchanged; the caller raises it once the new entries are to be filled.
bool growWindowArrays() {
    uint16_t entries = static_cast<uint16_t>(shell.windows.windowCount + 1);
    auto* list =
        static_cast<Window**>(resizeArray(shell.windows.windowList, entries, sizeof(Window*)));
    if (list == nullptr) {
        return false;
    }
    // Stored at once, because a successful reallocation may have moved the block and made the old
    // pointer invalid, even if the second array then fails.
    shell.windows.windowList = list;
    auto* order =
        static_cast<uint16_t*>(resizeArray(shell.windows.windowOrder, entries, sizeof(uint16_t)));
    if (order == nullptr) {
        // With no windows there is nothing to shrink to, so the one-entry list stays and the next
        // call reallocates it. If shrinking fails, the longer list simply remains in use.
        if (shell.windows.windowCount > 0) {
            auto* shrunk = static_cast<Window**>(
                farRealloc(shell.windows.windowList, shell.windows.windowCount * sizeof(Window*)));
            if (shrunk != nullptr) {
                shell.windows.windowList = shrunk;
            }
        }
        return false;
    }
    shell.windows.windowOrder = order;
    return true;
}

void resetWindows() {
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        releaseWindow(shell.windows.windowList[i]);
    }
    farFree(shell.windows.windowList);
    farFree(shell.windows.windowOrder);
    shell.windows.windowList = nullptr;
    shell.windows.windowCount = 0;
    shell.windows.activeWindow = -1;
    shell.windows.windowOrder = nullptr;
    shell.windows.cascadeX = 40;
    shell.windows.cascadeY = 40;
    shell.windows.desktopRedraws = 0;
}

// Each step runs only while ok holds, and all of them work on a record not yet listed, so one
// failure path can release everything. The record comes from farCalloc, so no member initialisers
// run; the zeroed bytes stand in for them, and only modeless needs a different starting value.
Window* createWindow(int16_t x, int16_t y, int16_t width, int16_t height, const char* title,
                     uint8_t resizable, uint8_t minimizable, const char* iconPath,
                     WindowHandler handler) {
    // 1. The record.
    auto* window = static_cast<Window*>(farCalloc(1, sizeof(Window)));
    if (window == nullptr) {
        showOutOfMemory(nullptr);
        return nullptr;
    }

    // 2. Cascade position; the differences are compared without sign, so a window wider or
    // taller than the screen never restarts the cascade.
    if (x == -1) {
        x = static_cast<int16_t>(shell.windows.cascadeX);
        shell.windows.cascadeX = static_cast<uint16_t>(shell.windows.cascadeX + titleBarHeight());
        // For a 320-pixel screen, a width of 250 and a bar height of 10, windows open at 40, 50,
        // 60 and 70; the step to 80 then exceeds 320 - 250 = 70 and the next one starts at 40
        // again.
        if (static_cast<uint16_t>(shell.screen.screenWidth - width) < shell.windows.cascadeX) {
            shell.windows.cascadeX = 40;
        }
    }
    if (y == -1) {
        y = static_cast<int16_t>(shell.windows.cascadeY);
        shell.windows.cascadeY = static_cast<uint16_t>(shell.windows.cascadeY + titleBarHeight());
        if (static_cast<uint16_t>(shell.screen.screenHeight - height - titleBarHeight()) <
            shell.windows.cascadeY) {
            // The vertical cascade restarts at 0, not 40, and independently of the horizontal one.
            shell.windows.cascadeY = 0;
        }
    }

    // 3. Geometry and behaviour.
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    window->handler = handler;
    window->modeless = 1;

    // 4. to 7. Icon, title copy, flags and window menu.
    bool ok = iconPath == nullptr || loadWindowIcon(window, iconPath);
    if (ok) {
        size_t length = strlen(title) + 1;
        window->title = static_cast<char*>(farAlloc(static_cast<uint32_t>(length)));
        ok = window->title != nullptr;
        if (ok) {
            memcpy(window->title, title, length);
        }
    }
    // Must be set before fitWindowOnScreen, which shrinks a window only if it sees WF_RESIZABLE.
    window->flags =
        static_cast<uint8_t>((resizable ? WF_RESIZABLE : 0) | (minimizable ? WF_MINIMIZABLE : 0));
    // A cascade position past the screen's edge (or a window placed there) would leave the
    // title bar out of reach.
    fitWindowOnScreen(window);
    ok = ok && fillWindowMenu(window, resizable, minimizable);

    // 8. Room in the list.
    ok = ok && growWindowArrays();
    // growWindowArrays is the last step that can fail, so the list has no entry for this window
    // yet and releasing the record is enough.
    if (!ok) {
        releaseWindowRecord(window);
        showOutOfMemory(nullptr);
        return nullptr;
    }

    // 9. and 10. Enter it on top and show it.
    shell.windows.windowCount++;
    shell.windows.windowList[shell.windows.windowCount - 1] = window;
    shell.windows.windowOrder[shell.windows.windowCount - 1] =
        static_cast<uint16_t>(shell.windows.windowCount - 1);
    // Needs the count and both array entries in place, since it checks the index against
    // windowCount and looks it up in windowOrder.
    activateWindow(static_cast<int16_t>(shell.windows.windowCount - 1), true);
    return window;
}

void destroyWindow(Window* window) {
    int16_t index = windowIndex(window);
    if (index < 0) {
        return;
    }
    // Lowered first; the code below counts on it. Destroying index 1 of four windows leaves 3, so
    // the memmove shifts 3 - 1 = 2 entries, and the loop's <= still visits all four old order
    // entries.
    shell.windows.windowCount--;

    releaseWindow(window);

    // Out of windowList; in windowOrder its own entry goes and higher indexes move down.
    memmove(&shell.windows.windowList[index], &shell.windows.windowList[index + 1],
            (shell.windows.windowCount - index) * sizeof(Window*));
    uint16_t kept = 0;
    for (uint16_t i = 0; i <= shell.windows.windowCount; i++) {
        uint16_t entry = shell.windows.windowOrder[i];
        if (entry == static_cast<uint16_t>(index)) {
            continue;
        }
        // Compacts in place, as kept never runs ahead of i. With order 2, 0, 3, 1 and index 1
        // destroyed, the result is 1, 0, 2, which keeps the stacking of the rest.
        shell.windows.windowOrder[kept++] =
            entry > static_cast<uint16_t>(index) ? entry - 1 : entry;
    }

    // A failed shrink keeps the larger arrays; with no window left they keep their storage.
    if (shell.windows.windowCount > 0) {
        auto* list = static_cast<Window**>(
            farRealloc(shell.windows.windowList, shell.windows.windowCount * sizeof(Window*)));
        if (list != nullptr) {
            shell.windows.windowList = list;
        }
        auto* order = static_cast<uint16_t*>(
            farRealloc(shell.windows.windowOrder, shell.windows.windowCount * sizeof(uint16_t)));
        if (order != nullptr) {
            shell.windows.windowOrder = order;
        }
    }

    // activeWindow still holds an index from before the renumbering, so it is set anew here,
    // before the redraw reads it.
    activateNextWindow();
    fullRedraw();
}

void activateWindow(int16_t index, bool redraw) {
    if (index < 0 || index >= static_cast<int16_t>(shell.windows.windowCount)) {
        // A negative index is stored and means no active window; one past the end changes nothing.
        shell.windows.activeWindow = index < 0 ? index : shell.windows.activeWindow;
        return;
    }

    // Move its entry to the top of the stacking order.
    uint16_t position = 0;
    while (position < shell.windows.windowCount &&
           shell.windows.windowOrder[position] != static_cast<uint16_t>(index)) {
        position++;
    }
    if (position < shell.windows.windowCount) {
        // With order 0, 1, 2, 3 and index 1, two entries move down and 1 goes last, giving 0, 2,
        // 3, 1.
        memmove(&shell.windows.windowOrder[position], &shell.windows.windowOrder[position + 1],
                (shell.windows.windowCount - 1 - position) * sizeof(uint16_t));
        shell.windows.windowOrder[shell.windows.windowCount - 1] = static_cast<uint16_t>(index);
    }
    shell.windows.activeWindow = index;

    Window* window = shell.windows.windowList[index];
    // The drag area follows the title bar of the active window, so it has to be set again on each
    // activation.
    if (shell.pointer.dragArea != nullptr) {
        *shell.pointer.dragArea =
            DragRect{window->x, window->y, static_cast<int16_t>(window->x + window->width),
                     static_cast<int16_t>(window->y + titleBarHeight())};
    }

    // Only the title bar of the window now second from the top changes, and the new top.
    if (redraw) {
        if (shell.windows.windowCount > 1) {
            Window* below =
                shell.windows.windowList[shell.windows.windowOrder[shell.windows.windowCount - 2]];
            if ((below->flags & WF_MINIMIZED) == 0) {
                drawWindow(below, false, WD_TITLE);
            }
        }
        drawWindow(window, true, WD_ALL);
    }
}

void minimizeWindow(Window* window) {
    // Set before activateNextWindow, which would otherwise pick this same window again. The window
    // keeps its places in windowList and windowOrder.
    window->flags |= WF_MINIMIZED;
    activateNextWindow();
    fullRedraw();
}

void restoreWindow(int16_t index) {
    if (index < 0 || index >= static_cast<int16_t>(shell.windows.windowCount)) {
        return;
    }
    // Cleared before the redraw, since redrawWindows skips minimised windows. activateWindow need
    // not draw, as fullRedraw paints everything.
    shell.windows.windowList[index]->flags &= static_cast<uint8_t>(~WF_MINIMIZED);
    activateWindow(index, false);
    fullRedraw();
}

void maximizeWindow(Window* window) {
    window->flags |= WF_MAXIMIZED;
    // Saved before x, y, width and height are overwritten. Call this only for a window that is not
    // maximised, or the full-screen geometry would replace the saved one.
    window->savedX = window->x;
    window->savedY = window->y;
    window->savedWidth = window->width;
    window->savedHeight = window->height;
    window->x = 0;
    window->y = 0;
    window->width = static_cast<int16_t>(shell.screen.screenWidth);
    window->height = static_cast<int16_t>(shell.screen.screenHeight - titleBarHeight());
    drawWindow(window, true, WD_ALL);
}

// The restored window may be smaller than the area it covered, so the caller has to redraw what
// lies behind it too.
void unmaximizeWindow(Window* window) {
    window->flags &= static_cast<uint8_t>(~WF_MAXIMIZED);
    window->x = window->savedX;
    window->y = window->savedY;
    window->width = window->savedWidth;
    window->height = window->savedHeight;
}

int16_t windowIndex(const Window* window) {
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        if (shell.windows.windowList[i] == window) {
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}
