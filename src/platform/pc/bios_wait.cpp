// INT 15h AH=86h: wait. With a fixed clock the wait moves the clock instead of the host.
#include <chrono>
#include <thread>

#include "pc/bios.h"
#include "pc/machine.h"

void biosWait(uint32_t microseconds) {
    if (machineClockFixed()) {
        machineAdvanceClock(microseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
}
