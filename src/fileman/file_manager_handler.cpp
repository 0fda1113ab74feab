// The file manager window's handler: keys, size changes, the buttons and the list, and the
// refresh that reads the listing again.
#include <cstdio>
#include <cstring>

#include "fileman/clipboard.h"
#include "fileman/file_info.h"
#include "fileman/file_manager.h"
#include "fileman/file_operations.h"
#include "fileman/open_item.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "pc/heap.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

constexpr const char* TITLE = "File Manager";

char* directoryText(Window* window) {
    return window->widgets[FM_DIRECTORY_FIELD]->text;
}

void pointer(MouseState* mouse, int16_t operation) {
    updatePointer(mouse, shell.screen.videoMemory, operation);
}

// Edits the directory or mask field. The operations put an entry's name after the directory
// text, so the fields must name what the list shows: an edit left without Enter or Tab puts
// the old text back, and a directory ends in a backslash (or is a drive, "A:"), so that no
// entry is joined to a part of a name ("\D" and "DX.TXT" made "\DDX.TXT").
int16_t editField(Window* window, int16_t index, MouseState* mouse) {
    Widget* field = window->widgets[index];
    char before[DIRECTORY_TEXT_SIZE];
    snprintf(before, sizeof before, "%s", field->text);
    int16_t result = editTextField(window, index, mouse);
    const size_t length = strlen(field->text);
    if (result != ED_CANCEL && index == FM_DIRECTORY_FIELD && length > 0 &&
        field->text[length - 1] != '\\' && field->text[length - 1] != ':') {
        if (length + 1 < field->count) {
            field->text[length] = '\\';
            field->text[length + 1] = 0;
        } else {
            result = ED_CANCEL;
        }
    }
    if (result == ED_CANCEL && strcmp(before, field->text) != 0) {
        snprintf(field->text, field->count, "%s", before);
        pointer(mouse, PTR_HIDE);
        drawWidget(window, index);
        pointer(mouse, PTR_SAVE);
    }
    return result;
}

// The entry in the selected slot, or null when no slot with an entry is selected.
char* selectedEntry(Window* window) {
    Widget* list = window->widgets[FM_LIST];
    if (list->selected < 0 || list->selected >= static_cast<int16_t>(list->count)) {
        return nullptr;
    }
    char* entry = list->items[list->selected];
    return entry != nullptr && entry[0] != '\0' ? entry : nullptr;
}

// "65,535": a count with its thousands set apart (14 bytes hold the largest).
void groupedCount(char (&text)[16], uint32_t count) {
    char reversed[16];
    int length = 0;
    for (int digits = 0; count > 0 || digits == 0; digits++, count /= 10) {
        if (digits > 0 && digits % 3 == 0) {
            reversed[length++] = ',';
        }
        reversed[length++] = static_cast<char>('0' + count % 10);
    }
    for (int i = 0; i < length; i++) {
        text[i] = reversed[length - 1 - i];
    }
    text[length] = '\0';
}

// A directory listed from its start with more entries than the list reaches (its scroll bar
// stops at 65,535) says how many it shows, once.
void tellWhenCut(Window* window, const char* directory, MouseState* mouse) {
    FileManagerData* data = static_cast<FileManagerData*>(window->appData);
    if (data == nullptr || !data->tellCut) {
        return;
    }
    data->tellCut = 0;
    const uint32_t reachable =
        uint32_t(window->widgets[FM_SCROLL_BAR]->count) + window->widgets[FM_LIST]->count;
    const int32_t total =
        readDirectorySlice(directory, window->widgets[FM_MASK_FIELD]->text, nullptr, 0, 0x7FFFFFFE);
    if (total <= 0 || uint32_t(total) <= reachable) {
        return;
    }
    char shown[16];
    char all[16];
    groupedCount(shown, reachable);
    groupedCount(all, uint32_t(total));
    char text[64];
    snprintf(text, sizeof text, "%s of %s entries shown.", shown, all);
    showMessageBox(20, 20, messageWidth(200, text), 50, MB_OK, 0, 0, text, "Info", nullptr, mouse);
}

// The listing read again, unless the directory names a floppy drive without a readable disk.
void refresh(Window* window, MouseState* mouse) {
    const char* directory = directoryText(window);
    // Only a drive letter names a floppy drive; a relative "A..." is a directory here.
    const bool readable = directory[0] == '\\' || directory[0] == '\0' || directory[1] != ':' ||
                          floppyReadable(static_cast<uint8_t>(directory[0] - 'A'));
    if (readable) {
        refreshListing(window, FM_LIST, FM_SCROLL_BAR, directory,
                       window->widgets[FM_MASK_FIELD]->text,
                       window->widgets[FM_SCROLL_BAR]->position, window->widgets[FM_LIST]->count);
        tellWhenCut(window, directory, mouse);
    } else {
        const char* text = "Cannot read from floppy!";
        showMessageBox(20, 20, messageWidth(170, text), 100, MB_OK, 0, 1, text, "Error!", nullptr,
                       mouse);
    }
    pointer(mouse, PTR_SAVE);
}

