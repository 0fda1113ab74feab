// The file manager's mask names entries of the listed directory only.
#include <string>
#include <vector>

#include "support/velmora_test.h"

namespace {

TEST(FileManagerMaskTest, AMaskNamingAnotherFolderListsNothing) {
    TempDrive drive;
    // Into \DOCS\ (the second entry of the root), then a mask per case, then Down and Del
    // answered Yes: without entries nothing is deleted.
    for (const char* mask : {"..\\*.*", "\\*.*", "C:*.*", "../*.*"}) {
        SCOPED_TRACE(mask);
        writeFile(drive.onC("DOCS/A.TXT"), "docs");
        writeFile(drive.onC("A.TXT"), "root");
        RunResult result =
            runScript(drive, std::string("ext 107\next 77\nkey 13\next 80\next 80\n") +
                                 "key 13\nwait 2\nkey 102\nkey 8\nkey 8\nkey 8\n" + "type " + mask +
                                 "\nkey 13\nwait 2\n" + "ext 80\next 83\nkey 13\nwait 2\n");
        ASSERT_TRUE(result.dump.is_object()) << result.output;
        const nlohmann::json& window = result.dump["windows"][0];
        EXPECT_EQ(window["widgets"][0]["text"], "\\DOCS\\");
        EXPECT_EQ(window["widgets"][1]["text"], mask);
        EXPECT_EQ(window["widgets"][4]["rows"][0], "") << window.dump(1); // an empty list
        EXPECT_EQ(readFile(drive.onC("DOCS/A.TXT")), "docs");
        EXPECT_EQ(readFile(drive.onC("A.TXT")), "root");
    }
}

} // namespace
