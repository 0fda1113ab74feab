// The file manager window: creating it with its fields, list, scroll bar and buttons, and
// laying them out again when its size changes.
#include "app/settings.h"
#include "fileman/file_manager.h"
#include "gfx/gfx.h"
#include "platform/heap.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

constexpr int16_t WINDOW_WIDTH = 250;  // pixels
constexpr int16_t WINDOW_HEIGHT = 190; // body pixels

// The buttons in event order: position, width and caption ("\x11" marks the accelerator).
struct ButtonPlace {
    int16_t x;           // left edge in the body at the initial size
    int16_t y;           // top edge in the body at the initial size
    int16_t width;       // pixels
    const char* caption; // the button's text
};
constexpr ButtonPlace BUTTONS[] = {
    {180, 43, 60, "Open"},
    {180, 63, 60, "\x11View"},
    {180, 83, 60, "Copy"},
    {180, 103, 60, "Cut"},
    {180, 123, 60, "Paste"},
    {180, 143, 60, "Delete"},
    {10, 148, 60, "F\x11ile info"},
    {10, 168, 133,
     "\x11"
     "Create directory"},
    {180, 163, 60, "Re\x11name"},
    {75, 148, 68, "Drive inf\x11o"},
};
constexpr int16_t BUTTON_COUNT = sizeof BUTTONS / sizeof BUTTONS[0];

// Widget indexes of the buttons that move with the size.
constexpr int16_t FILE_INFO_BUTTON = 12;
constexpr int16_t CREATE_DIRECTORY_BUTTON = 13;
constexpr int16_t DRIVE_INFO_BUTTON = 15;

int16_t rowHeight() {
    return static_cast<int16_t>(FontHeight + 2);
}

int16_t atLeast(int32_t value, int16_t least) {
    return static_cast<int16_t>(value < least ? least : value);
}

// Widgets 0 to 15 in the order of their indexes; false when one could not be made.
bool makeWidgets(Window* window) {
    const int16_t h = rowHeight();
    if (!newTextField(window, 70, 3, 170, h, "\\", DIRECTORY_TEXT_SIZE) ||
        !newTextField(window, 70, 23, 170, h, "*.*", MASK_TEXT_SIZE) ||
        !newLabel(window, 10, 3,
                  "\x11"
                  "Directory:",
                  TextColor) ||
        !newLabel(window, 10, 23,
                  "\x11"
                  "File names:",
                  TextColor)) {
        return false;
    }
    Widget* list = newList(window, 10, 43, 150, 100, nullptr, INITIAL_SLOTS);
    if (list == nullptr) {
        return false;
    }
    list->items = static_cast<char**>(farCalloc(INITIAL_SLOTS, sizeof(char*)));
    if (list->items == nullptr || !newScrollBar(window, 161, 43, 0, 74, 0, -1, nullptr)) {
        return false;
    }
    for (const ButtonPlace& button : BUTTONS) {
        if (!newButton(window, button.x, button.y, button.width, h, button.caption, TextColor)) {
            return false;
        }
    }
    return true;
}

} // namespace

Window* createFileManager() {
    // 1. The window; its own failure box is followed by ours.
    Window* window = createWindow(-1, -1, WINDOW_WIDTH, WINDOW_HEIGHT, "File Manager", 1, 1,
                                  "ICONS/FILEMAN.ICO", fileManagerHandler);
    if (window == nullptr) {
        showOutOfMemory(nullptr);
        return nullptr;
    }

    // 2.-4. Its data, the widgets and the first listing.
    FileManagerData* data = static_cast<FileManagerData*>(farAlloc(sizeof(FileManagerData)));
    if (data != nullptr) {
        data->refreshPending = 0;
        window->appData = data;
    }
    if (data == nullptr || !makeWidgets(window) ||
        !refreshListing(window, FM_LIST, FM_SCROLL_BAR, window->widgets[FM_DIRECTORY_FIELD]->text,
                        window->widgets[FM_MASK_FIELD]->text, 0, INITIAL_SLOTS)) {
        destroyWindow(window);
        showOutOfMemory(nullptr);
        return nullptr;
    }

    // 5. The body with its widgets.
    drawWindow(window, true, WD_BODY);
    return window;
}

int16_t layoutFileManager(Window* window) {
    const int16_t w = window->width;
    const int16_t h = window->height;
    Widget** widgets = window->widgets;

    // The fields and the list follow the size; a list keeps room for one row at least.
    widgets[FM_DIRECTORY_FIELD]->width = atLeast(w - 80, 0);
    widgets[FM_MASK_FIELD]->width = atLeast(w - 80, 0);
    Widget* list = widgets[FM_LIST];
    list->width = atLeast(w - 100, 0);
    list->height = atLeast(h - 90, rowHeight());
    list->selected = -1;

    // One slot per row that fits, each with an empty entry until the listing is read.
    for (int32_t slot = list->count - 1; slot >= 0; slot--) {
        farFree(list->items[slot]);
        list->items[slot] = nullptr;
    }
    const uint16_t slots = static_cast<uint16_t>(list->height / rowHeight());
    char** items = static_cast<char**>(farRealloc(list->items, slots * sizeof(char*)));
    bool made = items != nullptr;
    if (made) {
        list->items = items;
        list->count = slots;
        for (uint16_t slot = 0; slot < slots; slot++) {
            items[slot] = nullptr;
        }
        for (uint16_t slot = 0; made && slot < slots; slot++) {
            items[slot] = static_cast<char*>(farCalloc(1, ENTRY_SIZE));
            made = items[slot] != nullptr;
        }
    }
    if (!made) {
        destroyWindow(window);
        showOutOfMemory(nullptr);
        return 0;
    }

    // The scroll bar and the buttons keep to the right and bottom edges.
    Widget* bar = widgets[FM_SCROLL_BAR];
    bar->x = static_cast<int16_t>(w - 89);
    bar->width = atLeast(h - 116, 0);
    for (int16_t i = 0; i < BUTTON_COUNT; i++) {
        const int16_t index = static_cast<int16_t>(FM_FIRST_BUTTON + i);
        if (index == FILE_INFO_BUTTON || index == DRIVE_INFO_BUTTON) {
            widgets[index]->y = static_cast<int16_t>(h - 42);
        } else if (index == CREATE_DIRECTORY_BUTTON) {
            widgets[index]->y = static_cast<int16_t>(h - 22);
        } else {
            widgets[index]->x = static_cast<int16_t>(w - 70);
        }
    }
    recomputeHitRects(window);
    return 1;
}
