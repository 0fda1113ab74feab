// libFuzzer target for EDIT's file reader: any bytes as the edited file. The text saved by
// saveText reads back as the same lines with the same final line break, and saving it again
// gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "edit.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzDrive();
    fuzzWriteFile("TEXT.TXT", data, size);
    std::vector<std::string> lines;
    bool finalBreak = false;
    fuzzCheck(loadText("C:\\TEXT.TXT", &lines, &finalBreak) == DOS_OK, "the file loads");
    fuzzCheck(!lines.empty(), "at least one line");
    fuzzCheck(saveText("C:\\SAVED.TXT", lines, finalBreak) == DOS_OK, "the text is saved");
    std::vector<std::string> again;
    bool finalAgain = false;
    fuzzCheck(loadText("C:\\SAVED.TXT", &again, &finalAgain) == DOS_OK, "the saved file loads");
    fuzzCheck(again == lines && finalAgain == finalBreak, "a saved text reads back the same");
    const std::string saved = fuzzReadFile("SAVED.TXT");
    fuzzCheck(saveText("C:\\SAVED.TXT", again, finalAgain) == DOS_OK &&
                  fuzzReadFile("SAVED.TXT") == saved,
              "saving again gives the same bytes");
    return 0;
}
