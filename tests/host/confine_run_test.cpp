// The whole program confines what it starts unless --no-confine says otherwise.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "exec/exec_confine.h"
#include "support/velmora_test.h"

namespace {

TEST(ConfineRun, ProgramsReachOutsideTheDrivesOnlyWithNoConfine) {
    const std::string warned = "programs started from the shell are not confined: they can "
                               "reach all your files, the network, the display, the session "
                               "bus and your other terminals, and keep running after the shell "
                               "ends";
    struct Case {
        std::vector<std::string> args; // beside the script's ("CONFIG": the file below)
        const char* said;              // what lifted the confinement, as standard error names it
        bool reached;                  // the program wrote beside the drive
    } cases[] = {
        {{}, nullptr, false},
        {{"--no-confine"}, "--no-confine", true},
        {{"--config", "CONFIG"}, "confine = no", true},
    };
    for (const Case& c : cases) {
        if (!c.reached && execLandlockAbi() == 0) {
            continue; // nothing confines programs on this kernel
        }
        TempDrive drive(ASSETS_NONE);
        writeFile(drive.path("velmora.conf"), "confine = no\n");
        std::vector<std::string> args = c.args;
        for (std::string& arg : args) {
            arg = arg == "CONFIG" ? drive.path("velmora.conf") : arg;
        }
        // A shortcut on the desktop, opened from the keyboard, runs a script that writes beside
        // the drive's folder, twice; unconfined, a box says so before the first run (Enter).
        writeFile(drive.onC("DESKTOP/ECHO.LNK"), "C:\\ECHOER;Echo;20;80;0;");
        writeFile(drive.onC("ECHOER"), "#!/bin/sh\necho out > ../outside.txt\necho in > in.txt\n");
        chmod(drive.onC("ECHOER").c_str(), 0755);
        std::string script = c.said ? "ext 80\nkey 13\nkey 13\nwait 10\nkey 13\nwait 10\n"
                                    : "ext 80\nkey 13\nwait 10\nkey 13\nwait 10\n";
        RunResult run = runScript(drive, script, args);
        ASSERT_EQ(run.exitStatus, 3) << run.output;
        ASSERT_EQ(run.dump["programsRun"].size(), 2u) << run.dump.dump();
        EXPECT_EQ(readFile(drive.onC("in.txt")), "in\n");
        EXPECT_EQ(fileExists(drive.path("outside.txt")), c.reached);
        size_t at = run.output.find(warned);
        EXPECT_EQ(at != std::string::npos, c.said != nullptr) << run.output;
        if (c.said) {
            EXPECT_NE(run.output.find(std::string("velmora: ") + c.said + ": " + warned),
                      std::string::npos)
                << run.output;
            EXPECT_EQ(run.output.find(warned, at + 1), std::string::npos) << "said twice";
            ASSERT_EQ(run.dump["messageBoxes"].size(), 1u) << run.dump.dump();
            EXPECT_EQ(run.dump["messageBoxes"][0]["title"], "Warning");
            EXPECT_NE(run.dump["messageBoxes"][0]["text"].get<std::string>().find("not confined"),
                      std::string::npos);
        } else {
            EXPECT_TRUE(run.dump["messageBoxes"].empty()) << run.dump.dump();
        }
    }
}

} // namespace
