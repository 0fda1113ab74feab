// Directory texts and the paths made from them: entering a listed directory, joining a
// directory and an entry.
#include <cstdio>
#include <cstring>

#include "fileman/file_manager.h"

namespace {

// Characters of the text's root part that going up never removes: "X:\", "X:", "\" or none.
size_t rootLength(const char* directory) {
    if (directory[0] != '\0' && directory[1] == ':') {
        return directory[2] == '\\' ? 3 : 2;
    }
    return directory[0] == '\\' ? 1 : 0;
}

} // namespace

void enterDirectory(char* directory, const char* entry) {
    const size_t length = strlen(directory);

    // The parent: cut after the backslash before the last component. The search starts at the
    // third character from the end, past the final backslash and the last name's last letter.
    if (entry[0] == '.' && entry[1] == '.') {
        for (size_t i = length >= 3 ? length - 2 : 0; i-- > 0;) {
            if (directory[i] == '\\') {
                directory[i + 1] = '\0';
                return;
            }
        }
        // No backslash before the last name: the root, or the drive's current directory,
        // stays on the same drive.
        directory[rootLength(directory)] = '\0';
        return;
    }

    // The directory itself.
    if (entry[0] == '.') {
        return;
    }

    // A subdirectory: appended when the text still fits its field.
    if (length + strlen(entry) < static_cast<size_t>(DIRECTORY_TEXT_SIZE)) {
        strcat(directory, entry);
    }
}

bool joinPath(char* buffer, uint16_t size, const char* directory, const char* entry) {
    const int written = snprintf(buffer, size, "%s%s", directory, entry);
    if (written < 0 || written >= size) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

bool isDotEntry(const char* entry) {
    if (entry[0] != '.') {
        return false;
    }
    const char* rest = entry[1] == '.' ? entry + 2 : entry + 1;
    return rest[0] == '\0' || (rest[0] == '\\' && rest[1] == '\0');
}
