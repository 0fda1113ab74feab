// The speaker and the BIOS services.
#include "adapter_fixture.h"
#include "platform/bios.h"

namespace {

TEST_F(AdapterTest, SpeakerCountsBeeps) {
    EXPECT_EQ(speakerFrequency(), 0);
    speakerOn(500);
    EXPECT_EQ(speakerFrequency(), 500);
    speakerOff();
    EXPECT_EQ(speakerFrequency(), 0);
    speakerOn(500);
    speakerOff();
    EXPECT_EQ(speakerBeepCount(), 2u);
    speakerReset();
    EXPECT_EQ(speakerBeepCount(), 0u);
}

} // namespace
