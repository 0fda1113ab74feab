// The text viewer window: opening a file, the font buttons, resizing and the scroll keys.
#include "apps/text_viewer.h"

#include <cstdio>

#include "dos/dos.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/keys.h"
#include "wm/window.h"

namespace {

// Widget indexes; also the events of their hit rectangles.
constexpr int16_t WIDGET_LIST = 0;
constexpr int16_t WIDGET_VERTICAL = 1;
constexpr int16_t WIDGET_HORIZONTAL = 2;
constexpr int16_t BUTTON_MONOSPACE = 3;
constexpr int16_t BUTTON_NORMAL = 4;

int16_t listRows(const Widget* list) {
    return static_cast<int16_t>(list->height / (shell.look.fontHeight + 2));
}

// Steps of one line (down > 0) until the first or the last position of the bar.
void stepLines(Widget* list, Widget* bar, int32_t steps) {
    for (; steps > 0 && list->topRow < bar->count; steps--) {
        list->topRow++;
    }
    for (; steps < 0 && list->topRow > 0; steps++) {
        list->topRow--;
    }
    bar->position = list->topRow;
}

// Steps of one column (right > 0). Left stops at column 0; right at the bar's largest
// position, beyond which neither the 16-bit column nor the bar's thumb can go.
void stepColumns(Widget* list, Widget* bar, int32_t steps) {
    for (; steps > 0 && list->position < bar->count; steps--) {
        list->position++;
    }
    for (; steps < 0 && list->position > 0; steps++) {
        list->position--;
    }
    bar->position = list->position;
}

// Draws widgets of the window with the pointer taken off the screen meanwhile.
void redrawWidgets(Window* window, MouseState* mouse, int16_t first, int16_t last) {
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    for (int16_t i = first; i <= last; i++) {
        drawWidget(window, i);
    }
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
}

} // namespace

Window* showTextViewer(const char* name, const char* fullPath, MouseState* mouse) {
    // 1. The window, titled after the listed name.
    char title[TEXT_VIEWER_TITLE_SIZE];
    snprintf(title, sizeof title, "%s - Text viewer", name);
    Window* window = createWindow(-1, -1, 300, 190, title, 1, 1, nullptr, textViewerHandler);
    if (window == nullptr) {
        return abandonWindow(nullptr);
    }

    // 2. The list takes no selection; the bars drive its first line and its first column.
    const int16_t rowHeight = static_cast<int16_t>(shell.look.fontHeight + 2);
    Widget* list = newList(window, 10, 32, 275, 125, nullptr, 0);
    if (list != nullptr) {
        list->flags = static_cast<uint16_t>(list->flags & ~WG_SELECTABLE);
    }
    Widget* vertical = list ? newScrollBar(window, 286, 32, 0, 99, 0, 0, &list->topRow) : nullptr;
    const bool made =
        vertical != nullptr &&
        newScrollBar(window, 10, 158, 1, 249, TEXT_VIEWER_COLUMNS_MAX, 0, &list->position) &&
        newButton(window, 10, 10, 120, rowHeight, "\x11Monospace font", shell.look.textColor) &&
        newButton(window, 132, 10, 100, rowHeight, "\x11Normal font", shell.look.textColor);
    if (!made) {
        return abandonWindow(window);
    }

    // 3. The text; a file that cannot be shown leaves the window open with what it has.
    if (loadTextFile(fullPath, list, vertical, window) == 0) {
        showMessageBox(20, 20, 250, 50, MB_OK, 0, 0, "Too big file! Use text editor to open it.",
                       "Info", nullptr, mouse);
    }

    // 4.
    drawWindow(window, true, WD_BODY);
    return window;
}

WindowEvent textViewerHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key) {
    // 1. Keys scroll or pick the font; the key stays in its cell.
    if (key != nullptr && *key != -1) {
        if (*key == 0) {
            textViewerKey(window);
        } else if (*key == 'M' || *key == 'm') {
            event = hitEvent(BUTTON_MONOSPACE);
        } else if (*key == 'N' || *key == 'n') {
            event = hitEvent(BUTTON_NORMAL);
        }
    }

    // 2. A new size: the list and the bars follow, and the screen is painted again.
    if (window->flags & WF_RESIZED) {
        layoutTextViewer(window);
        if (window->flags & WF_MAXIMIZED) {
            drawWindow(window, windowIndex(window) == shell.windows.activeWindow, WD_BODY);
        } else {
            redrawDesktop();
            redrawWindows();
            shell.mainLoop.fullRedrawPending = 0;
        }
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        window->flags = static_cast<uint8_t>(window->flags & ~WF_RESIZED);
    }

    // 3.-5. The fonts. Without its font file the monospace font is not chosen: the list would
    // have no glyphs to draw.
    Widget* list = window->widgets[WIDGET_LIST];
    if (isHit(event, BUTTON_MONOSPACE)) {
        if (shell.screen.monoFont == nullptr) {
            loadFont(shell.look.monoFontName, &shell.screen.monoFont);
        }
        if (shell.screen.monoFont != nullptr) {
            list->flags = static_cast<uint16_t>(list->flags | WG_MONOSPACE);
        }
    } else if (isHit(event, BUTTON_NORMAL)) {
        list->flags = static_cast<uint16_t>(list->flags & ~WG_MONOSPACE);
    }
    if (isHit(event, BUTTON_MONOSPACE) || isHit(event, BUTTON_NORMAL)) {
        redrawWidgets(window, mouse, WIDGET_LIST, WIDGET_LIST);
    }

    // 6.
    return event;
}

void textViewerKey(Window* window) {
    Widget* list = window->widgets[WIDGET_LIST];
    Widget* vertical = window->widgets[WIDGET_VERTICAL];
    Widget* horizontal = window->widgets[WIDGET_HORIZONTAL];
    const int16_t rows = listRows(list);
    const int16_t page = static_cast<int16_t>(list->width / 8);
    switch (dosReadKey()) {
    case SCAN_UP:
        stepLines(list, vertical, -1);
        break;
    case SCAN_PGUP:
        stepLines(list, vertical, -rows);
        break;
    case SCAN_PGDN:
        stepLines(list, vertical, rows);
        break;
    case SCAN_LEFT:
        stepColumns(list, horizontal, -1);
        break;
    case SCAN_RIGHT:
        stepColumns(list, horizontal, 1);
        break;
    case SCAN_HOME:
        stepColumns(list, horizontal, -page);
        break;
    case SCAN_END:
        stepColumns(list, horizontal, page);
        break;
    case SCAN_CTRL_HOME:
        stepLines(list, vertical, -static_cast<int32_t>(list->topRow));
        break;
    case SCAN_CTRL_END:
        stepLines(list, vertical, static_cast<int32_t>(vertical->count) - list->topRow);
        break;
    case SCAN_DOWN:
    default:
        stepLines(list, vertical, 1);
        break;
    }
    redrawWidgets(window, shell.pointer.loopMouse, WIDGET_LIST, WIDGET_HORIZONTAL);
}
