// Two PATHs: the DOS-side programs search the DOS PATH, while the host programs they start
// search the host's, where the host's tools are.
#include "launcher/dos_programs_fixture.h"

namespace {

using DosPathTest = DosProgramsFixture;

TEST_F(DosPathTest, TheInterpreterKeepsTheDosPathAndItsHostProgramsGetTheHosts) {
    machineSetEnv("PATH", "C:\\TOOLS;C:\\DOS");
    put("TOOLS/LIST.COM", "#!/bin/sh\nls -d /usr/bin\n", true);
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C PATH"), DOS_OK);
    EXPECT_EQ(textRow(0), "PATH=C:\\TOOLS;C:\\DOS");
    // LIST.COM is found on the DOS PATH; the ls it runs on the host's.
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C LIST"), DOS_OK);
    EXPECT_TRUE(screenHas("/usr/bin")) << textScreen();
    EXPECT_FALSE(screenHas("not found")) << textScreen();
}

} // namespace
