// The window menu and moving or resizing the active window with the arrow keys.
#include "dos/dos.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "wm/keys.h"
#include "wm/window.h"
#include "wm/window_mouse.h"

namespace {

int16_t rowHeight() {
    return static_cast<int16_t>(shell.look.fontHeight + 2);
}
// Below the title bar; a window at the bottom of the screen (a clock) has its menu above the
// title bar instead, where all of it can be seen and chosen.
int16_t menuTop(const Window* window) {
    const int16_t height = static_cast<int16_t>(window->menuItemCount * rowHeight());
    const int16_t below = static_cast<int16_t>(window->y + rowHeight());
    if (below + height > shell.screen.screenHeight && window->y - height >= 0) {
        return static_cast<int16_t>(window->y - height);
    }
    return below;
}

bool insideMenu(const Window* window, const MouseState* mouse) {
    const int16_t top = menuTop(window);
    return window->x < mouse->x && mouse->x < window->x + MENU_ITEM_WIDTH && top < mouse->y &&
           mouse->y < top + window->menuItemCount * rowHeight();
}

int16_t itemUnder(const Window* window, const MouseState* mouse) {
    return static_cast<int16_t>((mouse->y - menuTop(window)) / rowHeight());
}

// One look at the mouse: -1 while nothing was pressed, else the menu's result.
int16_t menuMouseStep(Window* window, MouseState* mouse) {
    followPointer(mouse);
    if (!leftButtonDown(mouse)) {
        return -1;
    }
    if (!insideMenu(window, mouse)) {
        return MENU_DISMISSED;
    }
    int16_t shown = -1;
    while (leftButtonDown(mouse)) {
        followPointer(mouse);
        int16_t item = itemUnder(window, mouse);
        if (item != shown && item >= 0 && item < window->menuItemCount) {
            updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
            drawWindowMenu(window, item);
            updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
            shown = item;
        }
    }
    if (insideMenu(window, mouse)) {
        return static_cast<int16_t>(itemUnder(window, mouse) + 1);
    }
    return MENU_DISMISSED;
}

// The outline of the window as it stands, title bar included.
void showOutline(const Window* window, uint8_t operation) {
    dragFrame(window->x, window->y, window->width,
              static_cast<int16_t>(window->height + rowHeight()), operation);
}

void beginOutline(Window* window) {
    window->flags |= WF_OUTLINED;
    fullRedraw();
    showOutline(window, DF_BEGIN);
}

void endOutline(Window* window) {
    showOutline(window, DF_END);
    window->flags &= static_cast<uint8_t>(~WF_OUTLINED);
    fullRedraw();
}

// Waits for a key: -1 for Enter or Esc, the scan code of an extended key, 0 for any other
// character (which moves nothing).
int16_t readOutlineKey() {
    uint8_t key = dosReadKey();
    if (key == KEY_ENTER || key == KEY_ESC) {
        return -1;
    }
    return key == 0 ? dosReadKey() : 0;
}

} // namespace

void drawWindowMenu(Window* window, int16_t selected) {
    const int16_t h = shell.look.fontHeight;
    const int16_t row = rowHeight();
    const int16_t top = menuTop(window);
    drawFrame(static_cast<int16_t>(window->x + 2), static_cast<int16_t>(window->y + 2),
              static_cast<int16_t>(h - 2), static_cast<int16_t>(h - 2), FS_SUNKEN);
    drawFrame(window->x, top, MENU_ITEM_WIDTH, static_cast<int16_t>(window->menuItemCount * row),
              FS_RAISED);
    for (int16_t i = 0; i < window->menuItemCount; i++) {
        const int16_t left = window->x;
        const int16_t itemTop = static_cast<int16_t>(top + i * row);
        const bool chosen = i == selected;
        fillRect(left, itemTop, MENU_ITEM_WIDTH, row,
                 chosen ? shell.look.menuSelectedColor : shell.look.menuColor,
                 shell.screen.videoMemory);
        drawText(static_cast<int16_t>(left + 2), static_cast<int16_t>(itemTop + 1),
                 window->menuItems[i],
                 chosen ? shell.look.menuSelectedTextColor : shell.look.textColor,
                 shell.look.fontHeight, static_cast<int16_t>(left + MENU_ITEM_WIDTH), 0);
        drawLine(static_cast<int16_t>(left + 2), static_cast<int16_t>(itemTop + h),
                 static_cast<int16_t>(left + MENU_ITEM_WIDTH - 2),
                 static_cast<int16_t>(itemTop + h), shell.look.menuLineColor,
                 shell.screen.videoMemory);
    }
}

