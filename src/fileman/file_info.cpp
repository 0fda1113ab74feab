// The "File info" and "Drive info" windows: labels only, no handler; they show what was true
// when they were opened and are closed through the window manager.
#include "fileman/file_info.h"

#include <cstdio>
#include <cstring>

#include "dos/dos.h"
#include "fileman/file_manager.h"
#include "gfx/look.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

constexpr uint16_t LABEL_SIZE = 96; // bytes of one formatted label: 66-byte directory and more
constexpr uint16_t TITLE_SIZE = 16; // bytes of "Drive X - Info"
constexpr uint16_t PATH_SIZE = 81;  // bytes of a full path, terminator included

// The attribute names in the order they are listed.
struct AttributeName {
    uint8_t bit;      // DOS attribute bit
    const char* name; // what the window lists for it
};
const AttributeName attributeNames[] = {
    {ATTR_READ_ONLY, "Read only"}, {ATTR_HIDDEN, "Hidden"},       {ATTR_SYSTEM, "System"},
    {ATTR_VOLUME, "Volume ID"},    {ATTR_DIRECTORY, "Directory"}, {ATTR_ARCHIVE, "Archive"},
};

// A label with formatted text; null when it cannot be made.
Widget* formattedLabel(Window* window, int16_t x, int16_t y, const char* format,
                       const char* value) {
    char text[LABEL_SIZE];
    snprintf(text, sizeof text, format, value);
    return newLabel(window, x, y, text, shell.look.textColor);
}

Widget* numberLabel(Window* window, int16_t y, const char* format, uint16_t value) {
    char text[LABEL_SIZE];
    snprintf(text, sizeof text, format, unsigned(value));
    return newLabel(window, 10, y, text, shell.look.textColor);
}

// The full path as DOS takes it: a directory entry's path ends in a backslash, which DOS does
// not take; it goes (a root keeps its own).
void entryPath(char* path, const char* fullPath) {
    snprintf(path, PATH_SIZE, "%s", fullPath);
    size_t length = strlen(path);
    if (length > 1 && path[length - 1] == '\\' && path[length - 2] != ':') {
        path[length - 1] = 0;
    }
}

uint16_t attributesOf(const char* fullPath, uint8_t* attributes) {
    char path[PATH_SIZE];
    entryPath(path, fullPath);
    return dosGetAttributes(path, attributes);
}

// The host's name of the entry when it is not the name listed ("" when it is), cut to what a
// label `room` pixels wide shows after "Host name: ".
void hostNameShown(const char* entry, const char* fullPath, int16_t room, char* text) {
    text[0] = '\0';
    char path[PATH_SIZE];
    entryPath(path, fullPath);
    char host[LABEL_SIZE - 12];
    if (dosHostName(path, host, sizeof host) != DOS_OK || host[0] == '\0') {
        return;
    }
    const size_t listed = strcspn(entry, "\\");
    if (strlen(host) == listed && strncmp(host, entry, listed) == 0) {
        return;
    }
    snprintf(text, LABEL_SIZE, "Host name: %s", host);
    for (size_t length = strlen(text); length > 12 && textAdvance(text) > room; length--) {
        text[length - 1] = '\0';
    }
}

} // namespace

void showFileInfo(const char* directory, const char* entry, const char* fullPath) {
    // 1. The window, titled with the entry; a row taller when the host's name differs.
    constexpr int16_t WIDTH = 200;
    char hostText[LABEL_SIZE];
    hostNameShown(entry, fullPath, WIDTH - 20, hostText);
    const int16_t below = hostText[0] != '\0' ? 20 : 0;
    Window* window = createWindow(-1, -1, WIDTH, static_cast<int16_t>(150 + below), entry, 1, 1,
                                  nullptr, nullptr);
    if (window == nullptr) {
        showOutOfMemory(nullptr);
        return;
    }

    // 2. Name, host name, directory and size. A file that cannot be opened (a directory) has
    // no size.
    const int32_t size = fileSize(fullPath);
    const char* sizeWords = size >= 0 ? formatSize(static_cast<uint64_t>(size)) : "unknown";
    bool made =
        formattedLabel(window, 10, 10, "File name: %s", entry) &&
        (below == 0 || newLabel(window, 10, 30, hostText, shell.look.textColor) != nullptr) &&
        formattedLabel(window, 10, static_cast<int16_t>(30 + below), "Directory: %s", directory) &&
        formattedLabel(window, 10, static_cast<int16_t>(50 + below), "Size: %s", sizeWords);

    // 3. The attributes that are set, one below the other; none when DOS cannot tell.
    made = made && newLabel(window, 10, static_cast<int16_t>(70 + below),
                            "Attributes:", shell.look.textColor);
    uint8_t attributes = 0;
    if (made && attributesOf(fullPath, &attributes) == DOS_OK) {
        int16_t y = static_cast<int16_t>(70 + below);
        for (const AttributeName& attribute : attributeNames) {
            if ((attributes & attribute.bit) == 0) {
                continue;
            }
            if (newLabel(window, 70, y, attribute.name, shell.look.textColor) == nullptr) {
                made = false;
                break;
            }
            y = static_cast<int16_t>(y + 20);
        }
    }

    // 4. A label that could not be made takes the window with it.
    if (!made) {
        abandonWindow(window);
        return;
    }

    // 5. The body with its labels.
    drawWindow(window, true, WD_BODY);
}

void showDriveInfo(char* directory) {
    // 1. A lower-case drive letter becomes a capital in the directory text itself.
    if (static_cast<uint8_t>(directory[0]) >= 'a') {
        directory[0] = static_cast<char>(directory[0] - 32);
    }

    // 2. The window.
    // A directory without a drive ("\DOCS\") is on the current drive.
    const bool named = directory[0] >= 'A' && directory[0] <= 'Z' && directory[1] == ':';
    const char letter = named ? directory[0] : static_cast<char>('A' + dosGetDrive());
    char title[TITLE_SIZE];
    snprintf(title, sizeof title, "Drive %c - Info", letter);
    Window* window = createWindow(-1, -1, 180, 150, title, 1, 1, nullptr, nullptr);
    if (window == nullptr) {
        showOutOfMemory(nullptr);
        return;
    }

    // 3.-4. The figures, when DOS gives them. The products of three 16-bit figures are taken
    // in 64 bits, where they cannot overflow.
    const DriveSpace* space = getDriveSpace(directory);
    if (space != nullptr) {
        const uint64_t cluster = uint64_t(space->sectorsPerCluster) * space->bytesPerSector;
        bool made = numberLabel(window, 10, "Total clusters: %u", space->totalClusters) &&
                    numberLabel(window, 30, "Available clusters: %u", space->availableClusters) &&
                    numberLabel(window, 50, "Sectors/cluster: %u", space->sectorsPerCluster) &&
                    numberLabel(window, 70, "Bytes per sector: %u", space->bytesPerSector) &&
                    formattedLabel(window, 10, 90, "Drive size: %s",
                                   formatSize(cluster * space->totalClusters)) &&
                    formattedLabel(window, 10, 110, "Free space: %s",
                                   formatSize(cluster * space->availableClusters));
        if (!made) {
            abandonWindow(window);
            return;
        }
    }

    // 5. The body with its labels.
    drawWindow(window, true, WD_BODY);
}
