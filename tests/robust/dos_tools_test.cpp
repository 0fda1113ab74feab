// The DOS tools given hostile arguments: names that look like something else, devices,
// a disk that fills up. Each must do what was asked, or fail and say so, and touch nothing else.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "launcher/launcher_fixture.h"

namespace {

struct DosToolsTest : LauncherTest {
    FrontEnd frontEnd;

    void SetUp() override {
        LauncherTest::SetUp();
        for (const char* name : {"COMMAND.COM", "XCOPY.EXE", "DELTREE.EXE"}) {
            std::string program = readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/" + name);
            ASSERT_FALSE(program.empty()) << name;
            put(std::string("DOS/") + name, program, true);
        }
        machineSetEnv("PATH", "C:\\DOS");
        platformSetFrontEnd(&frontEnd);
    }

    uint16_t run(const char* program, const std::string& arguments) {
        biosSetVideoMode(3);
        return execProgram(program, arguments.c_str());
    }
};

TEST_F(DosToolsTest, DeltreeOfADotNameDeletesTheFolderItNames) {
    struct Case {
        const char* directory;         // current directory
        const char* argument;          // DELTREE's path
        std::vector<std::string> gone; // what must be deleted
        std::vector<std::string> kept; // what must stay
    };
    const Case cases[] = {
        // "A\." is A itself, not A\A (the name the search gives the entry of ".").
        {"C:\\", "A\\.", {"A"}, {"OTHER.TXT"}},
        {"C:\\", "B\\C\\..", {"B"}, {"OTHER.TXT"}},
        // The current directory is emptied; it cannot go itself.
        {"C:\\T", ".", {"T/T", "T/OUTER.TXT"}, {"T", "OTHER.TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        put("A/A/INNER.TXT", "a");
        put("A/OUTER.TXT", "a");
        put("B/C/B/INNER.TXT", "b");
        put("B/OUTER.TXT", "b");
        put("T/T/INNER.TXT", "t");
        put("T/OUTER.TXT", "t");
        put("OTHER.TXT", "o");
        ASSERT_TRUE(machineSetCurrentDirectory(c.directory));
        run("C:\\DOS\\DELTREE.EXE", std::string("/Y ") + c.argument);
        for (const std::string& name : c.gone) {
            EXPECT_FALSE(fileExists(drive.onC(name))) << name;
        }
        for (const std::string& name : c.kept) {
            EXPECT_TRUE(fileExists(drive.onC(name))) << name;
        }
        ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));
    }
}

} // namespace
