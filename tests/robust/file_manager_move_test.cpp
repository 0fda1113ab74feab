// Moving a directory (Cut, then Paste): XCOPY copies it, and only a complete copy lets
// DELTREE remove the source.
#include <filesystem>
#include <string>
#include <vector>

#include "support/velmora_test.h"

namespace {

TEST(FileManagerMoveTest, TheSourceOfAMoveGoesOnlyAfterACompleteCopy) {
    struct Case {
        bool blocked;                      // BACKUP\GAMES is a file: XCOPY cannot make the folder
        std::vector<std::string> programs; // what ran
        std::vector<std::string> boxes;    // the boxes shown
    };
    const Case cases[] = {
        {true,
         {"C:\\DOS\\XCOPY.EXE"},
         {"Copy directory GAMES\\ using XCOPY?", "XCOPY failed: GAMES was not moved."}},
        // DELTREE asks before it deletes; nobody answers and it is ended.
        {false,
         {"C:\\DOS\\XCOPY.EXE", "C:\\DOS\\DELTREE.EXE"},
         {"Copy directory GAMES\\ using XCOPY?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        TempDrive drive;
        std::filesystem::create_directories(drive.onC("DOS"));
        for (const char* tool : {"XCOPY.EXE", "DELTREE.EXE"}) {
            std::filesystem::copy_file(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/" + tool,
                                       drive.onC(std::string("DOS/") + tool));
        }
        writeFile(drive.onC("GAMES/SAVE.DAT"), "save");
        std::filesystem::create_directories(drive.onC("BACKUP"));
        if (c.blocked) {
            writeFile(drive.onC("BACKUP/GAMES"), "a file");
        }
        // Root: BACKUP\ DOS\ FONTS\ GAMES\ ICONS\ NORMAL.CUR. Cut GAMES\, into BACKUP\, Paste,
        // Yes; Enter for a box after it.
        RunResult result = runScript(drive,
                                     "ext 107\next 77\nkey 13\n"
                                     "ext 80\next 80\next 80\next 80\nkey 24\n"
                                     "ext 72\next 72\next 72\nkey 13\nwait 2\nkey 22\nkey 13\n"
                                     "wait 2\nkey 13\nwait 2\n",
                                     {"--exec-timeout", "2"});
        ASSERT_TRUE(result.dump.is_object()) << result.output;
        std::vector<std::string> programs;
        for (const nlohmann::json& run : result.dump["programsRun"]) {
            programs.push_back(run["program"]);
        }
        EXPECT_EQ(programs, c.programs);
        std::vector<std::string> boxes;
        for (const nlohmann::json& box : result.dump["messageBoxes"]) {
            boxes.push_back(box["text"]);
        }
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(readFile(drive.onC("GAMES/SAVE.DAT")), "save");
    }
}

} // namespace
