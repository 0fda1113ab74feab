// Widget records: the six constructors, appending widgets and hit rectangles, and release.
#include <cstring>

#include "gfx/gfx.h"
#include "pc/heap.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// Body coordinates start fontHeight + 2 pixels below the window's y, under the title bar.
int16_t titleHeight() {
    return static_cast<int16_t>(shell.look.fontHeight + 2);
}

// Gives the widget its own copy of text (none for null); false when memory ran out.
bool giveText(Widget* widget, const char* text) {
    if (text == nullptr) {
        return true;
    }
    const uint32_t size = static_cast<uint32_t>(strlen(text)) + 1;
    widget->text = static_cast<char*>(farAlloc(size));
    if (widget->text == nullptr) {
        return false;
    }
    memcpy(widget->text, text, size);
    return true;
}

// Takes the widget added last out of the window again, so a failed constructor leaves the
// array as it found it: freed when it was empty before, otherwise shrunk back if possible.
void dropLastWidget(Window* window) {
    window->widgetCount -= 1;
    if (window->widgetCount == 0) {
        farFree(window->widgets);
        window->widgets = nullptr;
        return;
    }
    void* shrunk = farRealloc(window->widgets, window->widgetCount * sizeof(Widget*));
    if (shrunk != nullptr) {
        window->widgets = static_cast<Widget**>(shrunk);
    }
}

// Releases a widget whose construction failed. A list's row strings stay with the caller:
// they pass to the list only once it has been added to its window.
void discardWidget(Widget* widget) {
    farFree(widget->items);
    widget->items = nullptr;
    releaseWidget(widget);
}

// Appends the finished widget and, unless it is a label, its hit rectangle; on failure it
// undoes the append and releases the widget. The widget on success, else null.
Widget* attach(Window* window, Widget* widget, int16_t width, int16_t height) {
    if (addWidget(window, widget) == 0) {
        discardWidget(widget);
        return nullptr;
    }
    if (widget->kind != WK_LABEL && addHitRect(window, widget->x, widget->y, width, height) == 0) {
        dropLastWidget(window);
        discardWidget(widget);
        return nullptr;
    }
    return widget;
}

// attach, for a widget that still needs its copy of text.
Widget* attachWithText(Window* window, Widget* widget, const char* text, int16_t width,
                       int16_t height) {
    if (!giveText(widget, text)) {
        releaseWidget(widget);
        return nullptr;
    }
    return attach(window, widget, width, height);
}

Widget* newRecord(uint8_t kind, int16_t x, int16_t y) {
    Widget* widget = static_cast<Widget*>(farCalloc(1, sizeof(Widget)));
    if (widget == nullptr) {
        return nullptr;
    }
    *widget = Widget{};
    widget->kind = kind;
    widget->x = x;
    widget->y = y;
    return widget;
}

// Grows a window array to `count` elements of `size` bytes; null on failure (old one kept).
void* growArray(void* array, uint16_t count, uint32_t size) {
    if (array == nullptr) {
        return farAlloc(size);
    }
    return farRealloc(array, count * size);
}

} // namespace

int16_t addWidget(Window* window, Widget* widget) {
    window->widgetCount += 1;
    void* grown = growArray(window->widgets, window->widgetCount, sizeof(Widget*));
    if (grown == nullptr) {
        window->widgetCount -= 1;
        return 0;
    }
    window->widgets = static_cast<Widget**>(grown);
    window->widgets[window->widgetCount - 1] = widget;
    return 1;
}

int16_t addHitRect(Window* window, int16_t x, int16_t y, int16_t width, int16_t height) {
    window->hitRectCount += 1;
    void* grown = growArray(window->hitRects, window->hitRectCount, sizeof(HitRect));
    if (grown == nullptr) {
        window->hitRectCount -= 1;
        return 0;
    }
    window->hitRects = static_cast<HitRect*>(grown);
    HitRect* rect = &window->hitRects[window->hitRectCount - 1];
    rect->x1 = x;
    rect->y1 = static_cast<int16_t>(y + titleHeight());
    rect->x2 = static_cast<int16_t>(x + width);
    rect->y2 = static_cast<int16_t>(y + height + titleHeight());
    rect->widget = static_cast<uint16_t>(window->widgetCount - 1);
    return 1;
}

void recomputeHitRects(Window* window) {
    uint16_t k = 0;
    for (uint16_t i = 0; i < window->widgetCount && k < window->hitRectCount; i++) {
        const Widget* widget = window->widgets[i];
        if ((widget->kind & 0x1F) == WK_LABEL) {
            continue;
        }
        HitRect* rect = &window->hitRects[k++];
        int16_t width = widget->width;
        int16_t height = widget->height;
        if ((widget->kind & 0x1F) == WK_SCROLLBAR) {
            // The track plus two 13-pixel arrow ends along the axis, 12 across it.
            const bool horizontal = (widget->flags & WG_HORIZONTAL) != 0;
            width = horizontal ? static_cast<int16_t>(widget->width + 26) : ScrollBarThickness;
            height = horizontal ? ScrollBarThickness : static_cast<int16_t>(widget->width + 26);
        }
        rect->x1 = widget->x;
        rect->y1 = static_cast<int16_t>(widget->y + titleHeight());
        rect->x2 = static_cast<int16_t>(widget->x + width);
        rect->y2 = static_cast<int16_t>(widget->y + height + titleHeight());
    }
}

