// Launcher globals and their reset.
#include "launcher/launcher.h"

// Holds the launcher's shared state; the reset clears the variables only and does not give the
// saved vectors back to DOS.
const char* pathVariable = nullptr;
InterruptVector savedBreakVector = nullptr;
InterruptVector savedCriticalVector = nullptr;
uint16_t savedDrive = 0;
uint16_t lastRunResult = RUN_NOTHING;

void launcherReset() {
    pathVariable = nullptr;
    savedBreakVector = nullptr;
    savedCriticalVector = nullptr;
    savedDrive = 0;
    lastRunResult = RUN_NOTHING;
}
