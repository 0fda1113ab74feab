// The programs on the drive's DOS folder, run through EXEC on a test drive: they see the
// shell's drives and current directory and follow its DOS rules.
#include <unistd.h>

#include "launcher/dos_programs_fixture.h"

namespace {

using DosProgramsTest = DosProgramsFixture;

TEST_F(DosProgramsTest, CommandInterpreterRunsInternalCommandsAndBatchFiles) {
    put("DOCS/long name.txt", "first line\r\nsecond line\r\n");
    put("GO.BAT", "@ECHO OFF\r\nECHO %1 and %2\r\nCD DOCS\r\nTYPE LOE51B~1.TXT\r\n");
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C TYPE DOCS\\LOE51B~1.TXT"), DOS_OK);
    EXPECT_EQ(textRow(0), "first line");
    EXPECT_EQ(textRow(1), "second line");
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C DIR /W DOCS"), DOS_OK);
    EXPECT_TRUE(screenHas("Directory of C:\\DOCS")) << textScreen();
    EXPECT_TRUE(screenHas("LOE51B~1.TXT")) << textScreen();
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C GO one two"), DOS_OK);
    EXPECT_EQ(textRow(0), "one and two");
    EXPECT_EQ(textRow(1), "first line");
    // Interactive: a prompt with the current directory, commands until EXIT.
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", nullptr, "CD DOCS\rMD NEW\rEXIT\r"), DOS_OK);
    EXPECT_TRUE(screenHas("C:\\DOCS>")) << textScreen();
    EXPECT_TRUE(fileExists(drive.onC("DOCS/NEW")));
}

TEST_F(DosProgramsTest, XcopyAndDeltreeWorkOnTrees) {
    put("GAMES/CHESS.EXE", "chess");
    put("GAMES/SAVES/ONE.SAV", "one");
    put("GAMES/EMPTY/KEEP", "x");
    put("BACKUP/GAMES/PLACE", "made by the shell");
    EXPECT_EQ(run("C:\\DOS\\XCOPY.EXE", "\\GAMES \\BACKUP\\GAMES /E"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("BACKUP/GAMES/CHESS.EXE")), "chess");
    EXPECT_EQ(readFile(drive.onC("BACKUP/GAMES/SAVES/ONE.SAV")), "one");
    EXPECT_EQ(run("C:\\DOS\\XCOPY.EXE", "\\GAMES \\GAMES\\INSIDE /E"), DOS_OK);
    EXPECT_TRUE(screenHas("Cannot perform a cyclic copy")) << textScreen();
    EXPECT_FALSE(fileExists(drive.onC("GAMES/INSIDE")));
    // Without /Y it asks; N keeps the tree.
    EXPECT_EQ(run("C:\\DOS\\DELTREE.EXE", "\\GAMES", "n"), DOS_OK);
    EXPECT_TRUE(fileExists(drive.onC("GAMES/SAVES/ONE.SAV")));
    // A link to a folder goes as a link, the folder it points to is kept.
    ASSERT_EQ(symlink("../BACKUP", drive.onC("GAMES/SAVED").c_str()), 0);
    EXPECT_EQ(run("C:\\DOS\\DELTREE.EXE", "\\GAMES /Y"), DOS_OK);
    EXPECT_FALSE(fileExists(drive.onC("GAMES")));
    EXPECT_TRUE(fileExists(drive.onC("BACKUP/GAMES/CHESS.EXE")));
}

// XCOPY tells of its progress on the text screen: a line for each file as it is copied, and
// the count at the end.
TEST_F(DosProgramsTest, XcopyPrintsALinePerFileAsItGoes) {
    put("TREE/A.TXT", "a");
    put("TREE/B.TXT", "b");
    put("TREE/SUB/C.TXT", "c");
    EXPECT_EQ(run("C:\\DOS\\XCOPY.EXE", "\\TREE \\COPY /E"), DOS_OK);
    EXPECT_EQ(textRow(0), "\\TREE\\A.TXT");
    EXPECT_EQ(textRow(1), "\\TREE\\B.TXT");
    EXPECT_EQ(textRow(2), "\\TREE\\SUB\\C.TXT");
    EXPECT_EQ(textRow(3), "3 File(s) copied");
    // Lines written together keep their place before a question and after it.
    put("AGAIN/B.TXT", "old");
    EXPECT_EQ(run("C:\\DOS\\XCOPY.EXE", "\\TREE \\AGAIN /E", "y"), DOS_OK);
    // (The answer, typed ahead, may show before the first line where the terminal echoed it
    // before the program took it.)
    EXPECT_TRUE(textRow(0).ends_with("\\TREE\\A.TXT")) << textScreen();
    EXPECT_EQ(textRow(1), "Overwrite \\AGAIN\\B.TXT [Y/N]?y");
    EXPECT_EQ(textRow(2), "\\TREE\\B.TXT");
    EXPECT_EQ(readFile(drive.onC("AGAIN/B.TXT")), "b");
}

TEST_F(DosProgramsTest, SiblingProgramsWriteTheShellsFiles) {
    EXPECT_EQ(run("C:\\DOS\\PREFSET.COM", "1=50 22=5 23=STARS.COM"), DOS_OK);
    std::string setup = readFile(drive.onC("SETUP.INI"));
    EXPECT_EQ(setup.substr(0, 4), "50\r\n");
    EXPECT_NE(setup.find("\r\n5\r\nSTARS.COM\r\n"), std::string::npos) << setup;

    EXPECT_EQ(run("C:\\DOS\\EXTBIND.COM", "txt EDIT.COM"), DOS_OK);
    EXPECT_EQ(run("C:\\DOS\\EXTBIND.COM", "BAT COMMAND.COM /C"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("FILEASSC.DAT")), "TXT EDIT.COM\r\nBAT COMMAND.COM /C\r\n");
    EXPECT_EQ(run("C:\\DOS\\EXTBIND.COM", "/D TXT"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("FILEASSC.DAT")), "BAT COMMAND.COM /C\r\n");

    put("DESKTOP/KEEP", "x");
    EXPECT_EQ(run("C:\\DOS\\LNKSMITH.COM", "DESKTOP\\GAME.LNK",
                  "C:\\GAMES\\CHESS.EXE\rChess\r260\rx\r20\r\r\r"),
              DOS_OK);
    // "x" was refused as a y position and asked again: 20 was taken.
    EXPECT_EQ(readFile(drive.onC("DESKTOP/GAME.LNK")), "C:\\GAMES\\CHESS.EXE;Chess;260;20;0;");
}

} // namespace

