// The interrupt vector table (only INT 23h and INT 24h have handlers here) and DOS's own
// handlers.
#include <cstdio>

#include "dos/dos.h"
#include "dos/dos_internal.h"

namespace {

InterruptVector vectors[256]; // the handler of each interrupt, null when none

// INT 23h: DOS would end the program; the hosted shell has nowhere to go, so it echoes ^C and
// the interrupted call goes on.
void defaultBreak(CpuRegisters*) {
    dosWriteString("^C\r\n");
}

const char* criticalErrorName(uint8_t code) {
    static const char* const names[] = {
        "Write protect error", "Invalid unit",         "Not ready",   "Invalid command",
        "Data error",          "Invalid request",      "Seek error",  "Invalid media type",
        "Sector not found",    "Printer out of paper", "Write fault", "Read fault",
        "General failure"};
    return code < sizeof names / sizeof names[0] ? names[code] : "General failure";
}

// INT 24h: the message DOS shows, then the call fails (nobody is asked for a key).
void defaultCritical(CpuRegisters* registers) {
    uint8_t flags = static_cast<uint8_t>(registers->ax >> 8);
    uint8_t drive = static_cast<uint8_t>(registers->ax & 0xFF);
    char message[96];
    snprintf(message, sizeof message, "\r\n%s %s drive %c\r\nAbort, Retry, Fail?\r\n",
             criticalErrorName(static_cast<uint8_t>(registers->di & 0xFF)),
             (flags & 1) ? "writing" : "reading", 'A' + drive);
    dosWriteString(message);
    registers->ax = static_cast<uint16_t>((registers->ax & 0xFF00) | 3);
}

} // namespace

void dosVectorsReset() {
    for (InterruptVector& vector : vectors) {
        vector = nullptr;
    }
    vectors[INT_BREAK] = defaultBreak;
    vectors[INT_CRITICAL] = defaultCritical;
}

// Power-on state: DOS's own handlers are installed.
[[maybe_unused]] const bool vectorsAtPowerOn = [] {
    dosVectorsReset();
    return true;
}();

InterruptVector dosGetVector(uint8_t interrupt) {
    return vectors[interrupt];
}

void dosSetVector(uint8_t interrupt, InterruptVector handler) {
    vectors[interrupt] = handler;
}

InterruptVector dosDefaultVector(uint8_t interrupt) {
    if (interrupt == INT_BREAK) {
        return defaultBreak;
    }
    if (interrupt == INT_CRITICAL) {
        return defaultCritical;
    }
    return nullptr;
}
