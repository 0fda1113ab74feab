// INT 13h AH=02h for the floppy drives: the boot sector can be read when a disk is in.
#include <cstring>

#include "pc/bios.h"
#include "pc/machine.h"

namespace {
constexpr uint8_t STATUS_OK = 0x00;      // AH after a read that worked
constexpr uint8_t STATUS_TIMEOUT = 0x80; // no disk: the drive never becomes ready
} // namespace

uint8_t biosReadBootSector(uint8_t drive, uint8_t* buffer512) {
    if (drive > 1 || machineHostFolder(char('A' + drive)).empty()) {
        return STATUS_TIMEOUT;
    }
    // A host folder has no boot sector: an empty one reads as zeros.
    std::memset(buffer512, 0, 512);
    return STATUS_OK;
}
