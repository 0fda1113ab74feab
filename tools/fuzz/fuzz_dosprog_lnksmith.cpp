// libFuzzer target for shortcut files as LNKSMITH reads them: any bytes as the file. There are
// always six fields, only the last may hold a ';', and the fields written back read back the
// same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dosprog.h"
#include "fuzz_support.h"
#include "lnksmith_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzDrive();
    fuzzWriteFile("DESKTOP/A.LNK", data, size);
    const std::vector<std::string> fields = loadShortcutFields("DESKTOP\\A.LNK");
    fuzzCheck(fields.size() == 6, "six fields");
    for (size_t i = 0; i < 5; i++) {
        fuzzCheck(fields[i].find(';') == std::string::npos, "no ';' in the first five fields");
    }
    fuzzCheck(writeWholeFile("DESKTOP\\B.LNK", shortcutFieldsText(fields)) == DOS_OK,
              "the fields are written");
    fuzzCheck(loadShortcutFields("DESKTOP\\B.LNK") == fields,
              "rewritten fields read back the same");
    return 0;
}
