// The file manager's fields name the directory the list shows, which its operations work in.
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

TEST(FileManagerFieldsTest, OperationsWorkInTheDirectoryTheListShows) {
    struct Case {
        const char* keys;              // after the window opened on the root
        int row;                       // the row Del then deletes (Yes), from 1
        const char* directory;         // the directory field then
        std::vector<std::string> kept; // files that must stay
        std::vector<std::string> gone; // files that must be deleted
    };
    // The root lists A.TXT DD\ DDX.TXT DOCS\ DX.TXT FONTS\ ...
    const Case cases[] = {
        // "\D" listed the root's D* entries, and DX.TXT was deleted as "\D" "DX.TXT".
        {"key 100\nkey 8\ntype \\D\nkey 13\nwait 2\n", 4, "\\D\\", {"DDX.TXT", "DX.TXT"}, {}},
        // Esc gives up the edit: the list and the operations stay in the root.
        {"key 100\nkey 8\ntype \\DOCS\\\nkey 27\nwait 2\n",
         5,
         "\\",
         {"DDX.TXT", "DOCS/DX.TXT"},
         {"DX.TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TempDrive drive;
        for (const char* name : {"A.TXT", "DD/X", "DDX.TXT", "DX.TXT", "DOCS/DX.TXT"}) {
            writeFile(drive.onC(name), name);
        }
        std::string script = std::string("ext 107\next 77\nkey 13\n") + c.keys;
        for (int i = 0; i < c.row; i++) {
            script += "ext 80\n";
        }
        RunResult result = runScript(drive, script + "ext 83\nkey 13\nwait 2\n");
        ASSERT_TRUE(result.dump.is_object()) << result.output;
        EXPECT_EQ(result.dump["windows"][0]["widgets"][0]["text"], c.directory);
        for (const std::string& name : c.kept) {
            EXPECT_EQ(readFile(drive.onC(name)), name);
        }
        for (const std::string& name : c.gone) {
            EXPECT_FALSE(fileExists(drive.onC(name))) << name;
        }
    }
}

} // namespace
