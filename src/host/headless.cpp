// The headless front end: every input poll of the shell goes to the script runner.
#include <cstdio>

#include "host/headless.h"
#include "host/run.h"
#include "host/script.h"
#include "platform/frontend.h"

namespace {

void (*headlessShowFrame)() = nullptr; // --show: presents the frame at every poll

void headlessPoll(PollKind kind, bool blocking) {
    if (headlessShowFrame)
        headlessShowFrame();
    ScriptResult result = scriptPoll(kind, blocking);
    if (result == SCRIPT_STUCK)
        std::fprintf(stderr, "velmora: script %s\n", scriptStuckReason().c_str());
    if (result != SCRIPT_GO_ON)
        runEndWhileShellRuns();
}

// No window to retitle on a mode change: the adapter sets the driver's limits itself.
const FrontEnd headlessFrontEnd = {headlessPoll, nullptr};

} // namespace

int runHeadless(void (*showFrame)()) {
    headlessShowFrame = showFrame;
    return runShell(&headlessFrontEnd);
}
