// velmora's own inputs gone wrong: it says what is wrong and ends with status 2.
#include <string>

#include "support/velmora_test.h"

namespace {

TEST(HostInputTest, AFolderGivenAsTheScriptIsRefused) {
    TempDrive drive(ASSETS_NONE);
    RunResult result =
        runVelmora(drive, {"--headless", "--drive", "C=" + drive.driveC, "--script", drive.folder});
    EXPECT_EQ(result.exitStatus, 2) << result.output;
    EXPECT_NE(result.output.find("cannot read script"), std::string::npos) << result.output;
}

} // namespace
