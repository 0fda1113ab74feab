// After the look changes the screen's size, the shell's pointer stays where the mouse driver
// has it: a move lands both on the point asked for, also from a place the smaller screen lost.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/velmora_test.h"

namespace {

TEST(PointerAfterLook, AMoveLandsWhereAskedAfterTheScreenShrank) {
    TempDrive drive;
    const std::string prefset = drive.onC("DOS/PREFSET.COM");
    writeFile(prefset, readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/PREFSET.COM"));
    chmod(prefset.c_str(), 0755);
    // 640 x 480, then 640 x 200 with the pointer low on the screen meanwhile.
    writeFile(drive.onC("SETUP.INI"),
              "18\n1\n8\n15\n7\n7\n1\n8\n15\n0\n15\n8\n3\n15\n0\n15\n11\n0\n15\n8\n1\n0\n\n");
    RunResult run = runScript(drive, "click 160 35\nclick 160 35\nwait 2\n"
                                     "moveto 600 470\nwait 1\n"
                                     "type c\nchild 1\\r\nchild 6\\r\nchild S\\r\nwait 2\n"
                                     "moveto 600 150\nwait 1\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    ASSERT_EQ(run.dump["screenHeight"], 200);
    EXPECT_EQ(run.dump["pointer"]["x"], 600) << run.dump["pointer"];
    EXPECT_EQ(run.dump["pointer"]["y"], 150) << run.dump["pointer"];
}

} // namespace
