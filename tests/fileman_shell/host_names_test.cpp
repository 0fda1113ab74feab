// Host names in UTF-8 as the whole shell shows them: letters of the code page that DOSBox
// takes as themselves, other names under their aliases; the dump gives the rows in UTF-8.
#include <algorithm>
#include <string>
#include <vector>

#include "support/velmora_test.h"

namespace {

TEST(FileManagerHostNames, Utf8NamesShowWithTheirLettersOrUnderTheirAliases) {
    TempDrive drive;
    writeFile(drive.onC("DOCS/caf\xC3\xA9.txt"), "coffee");
    writeFile(drive.onC("DOCS/m\xC3\xA1s.txt"), "more");
    writeFile(drive.onC("DOCS/\xE6\x97\xA5\xE6\x9C\xAC.txt"), "japan");
    writeFile(drive.onC("DOCS/Saved Game 1.sav"), "save");
    // No window active (Alt+F4 closes the clock), the File manager icon, Enter; into \DOCS\.
    RunResult result = runScript(drive, "ext 107\next 77\nkey 13\next 80\nkey 13\nwait 2\n");
    ASSERT_TRUE(result.dump.is_object()) << result.output;
    std::vector<std::string> rows;
    for (const auto& window : result.dump["windows"]) {
        if (window["title"] == "\\DOCS\\ - File Manager")
            rows = window["widgets"][4]["rows"].get<std::vector<std::string>>();
    }
    for (const char* shown : {"M\xC3\xA1S.TXT", "CA99E1~1.TXT", "__33C9~1.TXT", "SA91B8~1.SAV"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), shown), rows.end()) << shown;
}

// File info gives the host's name beside the DOS name when they differ, in the code page
// ('?' for what it lacks) and cut to its window; the list keeps the DOS names.
TEST(FileManagerHostNames, FileInfoShowsTheHostsNameWhenItDiffers) {
    const std::string longName = "Minutes of the meeting about the new roof, second draft.txt";
    struct Case {
        std::string host;  // the file's name in DOCS
        std::string shown; // File info's host name label, "" for none
    } cases[] = {
        {"README.TXT", ""},
        {"Saved Game 1.sav", "Host name: Saved Game 1.sav"},
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "Host name: ??.txt"},
        {longName, "Host name: " + longName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        TempDrive drive;
        writeFile(drive.onC("DOCS/" + c.host), "x");
        // Into \DOCS\, its one file selected (after . and ..), "i" for File info.
        RunResult result = runScript(drive, "ext 107\next 77\nkey 13\next 80\nkey 13\nwait 1\n"
                                            "ext 80\next 80\next 80\ntype i\nwait 1\n");
        ASSERT_TRUE(result.dump.is_object()) << result.output;
        std::vector<std::string> labels;
        std::string hostLabel;
        for (const auto& window : result.dump["windows"])
            for (const auto& widget : window["widgets"]) {
                const std::string text = widget["text"];
                if (text.rfind("Host name: ", 0) == 0)
                    hostLabel = text;
            }
        if (c.shown.size() > 60) {
            // Cut to the window: a start of the name, not all of it.
            EXPECT_GT(hostLabel.size(), 20u);
            EXPECT_LT(hostLabel.size(), c.shown.size());
            EXPECT_EQ(c.shown.compare(0, hostLabel.size(), hostLabel), 0) << hostLabel;
        } else {
            EXPECT_EQ(hostLabel, c.shown);
        }
    }
}

} // namespace
