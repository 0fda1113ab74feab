// The shell's INT 23h (Ctrl-Break) and INT 24h (critical error) handlers.
#include <cstdio>

#include "dos/dos.h"
#include "launcher/launcher.h"
#include "widgets/message_box.h"
#include "wm/window.h"

namespace {

const char* const ERROR_NAMES[] = {
    "Write protection",
    "Unknown drive",
    "Drive not ready",
    "Invalid command",
    "Data",
    "Incorrect length of request",
    "Seek",
    "Invalid format",
    "Sector not found",
    "Out of paper",
    "Write",
    "Read",
    "General",
    "Inappropriate disk change",
};
constexpr unsigned ERROR_NAME_COUNT = sizeof ERROR_NAMES / sizeof ERROR_NAMES[0];
const char* const OPERATIONS[] = {"reading", "writing"};
const char* const AREAS[] = {"DOS area", "FAT", "root", "file"};

} // namespace

void breakHandler(CpuRegisters* registers) {
    (void)registers;
    // DOS has echoed the break over the graphics screen.
    redrawDesktop();
    redrawWindows();
    dosPushKey(3);
}

void criticalErrorHandler(CpuRegisters* registers) {
    uint8_t flags = static_cast<uint8_t>(registers->ax >> 8);
    uint8_t drive = static_cast<uint8_t>(registers->ax & 0xFF);
    uint8_t code = static_cast<uint8_t>(registers->di & 0xFF);
    // Codes beyond the table get a generic name rather than a read past its end.
    const char* name = code < ERROR_NAME_COUNT ? ERROR_NAMES[code] : "Unknown error";
    const char* operation = OPERATIONS[flags & 1];
    const char* area = AREAS[(flags >> 1) & 3];
    if (flags & 0x80) {
        snprintf(shell.launcher.criticalMessage, sizeof shell.launcher.criticalMessage,
                 "%s %s %s %s.", name, "error while", operation, area);
    } else {
        snprintf(shell.launcher.criticalMessage, sizeof shell.launcher.criticalMessage,
                 "%s %s %s %s at device %u.", name, "error while", operation, area,
                 unsigned(drive));
    }
    showMessageBox(20, 20, 350, 50, MB_OK, 0, 1, shell.launcher.criticalMessage, "I/O Error",
                   nullptr, nullptr);
    registers->ax = static_cast<uint16_t>((registers->ax & 0xFF00) | 3); // fail the call
}
