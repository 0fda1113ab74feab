// Reading and writing the DESKTOP\*.LNK shortcut files: six ";"-separated fields, the sixth
// running to the end of the file.
#include "launcher/shortcut.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos/dos.h"
#include "dos/file.h"
#include "gfx/gfx.h"
#include "pc/heap.h"

namespace {

constexpr uint16_t ICON_PATH_SIZE = 81; // iconFile block: 80 characters and a terminator
constexpr uint16_t NUMBER_FIELD = 6;    // characters kept of a numeric field

// Reads one field: characters up to `separator` (not kept) or the end of the file, keeping
// at most `limit` of them and the terminator. False when the file ended first.
bool readField(File* file, char* buffer, uint16_t limit, int separator) {
    uint16_t length = 0;
    for (;;) {
        int c = fileGetc(file);
        if (c == FILE_EOF) {
            buffer[length] = 0;
            return false;
        }
        if (c == separator) {
            buffer[length] = 0;
            return true;
        }
        if (length < limit) {
            buffer[length++] = static_cast<char>(c);
        }
    }
}

// Decimal like the settings: leading blanks and a sign, digits up to the first other
// character, no digits give 0.
long decimal(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    bool negative = false;
    if (*text == '-' || *text == '+') {
        negative = *text == '-';
        ++text;
    }
    long value = 0;
    while (*text >= '0' && *text <= '9') {
        value = value * 10 + (*text - '0');
        ++text;
    }
    return negative ? -value : value;
}

void releaseShortcut(Shortcut* shortcut) {
    farFree(shortcut->icon);
    farFree(shortcut->iconFile);
    shortcut->icon = nullptr;
    shortcut->iconFile = nullptr;
}

// Fills `shortcut` from its file; 0 when memory ran out, 1 otherwise (also when the file
// could not be opened, which the caller learns from *opened).
int16_t readShortcut(Shortcut* shortcut, const char* foundName, bool* opened) {
    char path[32];
    snprintf(path, sizeof path, "DESKTOP\\%s", foundName);
    *opened = false;
    File* file = fileOpen(path, "r");
    if (!file) {
        return 1;
    }
    *opened = true;

    // 1. The fields; a file that ends early leaves the rest empty.
    char number[NUMBER_FIELD + 1] = {};
    char iconPath[ICON_PATH_SIZE] = {};
    bool more = readField(file, shortcut->program, sizeof shortcut->program - 1, ';');
    if (more) {
        more = readField(file, shortcut->label, sizeof shortcut->label - 1, ';');
    }
    if (more) {
        more = readField(file, number, NUMBER_FIELD, ';');
        shortcut->x = static_cast<int16_t>(decimal(number));
    }
    if (more) {
        more = readField(file, number, NUMBER_FIELD, ';');
        shortcut->y = static_cast<int16_t>(decimal(number));
    }
    if (more) {
        more = readField(file, number, NUMBER_FIELD, ';');
        shortcut->promptBeforeRun = static_cast<uint8_t>(decimal(number));
    }
    if (more) {
        readField(file, iconPath, ICON_PATH_SIZE - 1, FILE_EOF);
    }
    fileClose(file);

    // 2. The icon, when its file opens.
    if (iconPath[0] == 0) {
        return 1;
    }
    File* iconStream = fileOpen(iconPath, "rb");
    if (!iconStream) {
        return 1;
    }
    shortcut->icon = static_cast<IconBitmap*>(farCalloc(1, sizeof(IconBitmap)));
    if (!shortcut->icon) {
        fileClose(iconStream);
        return 0;
    }
    fileRead(shortcut->icon, 1, sizeof(IconBitmap), iconStream);
    fileClose(iconStream);
    shortcut->iconFile = static_cast<char*>(farAlloc(ICON_PATH_SIZE));
    if (!shortcut->iconFile) {
        return 0;
    }
    memcpy(shortcut->iconFile, iconPath, ICON_PATH_SIZE);
    return 1;
}

} // namespace

int16_t loadShortcuts() {
    // 1. Room for one record to start with.
    if (!shell.shortcutList.shortcuts) {
        shell.shortcutList.shortcuts = static_cast<Shortcut*>(farAlloc(sizeof(Shortcut)));
        if (!shell.shortcutList.shortcuts) {
            return 0;
        }
    }
    // 2. Every ordinary file of DESKTOP\*.LNK, in the order the search gives them.
    DosFindData found{};
    uint16_t status = dosFindFirst("DESKTOP\\*.lnk", 0, &found);
    for (; status == DOS_OK; status = dosFindNext(&found)) {
        if (shell.shortcutList.shortcutCount != 0) {
            void* grown =
                farRealloc(shell.shortcutList.shortcuts,
                           (uint32_t(shell.shortcutList.shortcutCount) + 1) * sizeof(Shortcut));
            if (!grown) {
                return 0;
            }
            shell.shortcutList.shortcuts = static_cast<Shortcut*>(grown);
        }
        Shortcut* shortcut = &shell.shortcutList.shortcuts[shell.shortcutList.shortcutCount];
        *shortcut = Shortcut{};
        snprintf(shortcut->fileName, sizeof shortcut->fileName, "%s", found.name);
        bool opened = false;
        if (!readShortcut(shortcut, found.name, &opened)) {
            // The record stays unfinished: nothing of it is counted.
            releaseShortcut(shortcut);
            return 0;
        }
        // A file the search listed but that cannot be read gives no shortcut.
        if (opened) {
            ++shell.shortcutList.shortcutCount;
        }
    }
    return 1;
}

DosError saveShortcut(uint16_t index) {
    if (index >= shell.shortcutList.shortcutCount) {
        return DOS_OK;
    }
    const Shortcut* shortcut = &shell.shortcutList.shortcuts[index];
    char path[32];
    snprintf(path, sizeof path, "DESKTOP\\%s", shortcut->fileName);
    // The record is written under a free name first and then takes the file's place, so a
    // write that fails on the way (a full disk) keeps the old file, as a read-only one is kept.
    char temporary[32];
    const bool named = dosTemporaryName("DESKTOP\\", temporary, sizeof temporary);
    DosError opening = DOS_ACCESS_DENIED;
    File* file = named ? fileOpen(temporary, "w", &opening) : nullptr;
    if (!file) {
        return opening;
    }
    filePrintf(file, "%s;%s;%i;%i;%u;", shortcut->program, shortcut->label, shortcut->x,
               shortcut->y, unsigned(shortcut->promptBeforeRun));
    if (shortcut->iconFile) {
        filePuts(shortcut->iconFile, file);
    }
    DosError error = fileError(file) ? fileWriteError(file) : DOS_OK;
    DosError closing = DOS_OK;
    if (fileClose(file, &closing) != 0 && error == DOS_OK) {
        error = closing;
    }
    if (error == DOS_OK) {
        error = dosReplaceFile(temporary, path);
    }
    if (error != DOS_OK) {
        (void)dosDeleteFile(temporary); // the old file stays; a leftover copy cannot hurt it
    }
    return error;
}

void reloadShortcuts() {
    shortcutsReset();
    if (!loadShortcuts()) {
        setVideoMode(3);
        dosWriteString("Critical out of memory error!\r\n");
        exit(EXIT_FAILURE);
    }
}

void shortcutsReset() {
    while (shell.shortcutList.shortcutCount > 0) {
        --shell.shortcutList.shortcutCount;
        releaseShortcut(&shell.shortcutList.shortcuts[shell.shortcutList.shortcutCount]);
    }
    farFree(shell.shortcutList.shortcuts);
    shell.shortcutList.shortcuts = nullptr;
}
