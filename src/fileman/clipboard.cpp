// The file clipboard and the Copy and Cut commands that fill it.
#include "fileman/clipboard.h"

#include <cstdio>
#include <cstring>

#include "fileman/file_manager.h"
#include "fileman/file_operations.h"

void copyToClipboard(const char* directory, const char* entry, uint8_t mode) {
    // "." and ".." name the listed directory and its parent: pasting them would copy a tree
    // into itself, and a Cut would delete it afterwards.
    if (isDotEntry(entry) || strlen(entry) >= sizeof shell.clipboard.clipboardName) {
        return;
    }
    char path[CLIPBOARD_PATH_SIZE];
    if (!joinPath(path, sizeof path, directory, entry)) {
        return;
    }
    memcpy(shell.clipboard.clipboardPath, path, sizeof path);
    snprintf(shell.clipboard.clipboardName, sizeof shell.clipboard.clipboardName, "%s", entry);
    shell.clipboard.clipboardMode = mode;
}
