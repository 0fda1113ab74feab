// Looking up "fileassc.dat": the exact extension match, the first line winning, text-mode line
// ends, lines too long for the buffer, and no file at all.
#include <cstring>

#include "open_fixture.h"

namespace {

using AssociationTest = OpenTest;

// Each row writes its own FILEASSC.DAT and looks up one extension. With an empty extension the
// same rule holds: " NOEXT.COM" matches because the line begins with the space, while a blank line
// has no space and gives null.
TEST_F(AssociationTest, FirstLineWithExactlyTheExtensionAndASpaceWins) {
    // With "TXT " in front the line is 4 + 81 = 85 characters, which still has to be found. One
    // more character, the X in a later row, makes 86, and then the whole line is passed over
    // instead of giving a program name cut short.
    const std::string longProgram(81, 'P'); // "TXT " and 81 characters: the longest line
    struct Case {
        const char* name;      // what the case shows
        std::string file;      // contents of fileassc.dat
        const char* extension; // looked up
        const char* program;   // the program given, null for none
    } cases[] = {
        {"exact", "TXT EDIT.COM\n", "TXT", "EDIT.COM"},
        {"no final line break", "TXT EDIT.COM", "TXT", "EDIT.COM"},
        {"line shorter than extension", "TX EDIT.COM\n", "TXT", nullptr},
        {"extension shorter than line", "TXT EDIT.COM\n", "TX", nullptr},
        {"lower case never matches", "txt EDIT.COM\n", "TXT", nullptr},
        {"no extension", "TXT EDIT.COM\n NOEXT.COM\n", "", "NOEXT.COM"},
        {"empty extension needs the space", "TXT EDIT.COM\n\n", "", nullptr},
        {"first of two wins", "TXT FIRST.COM\nTXT SECOND.COM\n", "TXT", "FIRST.COM"},
        {"CR LF ends a line", "TXT EDIT.COM\r\nDOC WP.EXE\r\n", "DOC", "WP.EXE"},
        {"CR CR LF ends a line", "TXT EDIT.COM\r\r\n", "TXT", "EDIT.COM"},
        {"a last line ending in CR", "TXT EDIT.COM\r", "TXT", "EDIT.COM"},
        {"longest line and a stray CR", "TXT " + longProgram + "\r\r\n", "TXT",
         longProgram.c_str()},
        {"spaces stay in the program", "BMP PAINT.EXE /R  x\n", "BMP", "PAINT.EXE /R  x"},
        {"no space after the extension", "TXTEDIT.COM\n", "TXT", nullptr},
        {"four-letter extension", "HTM BROWSE.EXE\n", "HTML", nullptr},
        {"longest line", "TXT " + longProgram + "\n", "TXT", longProgram.c_str()},
        {"too long a line is skipped", "TXT " + longProgram + "X\nTXT SHORT.COM\n", "TXT",
         "SHORT.COM"},
        {"a later line after a long one", std::string(300, 'z') + "\nDOC WP.EXE\n", "DOC",
         "WP.EXE"},
        {"empty file", "", "TXT", nullptr},
    };
    for (const Case& c : cases) {
        // The file changes under the same name from row to row, so a lookup that kept the previous
        // contents would fail here.
        put("FILEASSC.DAT", c.file);
        const char* program = lookupAssociation(c.extension);
        if (c.program == nullptr) {
            EXPECT_EQ(program, nullptr) << c.name;
        } else {
            ASSERT_NE(program, nullptr) << c.name;
            EXPECT_STREQ(program, c.program) << c.name;
            // The program is given as a pointer into the shell's one line buffer, not as a copy.
            // The next lookup reads into the same buffer, so a caller has to use or copy the text
            // before that.
            EXPECT_GE(program, shell.fileManager.associationLine);
            EXPECT_LT(program, shell.fileManager.associationLine + ASSOCIATION_LINE_SIZE);
        }
        // strnlen gives the full buffer size when it meets no zero byte, so a smaller result
        // proves the text is terminated. This is checked after failed lookups too, where a line
        // too long was the last thing read.
        EXPECT_LT(strnlen(shell.fileManager.associationLine, ASSOCIATION_LINE_SIZE),
                  ASSOCIATION_LINE_SIZE)
            << c.name;
    }
    expectNoLeak(); // the file is closed on every path
}

// The name is looked up without a fixed directory, so what a user gets depends on the current one.
// Changing it between calls must change the answer at once.
TEST_F(AssociationTest, FileIsReadInTheCurrentDirectory) {
    put("FILEASSC.DAT", "TXT ROOT.COM\n");
    put("WORK/FILEASSC.DAT", "TXT WORK.COM\n");
    // Gives the drive a directory EMPTY that holds a file but no FILEASSC.DAT.
    put("EMPTY/KEEP", "");
    ASSERT_STREQ(lookupAssociation("TXT"), "ROOT.COM");
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\WORK"));
    ASSERT_STREQ(lookupAssociation("TXT"), "WORK.COM");
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\EMPTY"));
    // Null although the root still has a TXT line: there is no falling back to another directory.
    EXPECT_EQ(lookupAssociation("TXT"), nullptr);
}

} // namespace
