// Running programs: the command tail byte for byte, the drive and directory handed over and
// taken back, the vectors, the boxes for programs not found or refused, batch files.
#include <vector>

#include "launcher_fixture.h"
#include "support/scripted_input.h"

namespace {

using RunProgramTest = LauncherTest;

// Needs at least one earlier EXEC, since back() on an empty list is undefined. Failed runs leave a
// record too, which the tests using C:\NONE.COM depend on.
const ExecRecord& lastRun() {
    return machineExecRecords().back();
}

// A tail is a count byte, the text and a closing 13 that the count leaves out. "/X file.txt" has
// 11 characters, and the added space makes 12. Empty arguments still get the space, but null gives
// a count of 0.
TEST_F(RunProgramTest, CommandTailCarriesTheArgumentsThenASpace) {
    struct Case {
        const char* arguments;     // null: none
        std::vector<uint8_t> tail; // what EXEC gets
    } cases[] = {
        {"/X file.txt", {12, '/', 'X', ' ', 'f', 'i', 'l', 'e', '.', 't', 'x', 't', ' ', 13}},
        {"", {1, ' ', 13}},
        {nullptr, {0, 13}},
    };
    for (const Case& c : cases) {
        execProgram("C:\\NONE.COM", c.arguments);
        EXPECT_EQ(lastRun().tail, c.tail) << (c.arguments ? c.arguments : "(none)");
        EXPECT_EQ(lastRun().result, DOS_FILE_NOT_FOUND);
    }
    // Arguments beyond what the tail holds are cut where it ends.
    std::string longText(200, 'a');
    execProgram("C:\\NONE.COM", longText.c_str());
    // The 127 bytes are the count, 124 letters, the space and the 13. The count is 125 because it
    // covers the letters and the space.
    ASSERT_EQ(lastRun().tail.size(), 127u);
    EXPECT_EQ(lastRun().tail[0], 125);
    EXPECT_EQ(lastRun().tail[125], ' ');
    EXPECT_EQ(lastRun().tail[126], 13);
    heapFailNth(1);
    EXPECT_EQ(execProgram("C:\\NONE.COM", nullptr), DOS_NOT_ENOUGH_MEMORY);
}

TEST_F(RunProgramTest, WorkingDirectoryOnAnotherDriveIsUsedAndUndone) {
    TempDrive other(ASSETS_NONE);
    writeFile(other.driveC + "/WORK/KEEP", "x");
    ASSERT_TRUE(machineMapDrive('D', other.driveC, false));
    put("OLD/KEEP", "x");
    // A current directory other than the root lets the checks below tell a real restore from a
    // mere return to C:\.
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\OLD"));
    machineKeyPress(13); // answers the two "Error code" boxes
    machineKeyPress(13);
    runProgram("D:\\WORK", "C:\\NONE.COM", nullptr, nullptr, 0);
    EXPECT_EQ(lastRun().drive, 'D');
    EXPECT_EQ(lastRun().directory, "\\WORK");
    // Two numberings meet here: dosGetDrive counts from A as 0, so C is 2, while savedDrive counts
    // from A as 1, so C is 3.
    EXPECT_EQ(dosGetDrive(), 2);
    char directory[64] = {};
    EXPECT_EQ(dosGetCurrentDirectory(0, directory), DOS_OK);
    EXPECT_STREQ(directory, "OLD");
    EXPECT_EQ(shell.launcher.savedDrive, 3);
    // A directory that does not exist leaves the current one.
    runProgram("\\MISSING", "C:\\NONE.COM", nullptr, nullptr, 0);
    EXPECT_EQ(lastRun().directory, "\\OLD");
}

TEST_F(RunProgramTest, ErrorsAreShownInBoxes) {
    for (int box = 0; box < 3; box++) {
        machineKeyPress(13); // answers each box
    }
    runProgram(nullptr, "C:\\NONE.COM", nullptr, nullptr, 0);
    EXPECT_EQ(lastBoxText(), "Error code: 2");
    put("BAD.EXE", "not a program");
    runProgram(nullptr, "C:\\BAD.EXE", nullptr, nullptr, 0);
    // The code is shown in hexadecimal: B is 11, the DOS error for a bad program format.
    EXPECT_EQ(lastBoxText(), "Error code: B");
    // The two failed runs above reached EXEC and were recorded. A name that lookup cannot find
    // must stop before that, so the count stays the same.
    size_t runs = machineExecRecords().size();
    runProgram(nullptr, "NOWHERE", nullptr, nullptr, 0);
    EXPECT_EQ(lastBoxText(), "Cannot find NOWHERE");
    EXPECT_EQ(machineExecRecords().size(), runs); // nothing was run
}

TEST_F(RunProgramTest, VectorsAreDosOwnWhileTheProgramRuns) {
    // Sets up what a running shell has: its own handlers installed and the DOS vectors kept in the
    // saved fields, from which runProgram can put them back for the program.
    dosSetVector(INT_CRITICAL, criticalErrorHandler);
    dosSetVector(INT_BREAK, breakHandler);
    shell.launcher.savedCriticalVector = dosDefaultVector(INT_CRITICAL);
    shell.launcher.savedBreakVector = dosDefaultVector(INT_BREAK);
    // The program waits for a line, which keeps it running while the vectors are read. The "\r"
    // sent below lets it finish.
    put("WAIT.COM", "#!/bin/sh\nread line\n", true);
    // Static, so that the lambda can write to them without capturing anything.
    static InterruptVector seenBreak = nullptr;
    static InterruptVector seenCritical = nullptr;
    scriptedInputReset();
    scriptedWhileProgram([] {
        seenBreak = dosGetVector(INT_BREAK);
        seenCritical = dosGetVector(INT_CRITICAL);
        machineSendToChild("\r");
    });
    platformSetFrontEnd(scriptedFrontEnd());
    runProgram(nullptr, "C:\\WAIT.COM", nullptr, nullptr, 0);
    EXPECT_EQ(lastRun().result, DOS_OK);
    EXPECT_EQ(seenBreak, dosDefaultVector(INT_BREAK));
    EXPECT_EQ(seenCritical, dosDefaultVector(INT_CRITICAL));
    EXPECT_EQ(dosGetVector(INT_BREAK), breakHandler);
    EXPECT_EQ(dosGetVector(INT_CRITICAL), criticalErrorHandler);
    // The saved fields must still hold the DOS vectors after the run. If the shell's handlers
    // ended up there, the next program would be given those.
    EXPECT_EQ(shell.launcher.savedBreakVector, dosDefaultVector(INT_BREAK));
    EXPECT_EQ(shell.launcher.savedCriticalVector, dosDefaultVector(INT_CRITICAL));
}

TEST_F(RunProgramTest, BatchFilesRunThroughTheCommandInterpreter) {
    put("DOS/COMMAND.COM", "#!/bin/sh\n", true);
    put("DOS/GO.BAT", "echo hi\r\n");
    shell.launcher.pathVariable = "C:\\DOS";
    runProgram(nullptr, "GO", "one two", nullptr, 0);
    EXPECT_EQ(lastRun().program, "C:\\DOS\\COMMAND.COM");
    // Skips the count byte, leaving the text and the closing 13.
    std::string tail(lastRun().tail.begin() + 1, lastRun().tail.end());
    EXPECT_EQ(tail, "/C C:\\DOS\\GO.BAT one two \r");
    EXPECT_EQ(lastRun().result, DOS_OK);

    // The command text follows /C just as given, with the same closing space as other tails.
    runWithCommandInterpreter(nullptr, "DIR /W", nullptr);
    std::string command(lastRun().tail.begin() + 1, lastRun().tail.end());
    EXPECT_EQ(command, "/C DIR /W \r");
}

} // namespace
