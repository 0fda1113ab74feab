// "/?" on the internal commands and the programs of the drive's DOS folder, and HELP: a short
// help instead of "Invalid switch", and nothing else done.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "launcher/dos_programs_fixture.h"

namespace {

// Runs the DOS programs and the interpreter's internal commands with "/?" and checks that a help
// text is the whole effect. One test goes through a fixed table of command lines; the other takes
// its expectations from what HELP itself prints, so a command newly listed there is checked
// without a change here. Both judge the text screen that the last run left, and rowsFit reads that
// same screen.
struct HelpTest : DosProgramsFixture {
    // Whether every row of the help fits the screen's width (a longer one wraps).
    static bool rowsFit() {
        for (int row = 0; row < TEXT_ROWS; ++row) {
            // textRow drops trailing blanks, so a size of TEXT_COLUMNS means that the last column
            // is in use. Such a row is refused too, because a wrapped line looks just the same.
            if (textRow(row).size() >= TEXT_COLUMNS) {
                return false;
            }
        }
        return true;
    }

    void SetUp() override {
        DosProgramsFixture::SetUp();
        put("DOS/EDIT.COM", readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/EDIT.COM"),
            true);
        // The victim for the XCOPY, DELTREE, ATTRIB and MOVE cases; its contents are compared
        // after each run.
        put("KEEP/FILE.TXT", "kept");
    }
};

TEST_F(HelpTest, QuestionMarkShowsHelpAndDoesNothingElse) {
    struct Case {
        const char* program;   // on C:\DOS
        const char* arguments; // with "/?" somewhere
        const char* firstRow;  // the help's first row
        const char* notMade;   // a file the program would have written, or null
    };
    // Several rows put "/?" after arguments that would do real work: "/Y \KEEP" would delete
    // without asking and "1=50" would write SETUP.INI. "MD/?" has no blank before the switch.
    const Case cases[] = {
        {"XCOPY.EXE", "/?", "Copies files and directory trees.", nullptr},
        {"XCOPY.EXE", "\\KEEP \\COPY /E /?", "Copies files and directory trees.", "COPY"},
        {"DELTREE.EXE", "/Y \\KEEP /?", "Deletes directories with everything in them, and files.",
         nullptr},
        {"EDIT.COM", "/?", "Edits a text file.", nullptr},
        {"PREFSET.COM", "1=50 /?", "Shows and changes the shell's settings (SETUP.INI).",
         "SETUP.INI"},
        {"EXTBIND.COM", "/?",
         "Shows and changes which program opens each file type (FILEASSC.DAT).", "FILEASSC.DAT"},
        {"LNKSMITH.COM", "/?", "Makes or changes a shortcut file, asking for each of its fields.",
         nullptr},
        {"MORE.COM", "/?", "Shows a text a screen at a time.", nullptr},
        {"FIND.EXE", "\"x\" /?", "Searches for a text in files, or in its input.", nullptr},
        {"SORT.EXE", "/R /?", "Sorts its input's lines and writes them out.", nullptr},
        {"ATTRIB.EXE", "+R \\KEEP\\FILE.TXT /?", "Shows or changes the attributes of files.",
         nullptr},
        {"MOVE.EXE", "\\KEEP \\MOVED /?", "Moves files, and renames directories.", "MOVED"},
        {"COMMAND.COM", "/?", "Starts the command interpreter.", nullptr},
        {"COMMAND.COM", "/C DIR /?", "Lists the files in a directory.", nullptr},
        {"COMMAND.COM", "/C MD/?", "Makes a directory.", nullptr},
        {"COMMAND.COM", "/C IF /?", "Runs a command when a condition holds.", nullptr},
        {"COMMAND.COM", "/C FOR /?", "Runs a command for each file of a set.", nullptr},
        {"COMMAND.COM", "/C HELP goto", "Goes on at a label of the batch file.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        EXPECT_EQ(run((std::string("C:\\DOS\\") + c.program).c_str(), c.arguments), DOS_OK);
        EXPECT_EQ(textRow(0), c.firstRow) << textScreen();
        EXPECT_FALSE(screenHas("Invalid switch")) << textScreen();
        EXPECT_TRUE(rowsFit()) << textScreen();
        EXPECT_EQ(readFile(drive.onC("KEEP/FILE.TXT")), "kept");
        if (c.notMade) {
            EXPECT_FALSE(fileExists(drive.onC(c.notMade)));
        }
    }
}

// Every command HELP lists answers "/?" with the summary HELP gives it.
TEST_F(HelpTest, HelpListsEveryCommandWithItsSummary) {
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C HELP"), DOS_OK);
    // Collected in full before the next run, which replaces the screen.
    std::vector<std::pair<std::string, std::string>> listed; // name, summary
    for (int row = 0; row < TEXT_ROWS; ++row) {
        std::string text = textRow(row);
        // A command's row has its name from column 0, a blank in column 7 and the summary from
        // column 8, so "GOTO" is followed by four blanks and a seven-letter name by one. Rows that
        // mention "/?" are not entries.
        if (text.size() > 8 && text[0] != ' ' && text[7] == ' ' && text.find("/?") == text.npos) {
            listed.emplace_back(text.substr(0, text.find(' ')), text.substr(8));
        }
    }
    std::vector<std::string> names;
    for (const auto& entry : listed) {
        names.push_back(entry.first);
    }
    // Without these names an empty or misread list would let the loop below pass with nothing
    // checked.
    for (const char* wanted : {"CALL", "ECHO", "FOR", "GOTO", "HELP", "IF", "SHIFT", "COPY"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    }
    for (const auto& [name, summary] : listed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C " + name + " /?"), DOS_OK);
        EXPECT_EQ(textRow(0), summary) << textScreen();
        EXPECT_TRUE(rowsFit()) << textScreen();
    }
}

} // namespace
