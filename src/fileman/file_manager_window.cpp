// The file manager window: creating it with its fields, list, scroll bar and buttons, and
// laying them out again when its size changes.
#include "fileman/file_manager.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "pc/heap.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

constexpr int16_t WINDOW_HEIGHT = 190; // body pixels
constexpr int16_t LIST_HEIGHT = 100;   // pixels of the list in a new window

// Widget indexes of the buttons.
constexpr int16_t OPEN_BUTTON = 6;
constexpr int16_t FILE_INFO_BUTTON = 12;
constexpr int16_t CREATE_DIRECTORY_BUTTON = 13;
constexpr int16_t DRIVE_INFO_BUTTON = 15;

// The buttons in event order ("\x11" marks the accelerator) and their rows at the initial size.
struct ButtonText {
    int16_t y;           // top edge in the body
    const char* caption; // the button's text
};
constexpr ButtonText BUTTONS[] = {
    {43, "Open"},
    {63, "\x11View"},
    {83, "Copy"},
    {103, "Cut"},
    {123, "Paste"},
    {143, "Delete"},
    {148, "F\x11ile info"},
    {168, "\x11"
          "Create directory"},
    {163, "Re\x11name"},
    {148, "Drive inf\x11o"},
};

int16_t rowHeight() {
    return static_cast<int16_t>(shell.look.fontHeight + 2);
}

int16_t atLeast(int32_t value, int16_t least) {
    return static_cast<int16_t>(value < least ? least : value);
}

// Where the button goes across, and how wide it is, in a window `w` pixels wide.
void buttonColumn(const FileManagerLayout& layout, int16_t index, int16_t w, int16_t* x,
                  int16_t* width) {
    switch (index) {
    case FILE_INFO_BUTTON:
        *x = 10;
        *width = layout.fileInfoWidth;
        break;
    case CREATE_DIRECTORY_BUTTON:
        *x = 10;
        *width = layout.createWidth;
        break;
    case DRIVE_INFO_BUTTON:
        *x = layout.driveInfoX;
        *width = layout.driveInfoWidth;
        break;
    default:
        *x = static_cast<int16_t>(w - 10 - layout.buttonWidth);
        *width = layout.buttonWidth;
        break;
    }
}

// Widgets 0 to 15 in the order of their indexes; false when one could not be made.
bool makeWidgets(Window* window, const FileManagerLayout& layout) {
    const int16_t h = rowHeight();
    const int16_t w = window->width;
    const int16_t fieldWidth = static_cast<int16_t>(w - 10 - layout.fieldX);
    if (!newTextField(window, layout.fieldX, 3, fieldWidth, h, "\\", DIRECTORY_TEXT_SIZE) ||
        !newTextField(window, layout.fieldX, 23, fieldWidth, h, "*.*", MASK_TEXT_SIZE) ||
        !newLabel(window, 10, 3,
                  "\x11"
                  "Directory:",
                  shell.look.textColor) ||
        !newLabel(window, 10, 23,
                  "\x11"
                  "File names:",
                  shell.look.textColor)) {
        return false;
    }
    // One slot per row shown: with the 16-pixel font a slot below the fifth row could never
    // be seen nor reached by the cursor keys.
    const uint16_t slots = static_cast<uint16_t>(LIST_HEIGHT / h);
    Widget* list = newList(window, 10, 43, static_cast<int16_t>(w - 40 - layout.buttonWidth),
                           LIST_HEIGHT, nullptr, slots);
    if (list == nullptr) {
        return false;
    }
    list->items = static_cast<char**>(farCalloc(slots, sizeof(char*)));
    if (list->items == nullptr ||
        !newScrollBar(window, static_cast<int16_t>(w - 29 - layout.buttonWidth), 43, 0, 74, 0, -1,
                      nullptr)) {
        return false;
    }
    for (int16_t index = OPEN_BUTTON; index <= DRIVE_INFO_BUTTON; index++) {
        const ButtonText& button = BUTTONS[index - OPEN_BUTTON];
        int16_t x = 0;
        int16_t width = 0;
        buttonColumn(layout, index, w, &x, &width);
        if (!newButton(window, x, button.y, width, h, button.caption, shell.look.textColor)) {
            return false;
        }
    }
    return true;
}

// The cascade position, unless the window would run off the screen there: then as near to
// it as fits (the 200-line modes have room for the whole window only at the top).
void placement(int16_t width, int16_t* x, int16_t* y) {
    const int32_t total = WINDOW_HEIGHT + rowHeight();
    *x = shell.windows.cascadeX + width > shell.screen.screenWidth
             ? atLeast(shell.screen.screenWidth - width, 0)
             : -1;
    *y = shell.windows.cascadeY + total > shell.screen.screenHeight
             ? atLeast(shell.screen.screenHeight - total, 0)
             : -1;
}

} // namespace

Window* createFileManager() {
    // 1. The window; its own failure box is followed by ours.
    const FileManagerLayout layout = fileManagerLayout();
    int16_t x = -1;
    int16_t y = -1;
    placement(layout.width, &x, &y);
    Window* window = createWindow(x, y, layout.width, WINDOW_HEIGHT, "File Manager", 1, 1,
                                  "ICONS/FILEMAN.ICO", fileManagerHandler);
    if (window == nullptr) {
        return abandonWindow(nullptr);
    }

    // 2.-4. Its data, the widgets and the first listing.
    FileManagerData* data = static_cast<FileManagerData*>(farAlloc(sizeof(FileManagerData)));
    if (data != nullptr) {
        data->refreshPending = 0;
        data->tellCut = 0;
        window->appData = data;
    }
    if (data == nullptr || !makeWidgets(window, layout) ||
        !refreshListing(window, FM_LIST, FM_SCROLL_BAR, window->widgets[FM_DIRECTORY_FIELD]->text,
                        window->widgets[FM_MASK_FIELD]->text, 0, window->widgets[FM_LIST]->count)) {
        return abandonWindow(window);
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
    const FileManagerLayout layout = fileManagerLayout();
    widgets[FM_DIRECTORY_FIELD]->width = atLeast(w - 10 - layout.fieldX, 0);
    widgets[FM_MASK_FIELD]->width = atLeast(w - 10 - layout.fieldX, 0);
    Widget* list = widgets[FM_LIST];
    list->width = atLeast(w - 40 - layout.buttonWidth, 0);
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
    bar->x = static_cast<int16_t>(w - 29 - layout.buttonWidth);
    bar->width = atLeast(h - 116, 0);
    for (int16_t index = OPEN_BUTTON; index <= DRIVE_INFO_BUTTON; index++) {
        int16_t x = 0;
        int16_t width = 0;
        buttonColumn(layout, index, w, &x, &width);
        widgets[index]->x = x;
        if (index == FILE_INFO_BUTTON || index == DRIVE_INFO_BUTTON) {
            widgets[index]->y = static_cast<int16_t>(h - 42);
        } else if (index == CREATE_DIRECTORY_BUTTON) {
            widgets[index]->y = static_cast<int16_t>(h - 22);
        }
    }
    recomputeHitRects(window);
    return 1;
}
