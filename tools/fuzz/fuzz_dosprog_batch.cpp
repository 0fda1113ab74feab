// libFuzzer target for batch files as COMMAND.COM reads them: any bytes as a .BAT file. No line
// holds a line break or what comes after a Ctrl-Z, and there are no more lines than breaks,
// plus one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "batch_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzDrive();
    fuzzWriteFile("RUN.BAT", data, size);
    std::vector<std::string> lines;
    fuzzCheck(readBatch("RUN.BAT", &lines), "the file opens");
    const void* stop = std::memchr(data, 0x1A, size);
    const size_t used = stop != nullptr ? size_t(static_cast<const uint8_t*>(stop) - data) : size;
    size_t breaks = 0;
    for (size_t i = 0; i < used; i++) {
        breaks += data[i] == '\n' ? 1 : 0;
    }
    fuzzCheck(lines.size() <= breaks + 1, "no more lines than the file has");
    for (const std::string& line : lines) {
        fuzzCheck(line.find('\n') == std::string::npos && line.find('\x1A') == std::string::npos,
                  "no line break or Ctrl-Z in a line");
    }
    return 0;
}
