// The clock window and the shell's date and time routines.
#include "apps/clock.h"

#include <cstdio>
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "pc/bios.h"
#include "pc/heap.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/keys.h"
#include "wm/window.h"

namespace {

const char* const weekdayNames[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

constexpr uint16_t NOTHING_SHOWN = 0xFFFF; // appData before the first second was shown

// A part of the clock's body that a window in front of it covers, on the screen.
struct CoveredPart {
    int16_t x, y, width, height; // the rectangle, within the screen
    uint8_t* pixels;             // its pixels as the window in front drew them
};

constexpr uint16_t COVERED_MAX = 16; // covered parts kept; with more the body is not drawn

// The parts of the body (x, y, width, height) that windows above the clock cover, each with
// the pixels there saved; the count, or -1 when they could not all be saved.
int16_t saveCoveredParts(const Window* clock, int16_t x, int16_t y, int16_t width, int16_t height,
                         CoveredPart* parts) {
    const int16_t self = windowIndex(clock);
    uint16_t slot = 0;
    while (slot < shell.windows.windowCount && shell.windows.windowOrder[slot] != self) {
        slot++;
    }
    int16_t count = 0;
    for (slot++; slot < shell.windows.windowCount; slot++) {
        const Window* other = shell.windows.windowList[shell.windows.windowOrder[slot]];
        if (other == nullptr || (other->flags & WF_MINIMIZED) != 0) {
            continue;
        }
        // The window with its frame, one pixel around it.
        const int32_t left = other->x - 1;
        const int32_t top = other->y - 1;
        const int32_t right = other->x + other->width + 1;
        const int32_t bottom = other->y + shell.look.fontHeight + 2 + other->height + 1;
        int16_t px = static_cast<int16_t>(left > x ? left : x);
        int16_t py = static_cast<int16_t>(top > y ? top : y);
        int16_t pw = static_cast<int16_t>((right < x + width ? right : x + width) - px);
        int16_t ph = static_cast<int16_t>((bottom < y + height ? bottom : y + height) - py);
        if (pw <= 0 || ph <= 0 || !clipRect(px, py, pw, ph)) {
            continue;
        }
        auto* pixels = static_cast<uint8_t*>(farAlloc(static_cast<uint32_t>(pw) * ph));
        if (count == static_cast<int16_t>(COVERED_MAX) || pixels == nullptr) {
            farFree(pixels);
            for (int16_t i = 0; i < count; i++) {
                farFree(parts[i].pixels);
            }
            return -1;
        }
        for (int16_t row = 0; row < ph; row++) {
            for (int16_t column = 0; column < pw; column++) {
                pixels[row * pw + column] =
                    getPixel(static_cast<int16_t>(px + column), static_cast<int16_t>(py + row),
                             shell.screen.videoMemory);
            }
        }
        parts[count++] = CoveredPart{px, py, pw, ph, pixels};
    }
    return count;
}

// The saved parts back on the screen, their buffers released.
void restoreCoveredParts(CoveredPart* parts, int16_t count) {
    for (int16_t i = 0; i < count; i++) {
        const CoveredPart& part = parts[i];
        for (int16_t row = 0; row < part.height; row++) {
            for (int16_t column = 0; column < part.width; column++) {
                putPixel(static_cast<int16_t>(part.x + column), static_cast<int16_t>(part.y + row),
                         part.pixels[row * part.width + column], shell.screen.videoMemory);
            }
        }
        farFree(part.pixels);
    }
}

// Draws the body again, only where no window in front covers it (what such a window shows is
// put back over it). The pointer is taken off and its background saved again only when its
// area meets the body: a pointer elsewhere keeps its pixels and stays visible.
void drawClockBody(Window* window, MouseState* mouse) {
    const int16_t top = static_cast<int16_t>(window->y + shell.look.fontHeight + 2);
    const PointerSaveUnder& under = shell.pointer.pointerSaveUnder;
    const bool meets = mouse != nullptr && under.x < window->x + window->width &&
                       under.x + POINTER_WIDTH > window->x && under.y < top + window->height &&
                       under.y + POINTER_HEIGHT > top;
    if (meets) {
        updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    }
    CoveredPart parts[COVERED_MAX];
    const int16_t covered =
        saveCoveredParts(window, window->x, top, window->width, window->height, parts);
    if (covered >= 0) {
        drawWindow(window, true, WD_BODY);
        restoreCoveredParts(parts, covered);
    }
    if (meets) {
        // Shown again at once: a pointer resting on the clock would vanish every second.
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW);
    }
}

} // namespace