namespace {

TEST_F(DosProgramsTest, XcopyFindsItsFoldersAndRefusesCopiesIntoThemselves) {
    put("ONE.INI", "root");
    put("DOCS/TWO.INI", "docs");
    put("abcdefghij/A.TXT", "a"); // DOS knows this folder as ABA21A~1 and by its own name
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\DOCS"));
    // A drive's root is the root, not the drive's current directory; missing folders of the
    // destination are made.
    EXPECT_EQ(run("C:\\DOS\\XCOPY.EXE", "C:\\*.INI \\NEW\\INI"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("NEW/INI/ONE.INI")), "root");
    EXPECT_FALSE(fileExists(drive.onC("NEW/INI/TWO.INI")));
    EXPECT_EQ(run("C:\\DOS\\XCOPY.EXE", "\\ABA21A~1 \\ABCDEFGHIJ\\SUB /E"), DOS_OK);
    EXPECT_TRUE(screenHas("Cannot perform a cyclic copy")) << textScreen();
    EXPECT_FALSE(fileExists(drive.onC("abcdefghij/SUB")));
}

TEST_F(DosProgramsTest, SpecialKeysAndAltAtThePromptTypeNothing) {
    // Up, F1, Home, Alt+x and Alt+\u00e9 as the terminal sends them, between the letters.
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", nullptr,
                  "ECHO a\x1b[Ab\x1bOPc\x1b[1;5Hd\x1bxe\x1b\xc3\xa9"
                  "f\rEXIT\r"),
              DOS_OK);
    EXPECT_TRUE(screenHas("\nabcdef\n")) << textScreen();
}