// The selection on a slot that holds an entry: after a Delete the entry that took the row,
// or the last one when the row is past the end.
// True when it moved.
bool selectFilledSlot(Window* window) {
    Widget* list = window->widgets[FM_LIST];
    const int16_t was = list->selected;
    while (list->selected > 0 &&
           (list->items[list->selected] == nullptr || list->items[list->selected][0] == '\0')) {
        list->selected--;
    }
    return list->selected != was;
}

// The slice scrolled to show entry `number` (from 0), which is selected.
void selectEntryNumber(Window* window, int32_t number, MouseState* mouse) {
    Widget* list = window->widgets[FM_LIST];
    Widget* bar = window->widgets[FM_SCROLL_BAR];
    const int32_t first = bar->position;
    if (number < first || number >= first + list->count) {
        const int32_t wanted = number - list->count / 2;
        bar->position = static_cast<uint16_t>(wanted < 0 ? 0 : (wanted > 65535 ? 65535 : wanted));
    }
    refresh(window, mouse);
    list->selected = static_cast<int16_t>(number - bar->position);
    selectFilledSlot(window);
    drawWidget(window, FM_LIST);
}

// The slice starts again at the first entry, with nothing selected.
void toFirstEntry(Window* window) {
    window->widgets[FM_SCROLL_BAR]->position = 0;
    window->widgets[FM_LIST]->selected = -1;
    FileManagerData* data = static_cast<FileManagerData*>(window->appData);
    if (data != nullptr) {
        data->tellCut = 1;
    }
}

// "<directory> - File Manager"; the old title stays when it cannot be enlarged.
void titleWithDirectory(Window* window) {
    const char* directory = directoryText(window);
    const size_t size = strlen(directory) + strlen(TITLE) + 4;
    char* title = static_cast<char*>(farRealloc(window->title, static_cast<uint32_t>(size)));
    if (title == nullptr) {
        return;
    }
    window->title = title;
    snprintf(title, size, "%s - %s", directory, TITLE);
}

// Open and View: directories are entered, programs and batch files run.
WindowEvent openSelected(Window* window, WindowEvent event, MouseState* mouse) {
    pointer(mouse, PTR_HIDE);
    char* directory = directoryText(window);
    const char* entry = selectedEntry(window);
    char fullPath[FULL_PATH_SIZE];
    if (entry != nullptr && joinPath(fullPath, sizeof fullPath, directory, entry)) {
        const uint8_t mode = isHit(event, FM_EV_OPEN) ? OPEN_MODE_OPEN : OPEN_MODE_VIEW;
        shell.launcher.lastRunResult = RUN_NOTHING; // what runs from here sets it
        switch (openItem(directory, entry, mode, mouse)) {
        case OPEN_ENTERED:
            drawWidget(window, FM_DIRECTORY_FIELD);
            toFirstEntry(window);
            titleWithDirectory(window);
            event = eventOf(WindowEventKind::HANDLED);
            drawWindow(window, true, WD_TITLE);
            refresh(window, mouse);
            break;
        case OPEN_RUN_PROGRAM:
            runProgram(directory, fullPath, nullptr, mouse, 0);
            break;
        case OPEN_RUN_BATCH:
            runWithCommandInterpreter(directory, fullPath, mouse);
            break;
        default:
            break;
        }
        // A program that ran may have made or removed entries here: the listing shows them.
        if (shell.launcher.lastRunResult == 0) {
            refresh(window, mouse);
        }
    }
    pointer(mouse, PTR_SAVE);
    return event;
}

} // namespace

