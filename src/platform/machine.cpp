// The emulated PC as a whole: power-on reset of every device, and the program segment prefix.
#include "platform/machine.h"
#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/exec.h"
#include "platform/heap.h"
#include "platform/mouse.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace {

constexpr uint16_t PSP_SEGMENT = 0x0800; // where the shell's program segment prefix lives

} // namespace

void machineReset() {
    dosDrivesReset();
    dosFindReset();
    dosFolderCacheReset();
    dosNamesKeptReset();
    dosKeyboardReset();
    dosEnvReset();
    dosClockReset();
    dosVectorsReset();
    execReset();
    adapterReset();
    heapReset();
    mouseDriverReset();
    speakerReset();
}

uint16_t dosGetPsp() {
    return PSP_SEGMENT;
}
