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

} // namespace
