// The emulated PC as a whole: power-on reset of every device, and the program segment prefix.
#include "pc/machine.h"
#include "dos/dos.h"
#include "dos/dos_internal.h"
#include "exec/exec.h"
#include "pc/clock.h"
#include "pc/heap.h"
#include "pc/mouse.h"
#include "pc/speaker.h"
#include "vga/video.h"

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
    clockReset();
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
