// The shell takes INT 23h and INT 24h for its own handlers while it runs and gives DOS its
// own back when it ends.
#include "app/shell.h"
#include "launcher_fixture.h"

namespace {

using ShellVectorsTest = LauncherTest;

TEST_F(ShellVectorsTest, HandlersAreTheShellsUntilItEnds) {
    static int pollsWithShellHandlers = 0;
    static int blockingPolls = 0;
    static FrontEnd frontEnd;
    frontEnd.poll = [](PollKind, bool blocking) {
        if (dosGetVector(INT_BREAK) == breakHandler &&
            dosGetVector(INT_CRITICAL) == criticalErrorHandler) {
            ++pollsWithShellHandlers;
        }
        // Esc asks "Exit to dos?", Enter answers Yes; asked again until the shell ends.
        if (blocking && machineKeyQueueEmpty() && ++blockingPolls < 50) {
            machineKeyPress(27);
            machineKeyPress(13);
        }
    };
    platformSetFrontEnd(&frontEnd);
    machineKeyPress(27);
    machineKeyPress(13);
    EXPECT_EQ(shellMain(), 0);
    EXPECT_GT(pollsWithShellHandlers, 0);
    EXPECT_EQ(dosGetVector(INT_BREAK), dosDefaultVector(INT_BREAK));
    EXPECT_EQ(dosGetVector(INT_CRITICAL), dosDefaultVector(INT_CRITICAL));
    EXPECT_EQ(adapterMode(), 3);
}

} // namespace
