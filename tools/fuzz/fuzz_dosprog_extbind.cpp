// libFuzzer target for FILEASSC.DAT as EXTBIND reads it: any bytes as the file. What EXTBIND
// saves reads back as the same types and other lines, and for each type it lists (first of its
// extension, in a line the shell holds whole) the file manager finds the same program.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "extbind_list.h"
#include "fileman/open_item.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzDrive();
    fuzzWriteFile("FILEASSC.DAT", data, size);
    std::vector<std::string> others;
    const std::vector<Association> list = loadAssociations(&others);

    std::set<std::string> seen;
    for (const Association& entry : list) {
        fuzzCheck(entry.extension.size() <= 3 && entry.extension.find(' ') == std::string::npos,
                  "an extension of up to 3 characters");
        if (!seen.insert(entry.extension).second ||
            entry.extension.find('\0') != std::string::npos ||
            entry.extension.size() + 1 + entry.program.size() >= ASSOCIATION_LINE_SIZE ||
            entry.program.find_first_of(std::string("\r\x1A\0", 3)) != std::string::npos) {
            continue;
        }
        const char* program = lookupAssociation(entry.extension.c_str());
        fuzzCheck(program != nullptr && entry.program == program,
                  "the file manager finds the program EXTBIND lists");
    }

    fuzzCheck(saveAssociations(list, others), "the file is written");
    std::vector<std::string> othersAgain;
    const std::vector<Association> again = loadAssociations(&othersAgain);
    fuzzCheck(again.size() == list.size() && othersAgain == others,
              "a rewritten file reads back the same");
    for (size_t i = 0; i < list.size(); i++) {
        fuzzCheck(again[i].extension == list[i].extension && again[i].program == list[i].program,
                  "a rewritten type reads back the same");
    }
    return 0;
}
