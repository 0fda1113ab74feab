// The file manager's keys: the cursor keys move the selection and the slice, letters and
// control keys stand for the buttons.
#include "dos/dos.h"
#include "fileman/file_manager.h"
#include "gfx/gfx.h"
#include "widgets/widget.h"
#include "wm/keys.h"
#include "wm/window.h"

namespace {

// Character keys and what they stand for.
struct KeyEvent {
    int16_t key;  // character code
    int16_t rect; // the hit rectangle it stands for
};
constexpr KeyEvent CHARACTER_KEYS[] = {
    {13, FM_EV_OPEN},        {3, FM_EV_COPY},     {24, FM_EV_CUT},         {22, FM_EV_PASTE},
    {'d', FM_EV_DIRECTORY},  {'f', FM_EV_MASK},   {'v', FM_EV_VIEW},       {'i', FM_EV_FILE_INFO},
    {'c', FM_EV_CREATE_DIR}, {'n', FM_EV_RENAME}, {'o', FM_EV_DRIVE_INFO},
};

// Rows the list shows, the unit of the cursor keys.
int16_t visibleRows(const Widget* list) {
    return static_cast<int16_t>(list->height / (shell.look.fontHeight + 2));
}

// One step down: the selection moves, and at the last row the slice moves instead, until the
// slice is at its end. False when nothing could move.
bool stepDown(Widget* list, Widget* bar, int16_t rows) {
    if (list->selected + 1 < rows) {
        list->selected++;
        return true;
    }
    if (bar->position >= bar->count) {
        return false;
    }
    list->selected = static_cast<int16_t>(rows - 1);
    bar->position++;
    return true;
}

WindowEvent extendedKey(uint8_t scanCode, Window* window, WindowEvent event) {
    Widget* list = window->widgets[FM_LIST];
    Widget* bar = window->widgets[FM_SCROLL_BAR];
    const int16_t rows = visibleRows(list);
    switch (scanCode) {
    case SCAN_DELETE:
        return hitEvent(FM_EV_DELETE);
    case SCAN_PGDN:
        for (int16_t i = 0; i < rows && stepDown(list, bar, rows); i++) {
        }
        return hitEvent(FM_EV_SCROLL);
    case SCAN_DOWN:
        stepDown(list, bar, rows);
        return hitEvent(FM_EV_SCROLL);
    case SCAN_PGUP:
        bar->position = static_cast<uint16_t>(bar->position > rows ? bar->position - rows : 0);
        return hitEvent(FM_EV_SCROLL);
    case SCAN_UP:
        if (list->selected > 0) {
            list->selected--;
        } else if (bar->position > 0) {
            bar->position--;
        }
        return hitEvent(FM_EV_SCROLL);
    case SCAN_CTRL_HOME:
        bar->position = 0;
        list->selected = 0;
        return hitEvent(FM_EV_SCROLL);
    case SCAN_CTRL_END: {
        // The last slice, and in it the last entry.
        const int32_t count =
            readDirectorySlice(window->widgets[FM_DIRECTORY_FIELD]->text,
                               window->widgets[FM_MASK_FIELD]->text, nullptr, 0, 65535);
        bar->position = bar->count;
        const int32_t shown = count - bar->position;
        list->selected =
            static_cast<int16_t>(shown < rows ? (shown > 0 ? shown - 1 : 0) : rows - 1);
        return hitEvent(FM_EV_SCROLL);
    }
    case SCAN_F5:
        static_cast<FileManagerData*>(window->appData)->refreshPending = 1;
        shell.fileManager.refreshRequested = 1;
        return event;
    case SCAN_ALT_T:
        return WindowEvent{WindowEventKind::COMMAND, FM_CMD_PROMPT};
    default:
        return event;
    }
}

} // namespace

WindowEvent fileManagerKey(int16_t key, Window* window, WindowEvent event) {
    if (key == 0) {
        return extendedKey(dosReadKey(), window, event);
    }
    const int16_t lower = key >= 'A' && key <= 'Z' ? static_cast<int16_t>(key + 32) : key;
    for (const KeyEvent& entry : CHARACTER_KEYS) {
        if (entry.key == lower) {
            return hitEvent(entry.rect);
        }
    }
    return event;
}
