// The DOS tools given hostile arguments: names that look like something else, devices,
// a disk that fills up. Each must do what was asked, or fail and say so, and touch nothing else.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/dos_programs_fixture.h"

namespace {

struct DosToolsTest : DosProgramsFixture {
    void SetUp() override {
        DosProgramsFixture::SetUp();
        // FULL.COM N TOOL ARGUMENTS runs the tool with files limited to N blocks of 512
        // bytes: a write past that fails, as on a full disk.
        put("FULL.COM",
            "#!/bin/sh\ntrap '' XFSZ\nulimit -f $1\ntool=$2\nshift 2\nexec " + drive.onC("DOS/") +
                "\"$tool\" \"$@\"\n",
            true);
    }

    // The entries of a folder on C:.
    size_t entriesIn(const std::string& folder) {
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(drive.onC(folder))) {
            entries++;
        }
        return entries;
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

TEST_F(DosToolsTest, DeltreeEmptiesAFolderOfLongNames) {
    // Many long names of one stem in each folder, files and folders.
    for (const char* name : {"one", "two", "three", "four"}) {
        put(std::string("TREE/long name ") + name + ".txt", name);
        put(std::string("TREE/long folder ") + name + "/long file " + name, name);
    }
    put("TREE/ALSO/long name five.txt", "5");
    put("TREE/ALSO/long name six.txt", "6");
    run("C:\\DOS\\DELTREE.EXE", "/Y TREE");
    EXPECT_FALSE(fileExists(drive.onC("TREE"))) << textScreen();
    EXPECT_FALSE(screenHas(" - ")) << textScreen(); // no failure reported
}

TEST_F(DosToolsTest, ABatchFileNamingAnotherHandsOverToIt) {
    // C0.BAT names C1.BAT, and so on: each takes the place of the one before, as in DOS,
    // where nesting them ran COMMAND.COM out of stack (here a small one: 128 KB).
    const int count = 256;
    for (int k = 0; k < count; k++) {
        put("CHAIN/C" + std::to_string(k) + ".BAT",
            k + 1 < count ? "@C" + std::to_string(k + 1) + "\r\n@ECHO not here\r\n"
                          : std::string("@ECHO the last one\r\n"));
    }
    put("STACK.COM", "#!/bin/sh\nulimit -s 128\nexec " + drive.onC("DOS/COMMAND.COM") + " \"$@\"\n",
        true);
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\CHAIN"));
    EXPECT_EQ(run("C:\\STACK.COM", "/C C0"), DOS_OK);
    EXPECT_EQ(dosReturnCode(), 0);
    EXPECT_TRUE(screenHas("the last one")) << textScreen();
    EXPECT_FALSE(screenHas("not here")) << textScreen();
}

TEST_F(DosToolsTest, ExtbindKeepsTheLinesItDoesNotChange) {
    // A line longer than the shell reads is never used by it; cut, it would run another name.
    const std::string longLine = "DOC C:\\" + std::string(300, 'X') + ".EXE";
    const std::string before = "TXT C:\\DOS\\EDIT.COM\r\n" + longLine + "\r\nnothing-to-match\r\n";
    put("FILEASSC.DAT", before);
    EXPECT_EQ(run("C:\\DOS\\EXTBIND.COM", "LNK C:\\DOS\\LNKSMITH.COM"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("FILEASSC.DAT")), "TXT C:\\DOS\\EDIT.COM\r\n" + longLine +
                                                       "\r\nLNK C:\\DOS\\LNKSMITH.COM\r\n" +
                                                       "nothing-to-match\r\n");
    // A program too long for the shell's line is refused, not cut.
    const std::string saved = readFile(drive.onC("FILEASSC.DAT"));
    EXPECT_EQ(run("C:\\DOS\\EXTBIND.COM", "XYZ C:\\" + std::string(90, 'Y') + ".EXE"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("FILEASSC.DAT")), saved);
    EXPECT_TRUE(screenHas("Too long")) << textScreen();
}

TEST_F(DosToolsTest, DeltreeDeletesTheEntriesItAskedAbout) {
    // In the order of their aliases: LO001A~1 "three", LO2C4B~1 "one", LOCEA5~1 "two": Yes,
    // Yes, No.
    for (const char* name : {"one", "two", "three"}) {
        put(std::string("DIR/long name ") + name + ".txt", name);
    }
    EXPECT_EQ(run("C:\\DOS\\DELTREE.EXE", "DIR\\*.TXT", "yyn"), DOS_OK);
    EXPECT_FALSE(fileExists(drive.onC("DIR/long name one.txt")));
    EXPECT_FALSE(fileExists(drive.onC("DIR/long name three.txt")));
    EXPECT_EQ(readFile(drive.onC("DIR/long name two.txt")), "two") << textScreen();
}

TEST_F(DosToolsTest, DelOfAPatternDeletesEachFileItListed) {
    // Long names of one stem, and README~1, ~2 for names equal but for case.
    const std::vector<std::string> names = {
        "long name one.txt", "long name two.txt", "long name three.txt", "long name four.txt",
        "README.TXT",        "Readme.Txt",        "readme.txt"};
    for (const std::string& name : names) {
        put("DIR/" + name, name);
    }
    put("DIR/KEEP.DAT", "k");
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C DEL DIR\\*.TXT"), DOS_OK);
    for (const std::string& name : names) {
        EXPECT_FALSE(fileExists(drive.onC("DIR/" + name))) << name;
    }
    EXPECT_EQ(readFile(drive.onC("DIR/KEEP.DAT")), "k");
    EXPECT_FALSE(screenHas("not found")) << textScreen();
    // One alias names one file, whatever its siblings: "long name one.txt" is LO2C4B~1.TXT.
    put("DIR/long name one.txt", "1");
    put("DIR/long name two.txt", "2");
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C DEL DIR\\LO2C4B~1.TXT"), DOS_OK);
    EXPECT_FALSE(fileExists(drive.onC("DIR/long name one.txt")));
    EXPECT_EQ(readFile(drive.onC("DIR/long name two.txt")), "2");
}

TEST_F(DosToolsTest, ADriveFolderWithTheMapsSeparatorsInItsNameIsTheProgramsDrive) {
    // C: is the folder "odd;D=:ro"; its neighbour "odd" is what a program would take for C:
    // if the name were cut at the ";" of the drive map.
    const std::string odd = drive.folder + "/odd;D=:ro";
    writeFile(odd + "/TREE/F.TXT", "mine");
    writeFile(drive.folder + "/odd/TREE/F.TXT", "the neighbour's");
    writeFile(odd + "/DOS/DELTREE.EXE", readFile(drive.onC("DOS/DELTREE.EXE")));
    chmod((odd + "/DOS/DELTREE.EXE").c_str(), 0755);
    ASSERT_TRUE(machineMapDrive('C', odd, false));
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));
    EXPECT_EQ(run("C:\\DOS\\DELTREE.EXE", "/Y TREE"), DOS_OK);
    EXPECT_FALSE(fileExists(odd + "/TREE")) << textScreen();
    EXPECT_EQ(readFile(drive.folder + "/odd/TREE/F.TXT"), "the neighbour's");
    const std::vector<ExecDrive> drives = execParseDriveMap(machineDriveMap());
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].folder, odd);
    EXPECT_FALSE(drives[0].readOnly);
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::filesystem::remove_all(drive.onC("OUT"));
        std::filesystem::create_directories(drive.onC("OUT"));
        if (c.existed) {
            put(c.target, "old");
        }
        EXPECT_EQ(run("C:\\FULL.COM", std::string("128 ") + c.command), DOS_OK); // 64 KB
        if (c.existed) {
            EXPECT_TRUE(readFile(drive.onC(c.target)) == "old");
        } else {
            EXPECT_FALSE(fileExists(drive.onC(c.target)));
        }
        // Nothing else is left in the folder: no part of the copy under another name.
        EXPECT_EQ(entriesIn("OUT"), c.existed ? 1u : 0u);
        EXPECT_TRUE(screenHas("Access denied - ")) << textScreen();
    }
    // With room enough the copy replaces the file.
    run("C:\\DOS\\XCOPY.EXE", "BIG.DAT OUT\\ /Y");
    EXPECT_TRUE(readFile(drive.onC("OUT/BIG.DAT")) == std::string(200000, 'b'));
}

