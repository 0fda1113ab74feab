// The file clipboard and what the file manager's windows and dialogs hand each other.
// Owner: fileman.
#pragma once

#include <cstdint>

enum ClipboardMode : uint8_t {
    CLIP_EMPTY = 0, // nothing remembered
    CLIP_COPY = 1,  // paste copies the entry
    CLIP_CUT = 2,   // paste moves the entry
};

constexpr int CLIPBOARD_PATH_SIZE = 81; // bytes of clipboardPath, terminator included
// bytes of clipboardName, terminator included: a listed entry, "\" of a directory included
constexpr int CLIPBOARD_NAME_SIZE = 14;

// The file clipboard shared by every file manager window.
struct Clipboard {
    char clipboardPath[CLIPBOARD_PATH_SIZE] = {}; // full path of the remembered entry
    char clipboardName[CLIPBOARD_NAME_SIZE] = {}; // the entry as listed ("\" ends a directory)
    uint8_t clipboardMode = CLIP_EMPTY;           // a ClipboardMode
};

constexpr int16_t LISTED_ENTRY_SIZE = 14;      // bytes of one listed entry ("\" ends a directory)
constexpr uint16_t SIZE_TEXT_SIZE = 32;        // bytes of sizeText, terminator included
constexpr uint16_t ASSOCIATION_LINE_SIZE = 86; // bytes of associationLine: 85 and a NUL

// A drive's cluster figures as DOS reports them.
struct DriveSpace {
    uint16_t totalClusters;     // clusters on the drive
    uint16_t availableClusters; // free clusters
    uint16_t sectorsPerCluster; // sectors in one cluster
    uint16_t bytesPerSector;    // bytes in one sector
};

struct FileManagerState {
    uint8_t refreshRequested = 0; // 1: a dialog finished; the window that opened it re-reads
    // The name a Rename gave its entry, empty when none is waiting: the window that re-reads
    // for it selects that entry.
    char renamedEntry[LISTED_ENTRY_SIZE] = {};
    char sizeText[SIZE_TEXT_SIZE] = {}; // the text of the last formatSize, overwritten by the next
    DriveSpace driveSpace = {};         // the figures of the last successful getDriveSpace
    char associationLine[ASSOCIATION_LINE_SIZE] = {}; // the "fileassc.dat" line read last
};
