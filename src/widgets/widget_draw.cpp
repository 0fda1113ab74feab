// Drawing one widget in its normal appearance, straight to video memory.
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/look.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// Where a widget's top-left corner lies on the screen.
struct ScreenSpot {
    int16_t x; // screen column of the widget's left edge, pixels
    int16_t y; // screen row of the widget's top edge, pixels
};

// Widget y counts from the window body, so the title bar's fontHeight + 2 pixels are added, while
// x needs no such shift. With a window y of 40, a font height of 8 and a widget y of 5 the row is
// 55. titleHeight in widget creation and geometry in the text-field editor use the same offset and
// must change with it, or clicks and the caret miss the drawing.
ScreenSpot screenSpot(const Window* window, const Widget* widget) {
    return ScreenSpot{static_cast<int16_t>(window->x + widget->x),
                      static_cast<int16_t>(window->y + shell.look.fontHeight + 2 + widget->y)};
}

// Reduces the bit to 0 or 1, since WG_MONOSPACE itself has the value 4.
int16_t monoFlag(const Widget* widget) {
    return (widget->flags & WG_MONOSPACE) ? 1 : 0;
}

void drawList(const Widget* w, ScreenSpot at) {
    drawFrame(at.x, at.y, w->width, w->height, FS_SUNKEN);
    fillRect(at.x, at.y, w->width, w->height, shell.look.fieldColor, shell.screen.videoMemory);
    const int16_t rowHeight = static_cast<int16_t>(shell.look.fontHeight + 2);
    // Only whole rows are drawn: a font height of 8 gives 10-pixel rows, so a list 64 pixels high
    // shows 6 and leaves the last 4 pixels blank.
    const int32_t visible = w->height / rowHeight;
    for (uint32_t i = w->topRow; i < w->count && static_cast<int32_t>(i - w->topRow) < visible;
         i++) {
        const char* row = listRow(w, static_cast<uint16_t>(i));
        // A row without text keeps its place as a blank line; the rows after it do not move up.
        if (row == nullptr) {
            continue;
        }
        const int16_t rowY = static_cast<int16_t>(at.y + (i - w->topRow) * rowHeight);
        // A selection of -1 equals no row index, so nothing is highlighted.
        const bool selected = static_cast<int32_t>(i) == w->selected;
        if (selected) {
            fillRect(at.x, rowY, w->width, rowHeight, shell.look.selectedItemColor,
                     shell.screen.videoMemory);
        }
        // All rows share one horizontal scroll position. A row no longer than that has nothing
        // left to show, and row + position could point past its terminator.
        if (strlen(row) > w->position) {
            drawText(static_cast<int16_t>(at.x + 2), static_cast<int16_t>(rowY + 2),
                     row + w->position,
                     selected ? shell.look.selectedItemTextColor : shell.look.fieldTextColor,
                     shell.look.fontHeight, static_cast<int16_t>(at.x + w->width), monoFlag(w));
        }
    }
}

void drawScrollBar(const Widget* w, ScreenSpot at) {
    const int16_t length = w->width;
    // Thumb offset along the track, 32-bit and unsigned as the track can be long.
    int16_t thumb = 0;
    // A count of 0 would divide by zero; such a bar gets a track and arrow boxes but no thumb.
    if (w->count != 0) {
        // The 12-pixel thumb's own size is taken off, so at the largest position it ends level
        // with the track. For length 112, count 50 and position 25 the offset is 25 * 100 / 50 =
        // 50.
        const uint32_t span = static_cast<uint32_t>(static_cast<int32_t>(length) - 12);
        thumb = static_cast<int16_t>(static_cast<uint32_t>(w->position) * span / w->count);
    }
    if ((w->flags & WG_HORIZONTAL) == 0) {
        drawFrame(at.x, at.y, 12, 12, FS_RAISED);
        fillRect(static_cast<int16_t>(at.x - 1), static_cast<int16_t>(at.y + 13), 14, length,
                 shell.look.scrollBarColor, shell.screen.videoMemory);
        // The second box starts at 14 + length and is 12 long, so the bar spans length + 26
        // pixels, the extent its hit rectangle is given.
        drawFrame(at.x, static_cast<int16_t>(at.y + 14 + length), 12, 12, FS_RAISED);
        if (w->count != 0) {
            fillRect(at.x, static_cast<int16_t>(at.y + 13 + thumb), 12, 12, shell.look.windowColor,
                     shell.screen.videoMemory);
        }
        return;
    }
    fillRect(static_cast<int16_t>(at.x + 13), static_cast<int16_t>(at.y - 1), length, 14,
             shell.look.scrollBarColor, shell.screen.videoMemory);
    // The thumb comes after the track, whose fill would otherwise cover it.
    if (w->count != 0) {
        fillRect(static_cast<int16_t>(at.x + 13 + thumb), at.y, 12, 12, shell.look.windowColor,
                 shell.screen.videoMemory);
    }
    drawFrame(at.x, at.y, 12, 12, FS_RAISED);
    drawFrame(static_cast<int16_t>(at.x + 14 + length), at.y, 12, 12, FS_RAISED);
}

} // namespace

// Paints from the widget's stored fields alone, so a caller changes those first and then calls
// this. An index out of range or an empty slot draws nothing. The mouse pointer is left to the
// caller: runTextFieldEdit hides it beforehand.
void drawWidget(Window* window, int16_t index) {
    if (index < 0 || index >= window->widgetCount || window->widgets[index] == nullptr) {
        return;
    }
    const Widget* w = window->widgets[index];
    const ScreenSpot at = screenSpot(window, w);
    switch (w->kind & 0x1F) {
    case WK_LABEL:
        // Labels are created without a width, so their text is cut at the window's right edge
        // instead.
        if (w->text != nullptr) {
            drawText(at.x, at.y, w->text, w->textColor, shell.look.fontHeight,
                     static_cast<int16_t>(window->x + window->width), monoFlag(w));
        }
        break;
    case WK_BUTTON:
        // The inside is not filled: the window body shows through.
        drawFrame(at.x, at.y, w->width, w->height, FS_RAISED);
        if (w->text != nullptr) {
            drawText(static_cast<int16_t>(at.x + 10), static_cast<int16_t>(at.y + 1), w->text,
                     w->textColor, shell.look.fontHeight,
                     static_cast<int16_t>(at.x + w->width + 10), monoFlag(w));
        }
        break;
    case WK_TEXTFIELD:
        drawFrame(at.x, at.y, w->width, w->height, FS_SUNKEN);
        fillRect(at.x, at.y, w->width, w->height, shell.look.fieldColor, shell.screen.videoMemory);
        // Text is shown from its first character, which drops the caret, focus colour and scrolled
        // view when an edit ends.
        if (w->text != nullptr) {
            drawText(static_cast<int16_t>(at.x + 2), static_cast<int16_t>(at.y + 2), w->text,
                     shell.look.fieldTextColor, shell.look.fontHeight,
                     static_cast<int16_t>(at.x + w->width), monoFlag(w));
        }
        break;
    case WK_LIST:
        drawList(w, at);
        break;
    case WK_SCROLLBAR:
        drawScrollBar(w, at);
        break;
    case WK_ICONBUTTON:
        drawFrame(at.x, at.y, IconButtonWidth, IconButtonHeight, FS_RAISED);
        drawIcon(at.x, at.y, w->icon, w->text, shell.look.textColor);
        break;
    default:
        break;
    }
}