TEST_F(DosProgramsTest, TypedLinesAppearWhereTheyAreRead) {
    // Typed ahead: each answer shows after its question; Backspace takes a character back.
    EXPECT_EQ(run("C:\\DOS\\EXTBIND.COM", nullptr, "A\rtxt\rEDIX\bT.COM\rS\r"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("FILEASSC.DAT")), "TXT EDIT.COM\r\n");
    EXPECT_TRUE(screenHas("Q to leave: S\nFILEASSC.DAT saved.")) << textScreen();
}

// A numeric line given something the shell would not read as meant is refused, with the line
// and what it takes, and nothing is written.
TEST_F(DosProgramsTest, SettingsProgramRefusesValuesANumericLineCannotHold) {
    put("SETUP.INI", "6\r\n");
    const std::pair<const char*, const char*> cases[] = {
        {"22=5 1=abc", "Line 1 (Video mode (6, 16, 18, 19; +32 for the large font)) takes 6, 16, "
                       "18 or 19, or one of them +32, not abc"},
        {"1=7", "Line 1 (Video mode (6, 16, 18, 19; +32 for the large font)) takes 6, 16, 18 or "
                "19, or one of them +32, not 7"},
        {"13=256", "Line 13 (Desktop colour) takes a number from 0 to 255, not 256"},
        {"22=-1", "Line 22 (Screen saver after seconds (0 = never)) takes a number from 0 to "
                  "65535, not -1"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(run("C:\\DOS\\PREFSET.COM", arguments), DOS_OK);
        EXPECT_EQ(textRow(0) + textRow(1), message) << textScreen();
        EXPECT_EQ(readFile(drive.onC("SETUP.INI")), "6\r\n");
    }
    // Asking, it asks again until the answer fits: "red" is refused, 9 taken.
    EXPECT_EQ(run("C:\\DOS\\PREFSET.COM", nullptr, "2\rred\r9\rS\r"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("SETUP.INI")).substr(0, 6), "6\r\n9\r\n");
}

TEST_F(DosProgramsTest, SettingsProgramShowsEveryLineWithItsQuestion) {
    std::string top;
    std::string bottom;
    whileRunning() = [&] {
        if (top.empty() && textRow(24).rfind("Line to change", 0) == 0) {
            top = textRow(0);
            bottom = textRow(23);
            machineSendToChild("Q\r");
        }
    };
    EXPECT_EQ(run("C:\\DOS\\PREFSET.COM", nullptr), DOS_OK);
    EXPECT_EQ(top, "Velmora configuration - SETUP.INI");
    EXPECT_EQ(bottom.rfind("23  Screen saver program", 0), 0u) << bottom;
}

// Ctrl+C while a program started from the prompt runs ends that program, and the command
// interpreter goes on with the next command.
TEST_F(DosProgramsTest, CtrlCEndsTheProgramNotTheCommandInterpreter) {
    put("WAITER.SH", "#!/bin/sh\necho waiting\nwhile :; do /bin/sleep 0.05; done\n", true);
    int stage = 0;
    whileRunning() = [&] {
        if (stage == 0 && screenHas("C:\\>")) {
            machineSendToChild("WAITER.SH\r");
            stage = 1;
        } else if (stage == 1 && screenHas("waiting")) {
            machineSendToChild("\x03");
            stage = 2;
        } else if (stage == 2 &&
                   textScreen().find("C:\\>", textScreen().find("waiting")) != std::string::npos) {
            machineSendToChild("ECHO still here\rEXIT\r");
            stage = 3;
        }
    };
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", nullptr), DOS_OK);
    EXPECT_EQ(stage, 3);
    EXPECT_TRUE(screenHas("still here")) << textScreen();
}

} // namespace
