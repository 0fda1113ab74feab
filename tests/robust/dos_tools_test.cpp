// The DOS tools given hostile arguments: names that look like something else, devices,
// a disk that fills up. Each must do what was asked, or fail and say so, and touch nothing else.
#include <sys/stat.h>

#include <filesystem>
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

    bool screenHas(const std::string& text) { return textScreen().find(text) != std::string::npos; }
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

TEST_F(DosToolsTest, ACopyThatFillsTheDiskLeavesNoPartAndKeepsTheFileItWouldReplace) {
    struct Case {
        const char* command; // the tool in DOS and its arguments
        const char* target;  // the file the copy goes to, relative to C:
        bool existed;        // the target was there before, with "old"
    };
    const Case cases[] = {
        {"XCOPY.EXE BIG.DAT OUT\\", "OUT/BIG.DAT", false},
        {"XCOPY.EXE BIG.DAT OUT\\ /Y", "OUT/BIG.DAT", true},
        {"XCOPY.EXE BIG.DAT OUT\\COPY.DAT /Y", "OUT/COPY.DAT", true},
        {"COMMAND.COM /C COPY BIG.DAT OUT", "OUT/BIG.DAT", false},
        {"COMMAND.COM /C COPY BIG.DAT OUT", "OUT/BIG.DAT", true},
    };
    put("BIG.DAT", std::string(200000, 'b'));
    // The tool runs with files limited to 64 KB: a write past that fails, as on a full disk.
    put("FULL.COM",
        "#!/bin/sh\ntrap '' XFSZ\nulimit -f 128\ntool=$1\nshift\nexec " + drive.onC("DOS/") +
            "\"$tool\" \"$@\"\n",
        true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::filesystem::remove_all(drive.onC("OUT"));
        std::filesystem::create_directories(drive.onC("OUT"));
        if (c.existed) {
            put(c.target, "old");
        }
        EXPECT_EQ(run("C:\\FULL.COM", c.command), DOS_OK);
        if (c.existed) {
            EXPECT_TRUE(readFile(drive.onC(c.target)) == "old");
        } else {
            EXPECT_FALSE(fileExists(drive.onC(c.target)));
        }
        // Nothing else is left in the folder: no part of the copy under another name.
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(drive.onC("OUT"))) {
            entries++;
        }
        EXPECT_EQ(entries, c.existed ? 1u : 0u);
        EXPECT_TRUE(screenHas("Access denied - ")) << textScreen();
    }
    // With room enough the copy replaces the file.
    run("C:\\DOS\\XCOPY.EXE", "BIG.DAT OUT\\ /Y");
    EXPECT_TRUE(readFile(drive.onC("OUT/BIG.DAT")) == std::string(200000, 'b'));
}

} // namespace
