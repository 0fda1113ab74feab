// Launcher globals and their reset.
#include "launcher/launcher.h"

const char* pathVariable = nullptr;
InterruptVector savedBreakVector = nullptr;
InterruptVector savedCriticalVector = nullptr;
uint16_t savedDrive = 0;

void launcherReset() {
    pathVariable = nullptr;
    savedBreakVector = nullptr;
    savedCriticalVector = nullptr;
    savedDrive = 0;
}
