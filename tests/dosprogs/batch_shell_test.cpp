// A batch file run from the whole shell, headless: the Run program dialog starts COMMAND.COM
// with it, and the dump taken while the shell waits for a key holds the text screen it left.
#include <string>
#include <sys/stat.h>

#include "support/velmora_test.h"

namespace {

TEST(BatchShellTest, TheRunDialogRunsABatchFileAndTheDumpHoldsItsScreen) {
    TempDrive drive;
    writeFile(drive.onC("DOS/COMMAND.COM"),
              readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/COMMAND.COM"));
    chmod(drive.onC("DOS/COMMAND.COM").c_str(), 0755);
    writeFile(drive.onC("DOCS/A.TXT"), "a");
    writeFile(drive.onC("DOCS/B.TXT"), "b");
    writeFile(drive.onC("GO.BAT"), "@ECHO OFF\r\nSET N=\r\n:AGAIN\r\nSET N=%N%x\r\n"
                                   "IF NOT %N%==xx GOTO AGAIN\r\nECHO loop %N%\r\n"
                                   "FOR %%f IN (DOCS\\*.TXT) DO ECHO %%f >> LIST.TXT\r\n"
                                   "TYPE LIST.TXT\r\nIF EXIST LIST.TXT MD MADE\r\n");
    // No window active, the Run program icon, Enter; the program, Tab, its arguments, Enter;
    // the dump while "Press any key" waits, then a key back to the shell.
    RunResult run = runScript(drive, "ext 107\nkey 13\ntype C:\\DOS\\COMMAND.COM\n"
                                     "key 9\ntype /C GO\nkey 13\ndump waiting.json\nkey 32\n");
    ASSERT_FALSE(run.timedOut) << run.output;
    nlohmann::json waiting = readJson(drive.path("waiting.json"));
    ASSERT_TRUE(waiting["textScreen"].is_array()) << run.output;
    EXPECT_EQ(waiting["textScreen"][0], "loop xx");
    EXPECT_EQ(waiting["textScreen"][1], "DOCS\\A.TXT");
    EXPECT_EQ(waiting["textScreen"][2], "DOCS\\B.TXT");
    EXPECT_EQ(readFile(drive.onC("LIST.TXT")), "DOCS\\A.TXT\r\nDOCS\\B.TXT\r\n");
    EXPECT_TRUE(fileExists(drive.onC("MADE")));
}

} // namespace
