// The list's slice of a directory: reading the entries through DOS find first / find next and
// showing them with the scroll bar's range.
#include <cstdio>
#include <cstring>

#include "dos/cp437.h"
#include "dos/dos.h"
#include "fileman/file_manager.h"
#include "pc/heap.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

constexpr uint8_t SEARCH_ATTRIBUTES = ATTR_DIRECTORY; // ordinary files and subdirectories

// The entry's name, with a backslash after it when DOS calls it a directory.
void storeEntry(char* slot, const char* directory, const DosFindData& found) {
    char path[FULL_PATH_SIZE + ENTRY_SIZE];
    uint8_t attributes = found.attribute;
    if (joinPath(path, sizeof path, directory, found.name)) {
        uint8_t asked = 0;
        // The root behind "..": DOS may know no attributes for it, the search did.
        if (dosGetAttributes(path, &asked) == DOS_OK) {
            attributes = asked;
        }
    }
    snprintf(slot, ENTRY_SIZE, (attributes & ATTR_DIRECTORY) ? "%s\\" : "%s", found.name);
}

} // namespace

int32_t readDirectorySlice(const char* directory, const char* mask, char** entries, uint16_t first,
                           uint32_t slots) {
    // 1. The pattern; one that does not fit matches nothing. Nor does a mask that names another
    // folder ("..\*.*"): its entries would be listed as this directory's and opened, copied
    // and deleted here.
    char pattern[DIRECTORY_TEXT_SIZE + MASK_TEXT_SIZE];
    if (strpbrk(mask, "\\/:") != nullptr || !joinPath(pattern, sizeof pattern, directory, mask)) {
        return 0;
    }

    // 2.-4. Entries numbered from 1; those up to first are passed over (DOS places the search
    // after them), the slice stored. Counting goes one past the slice, to tell there is more.
    DosFindData found{};
    uint32_t matches = 0;
    DosError error = dosFindFrom(pattern, SEARCH_ATTRIBUTES, first, &found, &matches);
    const uint32_t last = first + slots;
    const uint32_t number = matches < last + 1 ? matches : last + 1;
    for (uint32_t at = first; entries != nullptr && error == DOS_OK && at < number && at < last;
         at++, error = dosFindNext(&found)) {
        char* slot = static_cast<char*>(farAlloc(ENTRY_SIZE));
        if (slot == nullptr) {
            return -1;
        }
        storeEntry(slot, directory, found);
        entries[at - first] = slot;
    }

    // 5. The count from first on.
    return number > first ? static_cast<int32_t>(number - first) : 0;
}

int32_t findDirectoryEntry(const char* directory, const char* mask, const char* name) {
    char pattern[DIRECTORY_TEXT_SIZE + MASK_TEXT_SIZE];
    if (strpbrk(mask, "\\/:") != nullptr || !joinPath(pattern, sizeof pattern, directory, mask)) {
        return -1;
    }
    size_t length = strlen(name);
    if (length > 0 && name[length - 1] == '\\') {
        length--;
    }
    DosFindData found{};
    int32_t number = 0;
    for (DosError error = dosFindFirst(pattern, SEARCH_ATTRIBUTES, &found); error == DOS_OK;
         error = dosFindNext(&found), number++) {
        bool same = strlen(found.name) == length;
        for (size_t i = 0; same && i < length; i++) {
            same = cp437Upper(static_cast<uint8_t>(found.name[i])) ==
                   cp437Upper(static_cast<uint8_t>(name[i]));
        }
        if (same) {
            return number;
        }
    }
    return -1;
}

int16_t refreshListing(Window* window, int16_t listIndex, int16_t barIndex, const char* directory,
                       const char* mask, uint16_t first, uint16_t slots) {
    Widget* list = window->widgets[listIndex];
    Widget* bar = window->widgets[barIndex];
    if (list->items == nullptr) {
        return 0;
    }

    // 1. The old slots go, last to first.
    for (int32_t slot = list->count - 1; slot >= 0; slot--) {
        farFree(list->items[slot]);
        list->items[slot] = nullptr;
    }

    // 2.-3. The range of the scroll bar, which can reach the slice at 65,535 at most. A
    // position beyond a range that has shrunk would put the thumb outside the bar and the slice
    // past the end.
    const int32_t count = readDirectorySlice(directory, mask, nullptr, 0, 65535u + slots);
    const int32_t maximum = count - slots;
    bar->count = static_cast<uint16_t>(maximum > 0 ? (maximum > 65535 ? 65535 : maximum) : 0);
    if (bar->position > bar->count) {
        bar->position = bar->count;
    }
    if (first > bar->count) {
        first = bar->count;
    }
    drawWidget(window, barIndex);

    // 4.-5. The slice.
    if (slots > list->count) {
        slots = list->count;
    }
    if (readDirectorySlice(directory, mask, list->items, first, slots) < 0) {
        return 0;
    }
    drawWidget(window, listIndex);
    return 1;
}
