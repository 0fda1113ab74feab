// The file manager's two read-only information windows ("File info", "Drive info") and the
// size formatting they share.
#pragma once

#include <cstdint>

constexpr uint16_t SIZE_TEXT_SIZE = 32; // bytes of sizeText, terminator included

// A drive's cluster figures as DOS reports them.
struct DriveSpace {
    uint16_t totalClusters;     // clusters on the drive
    uint16_t availableClusters; // free clusters
    uint16_t sectorsPerCluster; // sectors in one cluster
    uint16_t bytesPerSector;    // bytes in one sector
};

extern char sizeText[SIZE_TEXT_SIZE]; // the text of the last formatSize, overwritten by the next
extern DriveSpace driveSpace;         // the figures of the last successful getDriveSpace

void fileInfoReset(); // sizeText empty, driveSpace zero (tests)

// The byte count as "N bytes", "N kilobytes" or "N megabytes" in sizeText.
char* formatSize(uint64_t bytes);
// The free-space figures of the directory text's drive ("\" or "" the current one), or null
// when DOS reports an error.
DriveSpace* getDriveSpace(const char* directory);
// The file's size in bytes, or -1 when it cannot be opened.
int32_t fileSize(const char* path);

// Opens the "File info" window of the entry listed in directory; fullPath names it.
void showFileInfo(const char* directory, const char* entry, const char* fullPath);
// Opens the "Drive info" window of the directory's drive; a lower-case drive letter in the
// directory text becomes a capital.
void showDriveInfo(char* directory);