Window* createClockWindow() {
    // 1. The window in the bottom-right corner, title bar and body ending at the bottom edge.
    Window* window = createWindow(
        static_cast<int16_t>(shell.screen.screenWidth - CLOCK_WIDTH),
        static_cast<int16_t>(shell.screen.screenHeight - (2 * shell.look.fontHeight + 4)),
        CLOCK_WIDTH, static_cast<int16_t>(shell.look.fontHeight + 2), "Clock", 0, 1,
        "ICONS/CLOCK.ICO", clockHandler);
    if (window == nullptr) {
        return nullptr;
    }

    // 2. The label. Its text is a copy of the shared text in a buffer of its own, refreshed
    // every second, so that destroying any clock leaves the shared text alone.
    Widget* label = newLabel(window, 5, 1, nullptr, shell.look.textColor);
    if (label == nullptr) {
        return abandonWindow(window); // no half-made clock stays in the list
    }

    // 3. The seconds last shown.
    auto* shown = static_cast<uint16_t*>(farAlloc(sizeof(uint16_t)));
    if (shown == nullptr) {
        return abandonWindow(window); // no half-made clock stays in the list
    }
    *shown = NOTHING_SHOWN;
    window->appData = shown;

    // 4. The text.
    label->text = static_cast<char*>(farCalloc(1, CLOCK_TEXT_SIZE));
    if (label->text == nullptr) {
        return abandonWindow(window); // no half-made clock stays in the list
    }
    memcpy(label->text, formatDateTime(), CLOCK_TEXT_SIZE);
    return window;
}

WindowEvent clockHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key) {
    // 1. While active: extended keys work on the desktop icons, Enter opens the selected one.
    if (key != nullptr) {
        if (*key == 0) {
            uint8_t scanCode = dosReadKey();
            if (shell.hooks.clockArrowKey != nullptr) {
                shell.hooks.clockArrowKey(scanCode);
            }
            updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
            fullRedraw();
            updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
            *key = -1;
        } else if (*key == KEY_ENTER) {
            return eventOf(WindowEventKind::OPEN_ICON);
        }
    }

    // 2. A new second: new text and the body drawn again.
    auto* shown = static_cast<uint16_t*>(window->appData);
    const DosTime* time = getTime();
    if (shown != nullptr && *shown != time->second) {
        *shown = time->second;
        formatDateTime();
        if (window->widgetCount > 0 && window->widgets[0]->text != nullptr) {
            memcpy(window->widgets[0]->text, shell.clock.dateTimeText, CLOCK_TEXT_SIZE);
        }
        drawClockBody(window, mouse);
    }
    return event;
}

DosTime* getTime() {
    dosGetTime(&shell.clock.timeRecord);
    return &shell.clock.timeRecord;
}

DosDate* getDate() {
    dosGetDate(&shell.clock.dateRecord);
    return &shell.clock.dateRecord;
}

char* formatDateTime() {
    // The date first: at midnight one text may pair the old date with 0:00:00.
    const DosDate* date = getDate();
    const DosTime* time = getTime();
    snprintf(shell.clock.dateTimeText, sizeof shell.clock.dateTimeText,
             "%s %u. %u. %u - %i:%.2i:%.2i", weekdayNames[date->weekday % 7], date->day,
             date->month, date->year, time->hour, time->minute, time->second);
    return shell.clock.dateTimeText;
}

void waitMicroseconds(uint16_t count) {
    biosWait(count);
}
