// libFuzzer target for the text-file reader PREFSET and EXTBIND share: any bytes as a file read
// by readTextLines (as PREFSET reads SETUP.INI: at most 23 lines; and whole). No line holds a
// line break, and the lines written back by writeTextLines read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dosprog.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzDrive();
    fuzzWriteFile("SETUP.INI", data, size);
    for (size_t most : {size_t(23), SIZE_MAX}) {
        std::vector<std::string> lines;
        fuzzCheck(readTextLines("SETUP.INI", most, &lines), "the file opens");
        fuzzCheck(lines.size() <= most, "no more lines than asked for");
        for (const std::string& line : lines) {
            fuzzCheck(line.find('\n') == std::string::npos, "no line break in a line");
        }
        fuzzCheck(writeTextLines("COPY.INI", lines), "the lines are written");
        std::vector<std::string> again;
        fuzzCheck(readTextLines("COPY.INI", SIZE_MAX, &again) && again == lines,
                  "written lines read back the same");
    }
    return 0;
}
