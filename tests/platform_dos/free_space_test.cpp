// Disk free space in DOS figures: 512-byte sectors, 64 to a cluster, at most 65535 clusters.
#include "dos/dos_internal.h"
#include "dos_fixture.h"

TEST(DosFreeSpace, HostBytesAsClusters) {
    constexpr uint64_t CLUSTER = 512 * 64;
    struct Case {
        uint64_t total;
        uint64_t available;
        uint16_t totalClusters;
        uint16_t availableClusters;
    };
    // Part clusters are dropped: 100 clusters and 32767 bytes give 100, and 32767 bytes alone give
    // 0. Larger disks stop at 65535; cut to 16 bits instead, 65536 clusters would show as 0.
    const Case cases[] = {
        {0, 0, 0, 0},
        {CLUSTER * 100 + CLUSTER - 1, CLUSTER - 1, 100, 0},
        {CLUSTER * 65535, CLUSTER * 65534, 65535, 65534},
        {CLUSTER * 65536, CLUSTER * 65536, 65535, 65535},
        {uint64_t{1} << 42, uint64_t{1} << 40, 65535, 65535},
    };
    for (const Case& c : cases) {
        DiskFree free{};
        dosFreeFigures(c.total, c.available, &free);
        EXPECT_EQ(free.sectorsPerCluster, 64);
        EXPECT_EQ(free.bytesPerSector, 512);
        EXPECT_EQ(free.totalClusters, c.totalClusters) << c.total;
        EXPECT_EQ(free.availableClusters, c.availableClusters) << c.available;
    }
}

// Drive 0 is the current drive and 3 is C:; 4 has no drive behind it here and 27 lies past Z:. The
// figures depend on the host's disk, so only their bounds are checked.
TEST_F(DosTest, FreeSpaceOfDrives) {
    DiskFree free{};
    EXPECT_EQ(dosDiskFree(0, &free), DOS_OK);
    EXPECT_EQ(free.sectorsPerCluster, 64);
    EXPECT_GT(free.totalClusters, 0);
    EXPECT_LE(free.availableClusters, free.totalClusters);
    EXPECT_EQ(dosDiskFree(3, &free), DOS_OK);
    EXPECT_EQ(dosDiskFree(4, &free), DOS_INVALID_DRIVE);
    EXPECT_EQ(dosDiskFree(27, &free), DOS_INVALID_DRIVE);
}
