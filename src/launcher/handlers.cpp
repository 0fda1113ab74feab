// The shell's INT 23h (Ctrl-Break) and INT 24h (critical error) handlers.
#include "launcher/launcher.h"

void breakHandler(CpuRegisters* registers) {
    (void)registers;
}

void criticalErrorHandler(CpuRegisters* registers) {
    if (registers) {
        registers->ax = static_cast<uint16_t>((registers->ax & 0xFF00) | 3);
    }
}
