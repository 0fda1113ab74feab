// libFuzzer target for batch files as COMMAND.COM reads them: any bytes as a .BAT file, read a
// line at a time with the file opened again at the place the last line ended, as a running
// batch does. No line holds a line break or a Ctrl-Z or is longer than the cut, there are no
// more lines than breaks before the first Ctrl-Z, plus one, and the reading comes to an end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "batch_file.h"
#include "dos/file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzDrive();
    fuzzWriteFile("RUN.BAT", data, size);
    const void* stop = std::memchr(data, 0x1A, size);
    const size_t used = stop != nullptr ? size_t(static_cast<const uint8_t*>(stop) - data) : size;
    size_t breaks = 0;
    for (size_t i = 0; i < used; i++) {
        breaks += data[i] == '\n' ? 1 : 0;
    }
    size_t lines = 0;
    long next = 0;
    for (bool ended = false; !ended;) {
        File* file = fileOpen("RUN.BAT", "rb");
        fuzzCheck(file != nullptr, "the file opens");
        fuzzCheck(fileSeek(file, next, FILE_SEEK_SET) == 0, "the place of the next line is found");
        std::string line;
        const bool read = readBatchLine(file, &line, &ended);
        const long after = fileTell(file);
        fileClose(file);
        if (!read) {
            break;
        }
        lines++;
        fuzzCheck(after > next || ended, "each line moves the reading on");
        fuzzCheck(lines <= breaks + 1, "no more lines than the file has");
        fuzzCheck(line.size() <= BATCH_LINE_LONGEST, "a long line is cut");
        fuzzCheck(line.find('\n') == std::string::npos && line.find('\x1A') == std::string::npos,
                  "no line break or Ctrl-Z in a line");
        next = after;
    }
    return 0;
}
