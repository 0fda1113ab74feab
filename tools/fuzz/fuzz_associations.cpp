// libFuzzer target for FILEASSC.DAT as the file manager reads it: any bytes as the file, then
// lookups of a few extensions and of the file's own first word. A program found must be the
// rest of a line that begins with the extension and a space, in a line the buffer holds whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fileman/open_item.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzDrive();
    fuzzWriteFile("FILEASSC.DAT", data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string firstWord = text.substr(0, text.find_first_of(" \n\r"));
    for (std::string extension :
         {std::string("TXT"), std::string(""), std::string("BAT"), firstWord.substr(0, 3)}) {
        if (extension.find('\0') != std::string::npos) {
            continue;
        }
        const char* program = lookupAssociation(extension.c_str());
        if (program == nullptr) {
            continue;
        }
        fuzzCheck(std::memchr(shell.fileManager.associationLine, 0, ASSOCIATION_LINE_SIZE) != nullptr,
                  "the line is a terminated text");
        fuzzCheck(program == shell.fileManager.associationLine + extension.size() + 1,
                  "the program follows the extension and a space");
        fuzzCheck(std::strncmp(shell.fileManager.associationLine, extension.c_str(), extension.size()) == 0 &&
                      shell.fileManager.associationLine[extension.size()] == ' ',
                  "the line begins with the extension");
        fuzzCheck(text.find(shell.fileManager.associationLine) != std::string::npos, "the line is one of the file's");
    }
    return 0;
}
