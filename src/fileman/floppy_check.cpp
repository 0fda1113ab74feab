// Whether a floppy drive holds a disk: its boot sector is read through the BIOS.
#include "fileman/file_manager.h"
#include "pc/bios.h"
#include "pc/heap.h"

namespace {

constexpr uint16_t SECTOR_SIZE = 512; // bytes of one floppy sector
constexpr int READ_TRIES = 4;         // a motor spinning up may fail the first reads

} // namespace

bool floppyReadable(uint8_t drive) {
    // 1. Without a buffer the drive is taken as readable; DOS reports what goes wrong later.
    uint8_t* buffer = static_cast<uint8_t*>(farAlloc(SECTOR_SIZE));
    if (buffer == nullptr) {
        return true;
    }

    // 2. A lower-case letter counts as its capital; only A and B are floppy drives.
    if (drive > 31) {
        drive = static_cast<uint8_t>(drive - 32);
    }
    if (drive >= 2) {
        farFree(buffer);
        return true;
    }

    // 3. Cylinder 0, head 0, sector 1, tried up to four times.
    uint8_t status = 0;
    for (int tries = 0; tries < READ_TRIES; tries++) {
        status = biosReadBootSector(drive, buffer);
        if (status == 0) {
            break;
        }
    }

    // 4. The last read decides.
    farFree(buffer);
    return status == 0;
}
