// Stand-ins for the host controls of the DOS layer until its own land; the real definitions
// override these.
#include "platform/machine.h"

__attribute__((weak)) bool machineClockFixed() { return false; }
__attribute__((weak)) void machineAdvanceClock(uint64_t) {}
__attribute__((weak)) std::string machineHostFolder(char) { return std::string(); }
