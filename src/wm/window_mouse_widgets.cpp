// What a press does to a widget while the button is held: buttons sink, list rows are
// selected, scroll bars step, page and follow the thumb.
#include "gfx/gfx.h"
#include "input/input.h"
#include "widgets/widget.h"
#include "wm/window.h"
#include "wm/window_mouse.h"

namespace {

// Draws a frame with the pointer hidden first, so that the pointer's image and the frame don't
// overwrite each other.
void framed(MouseState* mouse, int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style) {
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    drawFrame(x, y, w, h, style);
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
}

// The button is raised again wherever the pointer is released. Whether the press counts is decided
// by pressHitRects, which tests the rectangle again at the pointer's new place.
void pressButton(MouseState* mouse, Window* window, const HitRect& rect) {
    const int16_t x = static_cast<int16_t>(window->x + rect.x1);
    const int16_t y = static_cast<int16_t>(window->y + rect.y1);
    const int16_t w = static_cast<int16_t>(rect.x2 - rect.x1);
    const int16_t h = static_cast<int16_t>(rect.y2 - rect.y1);
    framed(mouse, x, y, w, h, FS_SUNKEN);
    waitForRelease(mouse, true);
    framed(mouse, x, y, w, h, FS_RAISED);
}

void pressList(MouseState* mouse, Window* window, uint16_t index) {
    Widget* list = window->widgets[index];
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    if ((list->flags & WG_SELECTABLE) != 0) {
        const int16_t rowHeight = static_cast<int16_t>(shell.look.fontHeight + 2);
        // The list's y is counted from below the title bar, hence the extra row height. With a
        // font height of 14 a row takes 16 pixels, so an offset of 40 with topRow 3 gives row 40 /
        // 16 + 3 = 5.
        const uint16_t offset = static_cast<uint16_t>(mouse->y - (window->y + rowHeight + list->y));
        // Not compared with the number of rows: a click below the last one selects nothing
        // that exists.
        const int16_t row = static_cast<int16_t>(offset / rowHeight + list->topRow);
        // A press on the row already selected is recorded in linkIndex and needs no redraw; a
        // press on another row only moves the selection.
        if (row == list->selected) {
            list->linkIndex = row;
        } else {
            list->selected = row;
            drawWidget(window, static_cast<int16_t>(index));
        }
    }
    // The pointer stays hidden until the release, so the wait must not follow it.
    waitForRelease(mouse, false);
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
}

// The bar and what it drives show the new position.
void showScrollPosition(MouseState* mouse, Window* window, uint16_t index, bool followAfter) {
    Widget* bar = window->widgets[index];
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    drawWidget(window, static_cast<int16_t>(index));
    // The linked value is stored before the linked widget is drawn, so a widget that reads it
    // shows the new position. A negative linkIndex means there is none to draw.
    if (bar->linkedValue != nullptr) {
        *bar->linkedValue = bar->position;
    }
    if (bar->linkIndex >= 0) {
        drawWidget(window, bar->linkIndex);
    }
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    if (followAfter) {
        updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW);
    }
}

