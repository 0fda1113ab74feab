// The speaker and the BIOS services.
#include "adapter_fixture.h"
#include "dos/dos.h"
#include "pc/bios.h"
#include "pc/machine.h"
#include "support/velmora_test.h"

namespace {

TEST_F(AdapterTest, SpeakerCountsBeeps) {
    EXPECT_EQ(speakerFrequency(), 0);
    speakerOn(500);
    EXPECT_EQ(speakerFrequency(), 500);
    speakerOff();
    EXPECT_EQ(speakerFrequency(), 0);
    speakerOn(500);
    speakerOff();
    // Two speakerOn calls count as two beeps; the count outlasts speakerOff and goes back to zero
    // at speakerReset.
    EXPECT_EQ(speakerBeepCount(), 2u);
    speakerReset();
    EXPECT_EQ(speakerBeepCount(), 0u);
}

class BiosTest : public AdapterTest {
  protected:
    void SetUp() override {
        AdapterTest::SetUp();
        machineReset();
    }
    // Undoes SetUp in reverse order; disk is a member, so its folder still exists while
    // machineReset runs.
    void TearDown() override {
        machineReset();
        AdapterTest::TearDown();
    }
    TempDrive disk{ASSETS_NONE}; // its folder is the disk put into a floppy drive
};

TEST_F(BiosTest, BootSectorReadsOnlyWithADiskIn) {
    uint8_t sector[512];
    EXPECT_EQ(biosReadBootSector(0, sector), 0x80);
    ASSERT_TRUE(machineSetFloppy('B', disk.folder));
    // The disk went into B:, which is unit 1, so units 0 and 2 still answer 80h.
    EXPECT_EQ(biosReadBootSector(0, sector), 0x80);
    EXPECT_EQ(biosReadBootSector(1, sector), 0x00);
    EXPECT_EQ(biosReadBootSector(2, sector), 0x80);
    // An empty folder name takes the disk out again.
    ASSERT_TRUE(machineSetFloppy('B', ""));
    EXPECT_EQ(biosReadBootSector(1, sector), 0x80);
}

TEST_F(BiosTest, WaitMovesAFixedClock) {
    ASSERT_TRUE(machineSetFixedClock("2024-05-06T10:20:30"));
    // In microseconds: 2.5 s on top of 10:20:30 gives 32 seconds and 50 hundredths.
    biosWait(2500000);
    DosTime time{};
    dosGetTime(&time);
    EXPECT_EQ(time.second, 32);
    EXPECT_EQ(time.hundredths, 50);
}

} // namespace