WindowEvent fileManagerHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key) {
    FileManagerData* data = static_cast<FileManagerData*>(window->appData);

    // 1. The file manager takes every key it is given.
    if (key != nullptr && *key != -1) {
        event = fileManagerKey(*key, window, event);
        *key = -1;
    }

    // 2.-3. A new size lays the window out again; a moved slice is read again.
    if (window->flags & WF_RESIZED) {
        if (!layoutFileManager(window)) {
            return eventOf(WindowEventKind::HANDLED);
        }
        window->flags &= static_cast<uint8_t>(~WF_RESIZED);
        // The listing is read before the screen is drawn: an inactive window (tiled) must not
        // draw its list over the windows above it.
        refresh(window, mouse);
        if (window->flags & WF_MAXIMIZED) {
            drawWindow(window, true, WD_BODY);
        } else {
            redrawDesktop();
            redrawWindows();
            shell.mainLoop.fullRedrawPending = 0;
        }
        pointer(mouse, PTR_SAVE);
    } else if (isHit(event, FM_EV_SCROLL)) {
        // A cursor key may find the pointer shown over the list.
        pointer(mouse, PTR_HIDE);
        refresh(window, mouse);
    }

    char* directory = directoryText(window);
    Widget* list = window->widgets[FM_LIST];

    // 4. The fields: Enter or Tab lists the directory from its start.
    if (isHit(event, FM_EV_DIRECTORY) || isHit(event, FM_EV_MASK)) {
        const int16_t result = editField(window, event.index, mouse);
        if (result == ED_ACCEPT || result == ED_NEXT) {
            toFirstEntry(window);
            drawWidget(window, FM_SCROLL_BAR);
            event = eventOf(WindowEventKind::HANDLED);
            refresh(window, mouse);
        }
    }

    // 5. A click on the selected entry opens it.
    if (isHit(event, FM_EV_LIST) && list->selected >= 0 && list->linkIndex == list->selected) {
        event = hitEvent(FM_EV_OPEN);
        list->linkIndex = -1;
    }

    // 6. Open and View.
    if (isHit(event, FM_EV_OPEN) || isHit(event, FM_EV_VIEW)) {
        event = openSelected(window, event, mouse);
    }

    // 7.-11. The operations on the selected entry and the listed directory.
    char* entry = selectedEntry(window);
    switch (hitIndexOf(event)) {
    case FM_EV_COPY:
    case FM_EV_CUT:
        if (entry != nullptr) {
            copyToClipboard(directory, entry, isHit(event, FM_EV_COPY) ? CLIP_COPY : CLIP_CUT);
        }
        break;
    case FM_EV_PASTE:
        event = eventOf(WindowEventKind::HANDLED);
        pointer(mouse, PTR_HIDE);
        pasteClipboard(directory, mouse);
        refresh(window, mouse);
        break;
    case FM_EV_DELETE:
        pointer(mouse, PTR_HIDE);
        if (entry != nullptr) {
            deleteItem(directory, entry, mouse);
        }
        event = eventOf(WindowEventKind::HANDLED);
        refresh(window, mouse);
        if (entry != nullptr && selectFilledSlot(window)) {
            pointer(mouse, PTR_HIDE);
            drawWidget(window, FM_LIST);
            pointer(mouse, PTR_SAVE);
        }
        break;
    case FM_EV_FILE_INFO:
        pointer(mouse, PTR_HIDE);
        if (entry != nullptr) {
            char fullPath[FULL_PATH_SIZE];
            if (joinPath(fullPath, sizeof fullPath, directory, entry)) {
                showFileInfo(directory, entry, fullPath);
            }
        }
        pointer(mouse, PTR_SAVE);
        break;
    case FM_EV_CREATE_DIR:
        pointer(mouse, PTR_HIDE);
        showCreateDirectoryDialog(directory);
        pointer(mouse, PTR_SAVE);
        break;
    default:
        break;
    }

    // 12. A dialog opened from here has finished.
    if (shell.fileManager.refreshRequested && data->refreshPending == 1) {
        shell.fileManager.refreshRequested = 0;
        data->refreshPending = 0;
        pointer(mouse, PTR_HIDE);
        refresh(window, mouse);
        const int32_t renamed =
            shell.fileManager.renamedEntry[0] != '\0'
                ? findDirectoryEntry(directory, window->widgets[FM_MASK_FIELD]->text,
                                     shell.fileManager.renamedEntry)
                : -1;
        shell.fileManager.renamedEntry[0] = '\0';
        pointer(mouse, PTR_HIDE);
        if (renamed >= 0) {
            selectEntryNumber(window, renamed, mouse);
        } else {
            selectFilledSlot(window);
            drawWidget(window, FM_LIST);
        }
        pointer(mouse, PTR_SAVE);
        // Below the active window the list was drawn over what covers it.
        if (shell.windows.activeWindow < 0 ||
            shell.windows.windowList[shell.windows.activeWindow] != window) {
            redrawDesktop();
            redrawWindows();
            pointer(mouse, PTR_SAVE);
        }
    }

    // 13. Marked after the request was looked at: the dialog's own request comes later.
    if (isHit(event, FM_EV_CREATE_DIR)) {
        data->refreshPending = 1;
    } else if (isHit(event, FM_EV_RENAME) && entry != nullptr) {
        pointer(mouse, PTR_HIDE);
        showChangeNameDialog(directory, entry);
        pointer(mouse, PTR_SAVE);
        data->refreshPending = 1;
    }

    // 14.-15. Drive info and the command prompt.
    if (isHit(event, FM_EV_DRIVE_INFO)) {
        pointer(mouse, PTR_HIDE);
        showDriveInfo(directory);
        pointer(mouse, PTR_SAVE);
    } else if (event == WindowEvent{WindowEventKind::COMMAND, FM_CMD_PROMPT}) {
        runProgram(directory, "COMMAND.COM", nullptr, mouse, 0);
        pointer(mouse, PTR_SAVE);
    }

    // 16.
    return event;
}
