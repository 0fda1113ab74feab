// The whole program confines what it starts unless --no-confine says otherwise.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/exec_confine.h"
#include "support/velmora_test.h"

namespace {

TEST(ConfineRun, ProgramsReachOutsideTheDrivesOnlyWithNoConfine) {
    struct Case {
        std::vector<std::string> args; // beside the script's
        bool reached;                  // the program wrote beside the drive
    } cases[] = {
        {{}, false},
        {{"--no-confine"}, true},
    };
    for (const Case& c : cases) {
        if (!c.reached && execLandlockAbi() == 0) {
            continue; // nothing confines programs on this kernel
        }
        TempDrive drive(ASSETS_NONE);
        // A shortcut on the desktop, opened from the keyboard, runs a script that writes beside
        // the drive's folder.
        writeFile(drive.onC("DESKTOP/ECHO.LNK"), "C:\\ECHOER;Echo;20;80;0;");
        writeFile(drive.onC("ECHOER"), "#!/bin/sh\necho out > ../outside.txt\necho in > in.txt\n");
        chmod(drive.onC("ECHOER").c_str(), 0755);
        RunResult run = runScript(drive, "ext 80\nkey 13\nwait 10\n", c.args);
        ASSERT_EQ(run.exitStatus, 3) << run.output;
        ASSERT_EQ(run.dump["programsRun"].size(), 1u) << run.dump.dump();
        EXPECT_EQ(readFile(drive.onC("in.txt")), "in\n");
        EXPECT_EQ(fileExists(drive.path("outside.txt")), c.reached);
    }
}

} // namespace
