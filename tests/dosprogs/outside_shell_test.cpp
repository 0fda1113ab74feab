// A program of the drive started by anything but the shell: it says why it does nothing, before
// reading its arguments, and ends with its failure status.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

TEST(DosProgramsOutsideTheShell, SayWhyAndEndWithTheirFailureStatus) {
    struct Case {
        const char* file; // in the built drive's DOS folder
        const char* name; // as its message names it
        int status;       // its exit status
    };
    const Case cases[] = {
        {"COMMAND.COM", "COMMAND.COM", 1}, {"XCOPY.EXE", "XCOPY", 1},
        {"MORE.COM", "MORE", 1},           {"FIND.EXE", "FIND", 2},
        {"SORT.EXE", "SORT", 1},           {"ATTRIB.EXE", "ATTRIB", 1},
        {"MOVE.EXE", "MOVE", 1},           {"DELTREE.EXE", "DELTREE", 1},
        {"PREFSET.COM", "PREFSET", 1},     {"EXTBIND.COM", "EXTBIND", 1},
        {"LNKSMITH.COM", "LNKSMITH", 1},   {"EDIT.COM", "EDIT", 1},
    };
    for (const Case& c : cases) {
        // "/?" too: not even the help is shown.
        const std::string command = std::string("env -u VELMORA_DRIVES '") + VELMORA_BUILD_DIR +
                                    "/drive_c/DOS/" + c.file + "' /? 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, got);
        }
        const int status = pclose(pipe);
        EXPECT_EQ(output, std::string(c.name) +
                              ": runs from the shell's drives (VELMORA_DRIVES is not set)\n");
        ASSERT_TRUE(WIFEXITED(status)) << c.file;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.file;
    }
}

} // namespace
