// The progress box of a long Paste. It is not a message box: the copy goes on while it is
// shown, so the box is drawn and asked for its answer between two blocks.
#include "fileman/paste_progress.h"

#include <cstdio>
#include <cstring>

#include "dos/dos.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "pc/heap.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/keys.h"
#include "wm/window_mouse.h"

namespace {

constexpr uint32_t DAY_MS = 24u * 60 * 60 * 1000;
constexpr int16_t LABEL_FIGURES = 1; // the widget "N of M bytes"; 0 is "Copying NAME"
constexpr int16_t HIT_STOP = 0;      // the hit rectangle of "Stop", the only one

const char* const boxMenu[2] = {"Move window", "Close window"}; // as a message box's

uint32_t timeOfDayMs() {
    DosTime now{};
    dosGetTime(&now);
    return ((now.hour * 60u + now.minute) * 60u + now.second) * 1000u + now.hundredths * 10u;
}

// The time of day in milliseconds, or the clock a test put in its place.
uint32_t progressNow() {
    return shell.hooks.progressClock != nullptr ? shell.hooks.progressClock() : timeOfDayMs();
}

// Milliseconds since the copy began; the clock goes round at midnight.
uint32_t elapsedMs(const PasteProgress& progress) {
    const uint32_t now = progressNow();
    return now >= progress.startMs ? now - progress.startMs : now + DAY_MS - progress.startMs;
}

void figuresText(char* text, size_t size, uint64_t copied, uint64_t total) {
    snprintf(text, size, "%llu of %llu bytes", static_cast<unsigned long long>(copied),
             static_cast<unsigned long long>(total));
}

// The box with its two lines and its button; false when memory ran out (then nothing shows).
bool showBox(PasteProgress* progress, uint64_t copied, uint64_t total, MouseState* mouse) {
    char line[PROGRESS_TEXT_SIZE + 16];
    snprintf(line, sizeof line, "Copying %s", progress->name);
    const int16_t rowHeight = static_cast<int16_t>(shell.look.fontHeight + 2);
    Window& box = progress->box;
    box = Window{};
    box.title = const_cast<char*>("Paste");
    box.x = 20;
    box.y = 20;
    box.width = 250;
    box.height = static_cast<int16_t>(rowHeight + 10 + 3 * rowHeight + 16);
    box.modeless = 0;
    progress->activeBefore = shell.windows.activeWindow;
    box.menuItems = static_cast<const char**>(farAlloc(2 * sizeof(const char*)));
    if (box.menuItems == nullptr) {
        return false;
    }
    box.menuItems[0] = boxMenu[0];
    box.menuItems[1] = boxMenu[1];
    box.menuItemCount = 2;
    char figures[PROGRESS_TEXT_SIZE];
    memset(figures, ' ', sizeof figures - 1);
    figures[sizeof figures - 1] = '\0';
    if (newLabel(&box, 10, 10, line, shell.look.textColor) == nullptr ||
        newLabel(&box, 10, static_cast<int16_t>(10 + rowHeight), figures, shell.look.textColor) ==
            nullptr ||
        newButton(&box, 10, static_cast<int16_t>(16 + 2 * rowHeight), 60, rowHeight, "Stop",
                  shell.look.textColor) == nullptr) {
        releaseWindowWidgets(&box);
        farFree(box.menuItems);
        return false;
    }
    figuresText(box.widgets[LABEL_FIGURES]->text, PROGRESS_TEXT_SIZE, copied, total);
    if (!openBoxWindow(&box, mouse)) {
        releaseWindowWidgets(&box);
        farFree(box.menuItems);
        return false;
    }
    progress->logEntry = logMessageBox(box.title, line);
    progress->shown = true;
    return true;
}

void drawFigures(PasteProgress* progress, uint64_t copied, uint64_t total, MouseState* mouse) {
    Window& box = progress->box;
    Widget* label = box.widgets[LABEL_FIGURES];
    figuresText(label->text, PROGRESS_TEXT_SIZE, copied, total);
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    // A label is drawn over the body: the old figures go first.
    fillRect(static_cast<int16_t>(box.x + label->x),
             static_cast<int16_t>(box.y + shell.look.fontHeight + 2 + label->y),
             static_cast<int16_t>(box.width - label->x - 4), shell.look.fontHeight,
             shell.look.windowColor, shell.screen.videoMemory);
    drawWidget(&box, LABEL_FIGURES);
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
}

// Whether the user asks to stop: the button clicked, "Close window" from the box's menu, or
// Enter (the button's key) or Esc. The box moves as a message box does.
bool stopAsked(PasteProgress* progress, MouseState* mouse) {
    Window* box = &progress->box;
    const WindowEvent k = mouse != nullptr ? handleWindowMouse(mouse, box) : noEvent();
    if (isHit(k, HIT_STOP) || k == menuEvent(MENU_CLOSE)) {
        return true;
    }
    if (k == menuEvent(MENU_MOVE)) {
        keyboardMoveWindow(box);
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    } else if (k.kind == WindowEventKind::REDRAW) {
        updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
        fullRedraw();
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    }
    while (dosKeyWaiting()) {
        const uint8_t code = dosReadKey();
        if (code == 0) {
            dosReadKey(); // an extended key means nothing here
        }
        if (code == KEY_ENTER || code == KEY_ESC) {
            return true;
        }
    }
    return false;
}

} // namespace

void progressBegin(PasteProgress* progress, const char* name) {
    *progress = PasteProgress{};
    progress->name = name;
    progress->startMs = progressNow();
}

bool progressStep(PasteProgress* progress, uint64_t copied, uint64_t total, MouseState* mouse) {
    const uint32_t elapsed = elapsedMs(*progress);
    if (!progress->shown) {
        if (elapsed < PROGRESS_SHOW_MS || !showBox(progress, copied, total, mouse)) {
            return true;
        }
        progress->lastMs = elapsed;
        return !stopAsked(progress, mouse);
    }
    if (elapsed - progress->lastMs < PROGRESS_REDRAW_MS) {
        return true;
    }
    progress->lastMs = elapsed;
    drawFigures(progress, copied, total, mouse);
    return !stopAsked(progress, mouse);
}

void progressEnd(PasteProgress* progress, bool stopped, MouseState* mouse) {
    if (!progress->shown) {
        return;
    }
    closeBoxWindow(&progress->box, progress->activeBefore, mouse);
    logMessageBoxResult(progress->logEntry, stopped ? 0 : 1);
    progress->shown = false;
}
