// The "Change file name" dialog: a new name, or a path on the same drive, for a listed entry.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "dos/dos.h"
#include "fileman/file_manager.h"
#include "fileman/file_operations.h"
#include "fileman/write_error.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// Widgets by index; the field and the button are also the events.
constexpr int16_t NAME_FIELD = NAME_DIALOG_FIELD;
constexpr int16_t GO_BUTTON = NAME_DIALOG_GO;
constexpr int16_t ENTRY_LABEL = 3;
constexpr int16_t DIRECTORY_LABEL = 6;

constexpr uint16_t PATH_SIZE = 82; // bytes of directory + name

// directory + name without one final backslash; false when it does not fit.
bool renamePath(char* path, const char* directory, const char* name) {
    if (!joinPath(path, PATH_SIZE, directory, name)) {
        return false;
    }
    const size_t length = strlen(path);
    if (length > 0 && path[length - 1] == '\\') {
        path[length - 1] = '\0';
    }
    return true;
}

} // namespace

Window* showChangeNameDialog(const char* directory, const char* entry) {
    if (isDotEntry(entry)) {
        return nullptr;
    }
    // The entry and the directory are kept in labels: the file manager may change meanwhile.
    const NameDialogLabel labels[] = {
        {10, 10, "Change file name from"},
        {10, 30, entry}, // ENTRY_LABEL
        {10, 50, "\x11to:"},
        {10, 90, "in "},
        {30, 90, directory}, // DIRECTORY_LABEL
    };
    return openNameDialog(
        {"Change file name", 130, 110, labels, std::size(labels), changeNameHandler});
}

WindowEvent changeNameHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key) {
    // 1. and 2. Keys and the name field.
    event = nameDialogInput(window, event, mouse, key, 't');

    // 3. "Go": renamed (or moved on the drive), the dialog closes, its file manager reads again.
    if (isHit(event, GO_BUTTON)) {
        updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
        const char* directory = window->widgets[DIRECTORY_LABEL]->text;
        char from[PATH_SIZE];
        char to[PATH_SIZE];
        uint16_t error = DOS_PATH_NOT_FOUND;
        if (renamePath(from, directory, window->widgets[ENTRY_LABEL]->text) &&
            renamePath(to, directory, window->widgets[NAME_FIELD]->text)) {
            error = dosRename(from, to);
        }
        // Renamed where it was listed: its file manager selects it under the new name.
        const char* name = window->widgets[NAME_FIELD]->text;
        if (error == DOS_OK && strpbrk(name, "\\/:") == nullptr) {
            snprintf(shell.fileManager.renamedEntry, sizeof shell.fileManager.renamedEntry, "%s",
                     name);
        }
        if (error != DOS_OK) {
            showFileError("renaming", window->widgets[ENTRY_LABEL]->text, error, mouse);
        }
        shell.fileManager.refreshRequested = 1;
        destroyWindow(window);
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        return eventOf(WindowEventKind::HANDLED);
    }
    return event;
}
