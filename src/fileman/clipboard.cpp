// The file clipboard and the Copy and Cut commands that fill it.
#include "fileman/clipboard.h"

#include <cstdio>
#include <cstring>

#include "fileman/file_manager.h"
#include "fileman/file_operations.h"

char clipboardPath[CLIPBOARD_PATH_SIZE] = "";
char clipboardName[CLIPBOARD_NAME_SIZE] = "";
uint8_t clipboardMode = CLIP_EMPTY;

void clipboardReset() {
    clipboardPath[0] = '\0';
    clipboardName[0] = '\0';
    clipboardMode = CLIP_EMPTY;
}

void copyToClipboard(const char* directory, const char* entry, uint8_t mode) {
    // "." and ".." name the listed directory and its parent: pasting them would copy a tree
    // into itself, and a Cut would delete it afterwards.
    if (isDotEntry(entry) || strlen(entry) >= sizeof clipboardName) {
        return;
    }
    char path[CLIPBOARD_PATH_SIZE];
    if (!joinPath(path, sizeof path, directory, entry)) {
        return;
    }
    memcpy(clipboardPath, path, sizeof path);
    snprintf(clipboardName, sizeof clipboardName, "%s", entry);
    clipboardMode = mode;
}
