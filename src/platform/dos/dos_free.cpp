// Disk free space: the host's figures in the 16-bit shape DOS gives them.
#include <sys/statvfs.h>

#include "dos/dos_internal.h"

namespace {

constexpr uint16_t BYTES_PER_SECTOR = 512;
constexpr uint16_t SECTORS_PER_CLUSTER = 64;
constexpr uint64_t CLUSTER_LIMIT = 65535; // clusters beyond this do not fit in 16 bits

uint16_t clusters(uint64_t bytes) {
    // A cluster is 32768 bytes and a partial one is dropped: 100000 bytes give 3.
    uint64_t count = bytes / (uint64_t{BYTES_PER_SECTOR} * SECTORS_PER_CLUSTER);
    // Capped before the cast, which would wrap: 2 GiB is 65536 clusters and would come out as 0.
    return static_cast<uint16_t>(count > CLUSTER_LIMIT ? CLUSTER_LIMIT : count);
}

} // namespace

void dosFreeFigures(uint64_t totalBytes, uint64_t availableBytes, DiskFree* result) {
    result->sectorsPerCluster = SECTORS_PER_CLUSTER;
    result->bytesPerSector = BYTES_PER_SECTOR;
    result->availableClusters = clusters(availableBytes);
    result->totalClusters = clusters(totalBytes);
}

DosError dosDiskFree(uint8_t drive, DiskFree* result) {
    *result = DiskFree{};
    // 0 means the current drive and 1 is A:, so 3 becomes index 2, C:.
    uint8_t index = drive == 0 ? dosCurrentDrive : static_cast<uint8_t>(drive - 1);
    if (!dosDriveExists(index)) {
        return DOS_INVALID_DRIVE;
    }
    // Checked for reading only, so a write-protected drive still gives its figures.
    DosError error = dosCheckDrive(index, false, AREA_DIRECTORY);
    if (error != DOS_OK) {
        return error;
    }
    struct statvfs figures {};
    if (fstatvfs(dosDrives[index].rootFd, &figures) != 0) {
        return DOS_INVALID_DRIVE;
    }
    // statvfs counts blocks in units of f_frsize; f_bsize stands in when that is 0.
    uint64_t blockSize = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
    dosFreeFigures(figures.f_blocks * blockSize, figures.f_bavail * blockSize, result);
    return DOS_OK;
}
