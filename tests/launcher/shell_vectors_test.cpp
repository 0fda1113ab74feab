// The shell takes INT 23h and INT 24h for its own handlers while it runs and gives DOS its
// own back when it ends.
#include "app/shell.h"
#include "launcher_fixture.h"
#include "support/scripted_input.h"

namespace {

using ShellVectorsTest = LauncherTest;

TEST_F(ShellVectorsTest, HandlersAreTheShellsUntilItEnds) {
    int pollsWithShellHandlers = 0;
    scriptedInputReset();
    scriptedInputProbe([&](PollKind, bool) {
        if (dosGetVector(INT_BREAK) == breakHandler &&
            dosGetVector(INT_CRITICAL) == criticalErrorHandler) {
            ++pollsWithShellHandlers;
        }
    });
    // Esc asks "Exit to dos?", Enter answers Yes.
    scriptedInputFeed({key(27), key(13)});
    platformSetFrontEnd(scriptedFrontEnd());
    EXPECT_EQ(shellMain(), 0);
    EXPECT_TRUE(scriptedInputConsumed());
    EXPECT_GT(pollsWithShellHandlers, 0);
    EXPECT_EQ(dosGetVector(INT_BREAK), dosDefaultVector(INT_BREAK));
    EXPECT_EQ(dosGetVector(INT_CRITICAL), dosDefaultVector(INT_CRITICAL));
    EXPECT_EQ(adapterMode(), 3);
    scriptedInputReset(); // the probe counts into this test's locals
}

} // namespace
