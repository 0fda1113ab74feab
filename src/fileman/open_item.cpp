// Opening and viewing file manager entries by their kind: directories are entered, programs
// and batch files handed back to the file manager to run, other files shown in the text viewer
// or given to the program associated with their extension.
#include "fileman/open_item.h"

#include <cstdio>
#include <cstring>

#include "apps/text_viewer.h"
#include "fileman/file_manager.h"
#include "launcher/launcher.h"
#include "launcher/shortcut.h"
#include "wm/window.h"

namespace {

// Whether the entry's last four characters are exactly the ending; shorter entries have none.
bool endsWith(const char* entry, const char* ending) {
    const size_t length = strlen(entry);
    return length >= 4 && strcmp(entry + length - 4, ending) == 0;
}

// The text after the last dot of the file's name, "" when the name has none. Dots of the
// directories above do not count: README in \MY.DIR\ has no extension.
const char* extensionOf(const char* fullPath) {
    const char* name = strrchr(fullPath, '\\');
    name = name != nullptr ? name + 1 : fullPath;
    const char* dot = strrchr(name, '.');
    return dot != nullptr ? dot + 1 : "";
}

} // namespace

int16_t openItem(char* directory, const char* entry, uint8_t mode, MouseState* mouse) {
    const size_t length = strlen(entry);

    // 1. A directory is entered, by View as by Open.
    if (length > 0 && entry[length - 1] == '\\') {
        enterDirectory(directory, entry);
        return OPEN_ENTERED;
    }

    // 2.-3. Programs run in both modes; a batch file runs only when opened.
    if (endsWith(entry, ".COM") || endsWith(entry, ".EXE")) {
        return OPEN_RUN_PROGRAM;
    }
    if (endsWith(entry, ".BAT") && mode == OPEN_MODE_OPEN) {
        return OPEN_RUN_BATCH;
    }

    // 4. The full path.
    char fullPath[OPEN_FULL_PATH_SIZE];
    snprintf(fullPath, sizeof fullPath, "%s%s", directory, entry);

    // 5. View shows the text.
    if (mode != OPEN_MODE_OPEN) {
        showTextViewer(entry, fullPath, mouse);
        return OPEN_DONE;
    }

    // 6. Open hands the file to its program, or asks for one.
    const char* program = lookupAssociation(extensionOf(fullPath));
    if (program != nullptr) {
        runProgram(nullptr, program, fullPath, mouse, 0);
    } else {
        showOpenWithDialog(fullPath);
    }

    // 7. The program may have changed a desktop shortcut: the desktop shows it again.
    if (endsWith(entry, ".LNK")) {
        reloadShortcuts();
        redrawDesktop();
        redrawWindows();
    }
    return OPEN_DONE;
}
