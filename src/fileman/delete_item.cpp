// Delete: a file through DOS, a directory with everything in it through DELTREE; both only
// after the user has said Yes.
#include <cstdio>
#include <cstring>

#include "dos/dos.h"
#include "fileman/file_manager.h"
#include "fileman/file_operations.h"
#include "fileman/write_error.h"
#include "launcher/launcher.h"
#include "widgets/message_box.h"

namespace {

constexpr int MESSAGE_SIZE = 80; // bytes of a question with a name in it

bool askYes(int16_t width, const char* text, const char* title, MouseState* mouse) {
    return showMessageBox(20, 20, messageWidth(width, text), 50, MB_YES_NO, 0, 0, text, title,
                          nullptr, mouse) == 0;
}

} // namespace

int16_t deleteItem(const char* directory, char* entry, MouseState* mouse) {
    // "." and ".." are the listed directory and its parent, not entries of it.
    if (isDotEntry(entry)) {
        return 0;
    }
    const size_t length = strlen(entry);
    if (length > 0 && entry[length - 1] == '\\') {
        entry[length - 1] = '\0';
        deleteDirectory(directory, entry, mouse);
        return 1;
    }
    char text[MESSAGE_SIZE];
    snprintf(text, sizeof text, "Delete file %s?", entry);
    if (!askYes(200, text, "Delete file", mouse)) {
        return 0;
    }
    char path[FULL_PATH_SIZE];
    if (joinPath(path, sizeof path, directory, entry)) {
        const DosError error = dosDeleteFile(path);
        if (error != DOS_OK) {
            showFileError("deleting", entry, error, mouse);
        }
    }
    return 1;
}

void deleteDirectory(const char* directory, const char* entry, MouseState* mouse) {
    char text[MESSAGE_SIZE];
    snprintf(text, sizeof text, "Delete directory %s using DELTREE?", entry);
    if (!askYes(250, text, "Delete directory", mouse)) {
        return;
    }
    // The shell has asked, so DELTREE is told not to ask again.
    char arguments[FULL_PATH_SIZE + 4];
    if (snprintf(arguments, sizeof arguments, "%s%s /Y", directory, entry) <
        static_cast<int>(sizeof arguments)) {
        runProgram(nullptr, "DELTREE", arguments, mouse, 0);
    }
}