TEST_F(DosToolsTest, ASaveThatFailsKeepsTheFileItWouldReplace) {
    struct Case {
        const char* command; // the tool and its arguments
        std::string typed;   // what is typed to it
        const char* file;    // the file it saves, relative to C:
        const char* said;    // what it says about it
    };
    const Case cases[] = {
        {"PREFSET.COM 1=50", "", "SETUP.INI", "Cannot write SETUP.INI"},
        {"EXTBIND.COM TXT C:\\DOS\\EDIT.COM", "", "FILEASSC.DAT", "Cannot write FILEASSC.DAT"},
        {"LNKSMITH.COM DESKTOP\\OLD.LNK", "\r\r\r\r\r\r", "DESKTOP/OLD.LNK",
         "Cannot write DESKTOP\\OLD.LNK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string old = "C:\\OLD.EXE;Old;10;20;0;";
        put(c.file, old);
        std::string folder = std::filesystem::path(c.file).parent_path().string();
        size_t before = entriesIn(folder);
        // Not a byte may be written.
        EXPECT_EQ(run("C:\\FULL.COM", std::string("0 ") + c.command, c.typed), DOS_OK);
        EXPECT_EQ(readFile(drive.onC(c.file)), old);
        EXPECT_TRUE(screenHas(c.said)) << textScreen();
        EXPECT_EQ(entriesIn(folder), before); // nothing left under another name
    }
}

TEST_F(DosToolsTest, TheReturnCodeTellsHowTheLastProgramEnded) {
    put("EXIT3.COM", "#!/bin/sh\nexit 3\n", true);
    put("HANG.COM", "#!/bin/sh\nexec /bin/sleep 100\n", true);
    EXPECT_EQ(run("C:\\EXIT3.COM", ""), DOS_OK);
    EXPECT_EQ(dosReturnCode(), 3);
    EXPECT_EQ(run("C:\\NONE.COM", ""), DOS_FILE_NOT_FOUND);
    EXPECT_EQ(dosReturnCode(), 0); // nothing ran
    machineSetExecTimeout(1);
    EXPECT_EQ(run("C:\\HANG.COM", ""), DOS_OK);
    EXPECT_EQ(dosReturnCode() >> 8, 1); // ended from outside
}

} // namespace