Widget* newLabel(Window* window, int16_t x, int16_t y, const char* text, uint8_t textColor) {
    Widget* widget = newRecord(WK_LABEL, x, y);
    if (widget == nullptr) {
        return nullptr;
    }
    widget->textColor = textColor;
    return attachWithText(window, widget, text, 0, 0);
}

Widget* newButton(Window* window, int16_t x, int16_t y, int16_t width, int16_t height,
                  const char* caption, uint8_t textColor) {
    Widget* widget = newRecord(WK_BUTTON, x, y);
    if (widget == nullptr) {
        return nullptr;
    }
    widget->width = width;
    widget->height = height;
    widget->textColor = textColor;
    return attachWithText(window, widget, caption, width, height);
}

Widget* newTextField(Window* window, int16_t x, int16_t y, int16_t width, int16_t height,
                     const char* text, uint16_t bufferSize) {
    Widget* widget = newRecord(WK_TEXTFIELD, x, y);
    if (widget == nullptr) {
        return nullptr;
    }
    widget->width = width;
    widget->height = height;
    widget->count = bufferSize;
    if (bufferSize != 0) {
        widget->text = static_cast<char*>(farCalloc(bufferSize, 1));
        if (widget->text == nullptr) {
            releaseWidget(widget);
            return nullptr;
        }
        // At most bufferSize - 1 characters, so the buffer always ends in a zero byte.
        if (text != nullptr) {
            strncpy(widget->text, text, bufferSize - 1);
        }
    }
    return attach(window, widget, width, height);
}

Widget* newList(Window* window, int16_t x, int16_t y, int16_t width, int16_t height, char** rows,
                uint16_t rowCount) {
    Widget* widget = newRecord(WK_LIST, x, y);
    if (widget == nullptr) {
        return nullptr;
    }
    widget->flags = WG_SELECTABLE;
    widget->width = width;
    widget->height = height;
    widget->count = rowCount;
    widget->linkIndex = -1;
    widget->selected = -1;
    // An empty row array gets no array; the strings themselves pass to the list only once
    // it exists, so a failure leaves them with the caller.
    if (rows != nullptr && rowCount != 0) {
        widget->items = static_cast<char**>(farAlloc(rowCount * sizeof(char*)));
        if (widget->items == nullptr) {
            releaseWidget(widget);
            return nullptr;
        }
        memcpy(widget->items, rows, rowCount * sizeof(char*));
    }
    return attach(window, widget, width, height);
}

Widget* newScrollBar(Window* window, int16_t x, int16_t y, uint8_t horizontal, int16_t length,
                     uint16_t maximum, int16_t linkIndex, uint16_t* linkedValue) {
    Widget* widget = newRecord(WK_SCROLLBAR, x, y);
    if (widget == nullptr) {
        return nullptr;
    }
    widget->flags = horizontal ? WG_HORIZONTAL : 0;
    widget->width = length;
    widget->count = maximum;
    widget->linkIndex = linkIndex;
    widget->linkedValue = linkedValue;
    // A horizontal bar's first rectangle is 14 high; recomputeHitRects makes it 12.
    const int16_t along = static_cast<int16_t>(length + 26);
    return horizontal ? attach(window, widget, along, 14)
                      : attach(window, widget, ScrollBarThickness, along);
}

Widget* newIconButton(Window* window, int16_t x, int16_t y, const char* caption,
                      const char* iconPath) {
    Widget* widget = newRecord(WK_ICONBUTTON, x, y);
    if (widget == nullptr) {
        return nullptr;
    }
    widget->width = IconButtonWidth;
    widget->height = IconButtonHeight;
    if (loadIconFile(&widget->icon, iconPath) == 0) {
        releaseWidget(widget);
        return nullptr;
    }
    return attachWithText(window, widget, caption, IconButtonWidth, IconButtonHeight);
}

const char* listRow(const Widget* list, uint16_t row) {
    if (row >= list->count) {
        return nullptr;
    }
    if (list->lines != nullptr) {
        return list->lines[row];
    }
    if (list->items != nullptr) {
        return list->items[row];
    }
    return list->rowSource != nullptr ? list->rowSource->rowText(list->rowSource, row) : nullptr;
}

void releaseWidget(Widget* widget) {
    if (widget == nullptr) {
        return;
    }
    char** rows = widget->items != nullptr ? widget->items : widget->lines;
    if (rows != nullptr) {
        for (uint16_t i = 0; i < widget->count; i++) {
            farFree(rows[i]);
        }
        farFree(rows);
    }
    if (widget->rowSource != nullptr) {
        widget->rowSource->release(widget->rowSource);
    }
    farFree(widget->text);
    farFree(widget->icon);
    farFree(widget);
}

void releaseWindowWidgets(Window* window) {
    forgetEditOnOpen(window);
    for (uint16_t i = window->widgetCount; i > 0; i--) {
        releaseWidget(window->widgets[i - 1]);
    }
    farFree(window->widgets);
    window->widgets = nullptr;
    window->widgetCount = 0;
    farFree(window->hitRects);
    window->hitRects = nullptr;
    window->hitRectCount = 0;
}
