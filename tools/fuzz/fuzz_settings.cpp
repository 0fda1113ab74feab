// libFuzzer target for the settings reader: any bytes as "setup.ini" on a drive of its own.
// The saver name must stay a terminated text of at most 12 characters and the font decision
// must give one of its two heights, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "apps/settings.h"
#include "fuzz_support.h"
#include "gfx/gfx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzDrive();
    fuzzWriteFile("SETUP.INI", data, size);
    resetSettings();
    readSettings();
    fuzzCheck(std::memchr(shell.settings.saverProgram, 0, sizeof shell.settings.saverProgram) != nullptr &&
                  std::strlen(shell.settings.saverProgram) <= SETTINGS_LINE_MAX,
              "the saver name is a terminated text of at most 12 characters");
    fuzzCheck(shell.look.fontHeight == 8 || shell.look.fontHeight == 16, "one of the two font heights");
    return 0;
}
