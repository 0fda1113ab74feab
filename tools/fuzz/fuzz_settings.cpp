// libFuzzer target for the settings reader: any bytes as "setup.ini" on a drive of its own.
// The saver name must stay a terminated text of at most 12 characters and the font decision
// must give one of its two heights, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "gfx/gfx.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/velmora-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        folder = pattern;
        machineReset();
        machineMapDrive('C', folder, false);
        machineSetCurrentDirectory("C:\\");
    }
    std::ofstream(folder + "/SETUP.INI", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    resetSettings();
    readSettings();
    if (std::memchr(SaverProgram, 0, sizeof SaverProgram) == nullptr ||
        std::strlen(SaverProgram) > SETTINGS_LINE_MAX || (FontHeight != 8 && FontHeight != 16)) {
        std::abort();
    }
    return 0;
}
