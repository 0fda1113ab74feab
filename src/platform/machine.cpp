// The emulated PC as a whole: power-on reset of every device, and the program segment prefix.
#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/exec.h"
#include "platform/machine.h"

namespace {

constexpr uint16_t PSP_SEGMENT = 0x0800; // where the shell's program segment prefix lives

} // namespace

void machineReset() {
    dosDrivesReset();
    dosFindReset();
    dosKeyboardReset();
    dosEnvReset();
    dosClockReset();
    dosVectorsReset();
    fileStreamsReset();
    execReset();
}

uint16_t dosGetPsp() {
    return PSP_SEGMENT;
}
