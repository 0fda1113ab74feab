// The figures the information windows show: sizes as text, a drive's free space, a file's size.
#include <cinttypes>
#include <cstdio>

#include "dos/dos.h"
#include "dos/file.h"
#include "fileman/file_info.h"

namespace {

const char* const unitWords[3] = {"bytes", "kilo", "mega"}; // the unit, its two prefixes

constexpr uint64_t KILO = 1024;
constexpr uint64_t MEGA = 1024 * 1024;

} // namespace

char* formatSize(uint64_t bytes) {
    if (bytes > 10 * MEGA) {
        snprintf(shell.fileManager.sizeText, sizeof shell.fileManager.sizeText, "%" PRIu64 " %s%s",
                 bytes / MEGA, unitWords[2], unitWords[0]);
    } else if (bytes > 10 * KILO) {
        snprintf(shell.fileManager.sizeText, sizeof shell.fileManager.sizeText, "%" PRIu64 " %s%s",
                 bytes / KILO, unitWords[1], unitWords[0]);
    } else {
        snprintf(shell.fileManager.sizeText, sizeof shell.fileManager.sizeText, "%" PRIu64 " %s",
                 bytes, unitWords[0]);
    }
    return shell.fileManager.sizeText;
}

DriveSpace* getDriveSpace(const char* directory) {
    // "\" or an empty text is the current drive (0); a letter gives 1 for A, 2 for B, ...
    const uint8_t first = static_cast<uint8_t>(directory[0]);
    const uint8_t drive = (first == 0 || first == '\\') ? 0 : static_cast<uint8_t>(first - 64);
    DiskFree free = {};
    if (dosDiskFree(drive, &free) != DOS_OK) {
        return nullptr;
    }
    shell.fileManager.driveSpace.totalClusters = free.totalClusters;
    shell.fileManager.driveSpace.availableClusters = free.availableClusters;
    shell.fileManager.driveSpace.sectorsPerCluster = free.sectorsPerCluster;
    shell.fileManager.driveSpace.bytesPerSector = free.bytesPerSector;
    return &shell.fileManager.driveSpace;
}

int32_t fileSize(const char* path) {
    File* file = fileOpen(path, "rb");
    if (file == nullptr) {
        return -1;
    }
    // The end's position is the size; seeking there gives what reading every byte would,
    // without reading a large file through.
    long size = -1;
    if (fileSeek(file, 0, FILE_SEEK_END) == 0) {
        size = fileTell(file);
    }
    fileClose(file);
    // DOS sizes are 32-bit; a host file beyond what the result holds shows as the largest.
    if (size > INT32_MAX) {
        size = INT32_MAX;
    }
    return static_cast<int32_t>(size);
}