int16_t runWindowMenu(Window* window, MouseState* mouse) {
    // 1. Show the menu with its first item selected.
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    drawWindowMenu(window, 0);
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    int16_t selected = 0;

    // 2. The press that opened the menu is not a choice.
    if (mouse != nullptr) {
        waitForRelease(mouse, true);
    }

    // 3. Mouse and keyboard until a choice. Keys are compared by code alone, so the scan
    // code after a 0 is read as the next key.
    for (;;) {
        if (mouse != nullptr) {
            int16_t result = menuMouseStep(window, mouse);
            if (result != -1) {
                return result;
            }
        }
        if (!dosKeyWaiting()) {
            continue;
        }
        uint8_t key = dosReadKey();
        if (key == 0) {
            continue;
        }
        if (key == SCAN_DOWN && selected < window->menuItemCount - 1) {
            selected++;
        }
        if (key == SCAN_UP && selected > 0) {
            selected--;
        }
        // The pointer may stand on the menu: it comes off first, or its pixels and the old
        // selection under it would stay behind when it moves.
        updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
        drawWindowMenu(window, selected);
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        if (key == KEY_ENTER) {
            return static_cast<int16_t>(selected + 1);
        }
        if (key == KEY_ESC) {
            return MENU_ESCAPED;
        }
    }
}

WindowEvent menuChoiceEvent(int16_t chosen) {
    return chosen > 0 ? menuEvent(chosen) : eventOf(WindowEventKind::REDRAW);
}

void moveWindowBy(Window* window, int16_t dx, int16_t dy) {
    window->x = static_cast<int16_t>(window->x + dx);
    window->y = static_cast<int16_t>(window->y + dy);
    if (shell.pointer.dragArea != nullptr) {
        shell.pointer.dragArea->x1 = static_cast<int16_t>(shell.pointer.dragArea->x1 + dx);
        shell.pointer.dragArea->y1 = static_cast<int16_t>(shell.pointer.dragArea->y1 + dy);
        shell.pointer.dragArea->x2 = static_cast<int16_t>(shell.pointer.dragArea->x2 + dx);
        shell.pointer.dragArea->y2 = static_cast<int16_t>(shell.pointer.dragArea->y2 + dy);
    }
}

void keyboardMoveWindow(Window* window) {
    beginOutline(window);
    for (int16_t scan; (scan = readOutlineKey()) >= 0;) {
        int16_t dx = scan == SCAN_LEFT ? -1 : scan == SCAN_RIGHT ? 1 : 0;
        int16_t dy = scan == SCAN_UP ? -1 : scan == SCAN_DOWN ? 1 : 0;
        moveWindowBy(window, dx, dy);
        showOutline(window, DF_MOVE);
    }
    endOutline(window);
}

void keyboardResizeWindow(Window* window) {
    beginOutline(window);
    // Width and body height stop at 0: the outline and the primitives take no negative sizes.
    for (int16_t scan; (scan = readOutlineKey()) >= 0;) {
        int16_t dw = scan == SCAN_LEFT ? -1 : scan == SCAN_RIGHT ? 1 : 0;
        int16_t dh = scan == SCAN_UP ? -1 : scan == SCAN_DOWN ? 1 : 0;
        if (window->width + dw < 0) {
            dw = 0;
        }
        if (window->height + dh < 0) {
            dh = 0;
        }
        window->width = static_cast<int16_t>(window->width + dw);
        window->height = static_cast<int16_t>(window->height + dh);
        if (shell.pointer.dragArea != nullptr) {
            shell.pointer.dragArea->x2 = static_cast<int16_t>(shell.pointer.dragArea->x2 + dw);
        }
        showOutline(window, DF_RESIZE);
    }
    window->flags |= WF_RESIZED;
    endOutline(window);
}
