// Device errors: an empty floppy drive or a write to a write-protected drive asks the INT 24h
// handler what to do.
#include "dos/dos_internal.h"

namespace {

// Critical-error codes in the low byte of DI.
constexpr uint16_t CRITICAL_WRITE_PROTECT = 0;
constexpr uint16_t CRITICAL_NOT_READY = 2;

// Handler answers in AL.
constexpr uint8_t ANSWER_RETRY = 1;

constexpr int RETRY_LIMIT = 8; // a handler that keeps asking for retries is failed at last

} // namespace

DosError dosCheckDrive(uint8_t drive, bool writing, uint8_t area) {
    if (!dosDriveExists(drive)) {
        return DOS_PATH_NOT_FOUND;
    }
    for (int attempt = 0;; attempt++) {
        uint16_t code;
        DosError failure = DOS_OK;
        if (!dosDriveHasMedium(drive)) {
            code = CRITICAL_NOT_READY;
            failure = DOS_NOT_READY;
        } else if (writing && dosDrives[drive].readOnly) {
            code = CRITICAL_WRITE_PROTECT;
            failure = DOS_WRITE_PROTECTED;
        } else {
            return DOS_OK;
        }
        // AH: bit 7 clear (a disk), bits 1-2 the area, bit 0 writing; AL: the drive.
        uint8_t flags = static_cast<uint8_t>((area & 3) << 1 | (writing ? 1 : 0));
        CpuRegisters registers{};
        registers.ax = static_cast<uint16_t>(flags << 8 | drive);
        registers.di = code;
        InterruptVector handler = dosGetVector(INT_CRITICAL);
        if (!handler) {
            return failure;
        }
        handler(&registers);
        // Only Retry goes on; Fail, and Abort and Ignore (which a hosted DOS cannot honour),
        // fail the call.
        if ((registers.ax & 0xFF) != ANSWER_RETRY || attempt + 1 >= RETRY_LIMIT) {
            return failure;
        }
    }
}
