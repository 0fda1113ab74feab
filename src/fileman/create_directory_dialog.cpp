// The "Create directory" dialog: a name typed for a new subdirectory of the listed directory.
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
constexpr int16_t DIRECTORY_LABEL = 3;

constexpr uint16_t PATH_SIZE = 84; // bytes of directory + name

} // namespace

Window* showCreateDirectoryDialog(const char* directory) {
    // The directory is kept in a label: the file manager may change or close meanwhile.
    const NameDialogLabel labels[] = {
        {10, 10, "Create new subdirectory to"},
        {10, 30, directory}, // DIRECTORY_LABEL
        {10, 50, "with the \x11name:"},
    };
    return openNameDialog(
        {"Create directory", 110, 90, labels, std::size(labels), createDirectoryHandler});
}

WindowEvent createDirectoryHandler(Window* window, WindowEvent event, MouseState* mouse,
                                   int16_t* key) {
    // 1. and 2. Keys and the name field.
    event = nameDialogInput(window, event, mouse, key, 'n');

    // 3. "Go": the directory is made, the dialog closes, its file manager reads again.
    if (isHit(event, GO_BUTTON)) {
        updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
        // A drive letter in the name would make it below another drive's current directory
        // when the directory text is relative: names stay on the listed drive.
        const char* name = window->widgets[NAME_FIELD]->text;
        char path[PATH_SIZE];
        if (strchr(name, ':') == nullptr &&
            snprintf(path, sizeof path, "%s%s", window->widgets[DIRECTORY_LABEL]->text, name) <
                static_cast<int>(sizeof path)) {
            const uint16_t error = dosMakeDirectory(path);
            if (error != DOS_OK) {
                showWriteError(name, error, mouse);
            }
        }
        destroyWindow(window);
        shell.fileManager.refreshRequested = 1;
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        return eventOf(WindowEventKind::HANDLED);
    }
    return event;
}