// The press position along the bar picks the part, tested from the start: arrow, page back, thumb,
// page on, arrow. Apart from a thumb drag, the new position is shown once, after the release, so
// holding the button doesn't repeat the step.
void pressScrollBar(MouseState* mouse, Window* window, uint16_t rectIndex) {
    const HitRect& rect = window->hitRects[rectIndex];
    const uint16_t index = rect.widget;
    Widget* bar = window->widgets[index];
    const bool horizontal = (bar->flags & WG_HORIZONTAL) != 0;
    const int32_t start = horizontal ? window->x + rect.x1 : window->y + rect.y1;
    const int32_t end = horizontal ? window->x + rect.x2 : window->y + rect.y2;
    const int32_t across = horizontal ? window->y + rect.y1 : window->x + rect.x1;
    const int32_t t = horizontal ? mouse->x : mouse->y;
    const int32_t length = bar->width;
    const int32_t maximum = bar->count;
    const int32_t page = length / (shell.look.fontHeight + 2);
    int32_t p = bar->position;
    int32_t thumb = 0;
    // With length 112, maximum 50 and position 25 the thumb's offset is 25 * 100 / 50 = 50. An
    // empty range would divide by zero, so its thumb stays at 0.
    if (maximum != 0) {
        const uint32_t span = static_cast<uint32_t>(length - 12);
        thumb =
            static_cast<int32_t>(static_cast<uint32_t>(p) * span / static_cast<uint32_t>(maximum));
    }
    // The 12 x 12 arrow square at `along` on the bar's axis, sunken while held.
    auto arrow = [&](int32_t along, uint8_t style) {
        const int16_t ax = static_cast<int16_t>(horizontal ? along : across);
        const int16_t ay = static_cast<int16_t>(horizontal ? across : along);
        framed(mouse, ax, ay, ScrollBarThickness, ScrollBarThickness, style);
    };
    if (t < start + 12) {
        arrow(start, FS_SUNKEN);
        if (p > 0) {
            p -= 1;
        }
        waitForRelease(mouse, true);
        arrow(start, FS_RAISED);
    } else if (maximum != 0 && t < start + 13 + thumb) {
        waitForRelease(mouse, true);
        p = p > page ? p - page : 0;
    } else if (maximum != 0 && t < start + 25 + thumb) {
        // The thumb stays under the pointer: its offset on the track moves with the pointer,
        // and the position is that offset's share of the range, so the track's end is the
        // range's end however long the range is.
        const int32_t span = length - 12;
        int32_t offset = thumb;
        while (leftButtonDown(mouse)) {
            const MouseMotion* motion = readMouse(mouse);
            if (motion == nullptr) {
                continue;
            }
            offset += horizontal ? motion->dx : motion->dy;
            // Only the copy is clamped: a pointer that overshot the track's end must come back by
            // the same distance before the thumb moves again.
            const int32_t along = offset < 0 ? 0 : (offset > span ? span : offset);
            if (span > 0) {
                // Half the span is added to round to the nearest position: offset 60 of span 100
                // with maximum 50 gives (3000 + 50) / 100 = 30.
                p = static_cast<int32_t>((static_cast<int64_t>(along) * maximum + span / 2) / span);
            }
            bar->position = static_cast<uint16_t>(p);
            showScrollPosition(mouse, window, index, true);
        }
    } else if (t < end - 12) {
        waitForRelease(mouse, true);
        // The last page stops at the maximum itself. An empty range also lands here from anywhere
        // between the arrows, and gives 0.
        p = p + page < maximum ? p + page : maximum;
    } else {
        arrow(end - 12, FS_SUNKEN);
        if (maximum != 0 && p < maximum) {
            p += 1;
        }
        waitForRelease(mouse, true);
        arrow(end - 12, FS_RAISED);
    }
    bar->position = static_cast<uint16_t>(p);
    showScrollPosition(mouse, window, index, false);
}

} // namespace

// The caller passes a valid rectangle index; a rectangle without a widget is ignored. For the
// kinds handled here it returns only once the button is up, with the mouse state at the release
// point.
void pressWidget(MouseState* mouse, Window* window, uint16_t rect) {
    const uint16_t index = window->hitRects[rect].widget;
    if (index >= window->widgetCount || window->widgets[index] == nullptr) {
        return;
    }
    switch (window->widgets[index]->kind & 0x1F) {
    case WK_BUTTON:
    case WK_ICONBUTTON:
        pressButton(mouse, window, window->hitRects[rect]);
        break;
    case WK_LIST:
        pressList(mouse, window, index);
        break;
    case WK_SCROLLBAR:
        pressScrollBar(mouse, window, rect);
        break;
    default:
        break;
    }
}
