// libFuzzer target for the DOSBox command escaping: the input as a program, a tail and a
// folder. No command may hold a control character, a '%' DOSBox would expand, or a redirection
// or pipe outside quotes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exec/exec.h"
#include "fuzz_support.h"

namespace {

void checkEscaped(const std::string& text) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        fuzzCheck(c >= 0x20 && c != 0x7F, "no control character");
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '%') {
            fuzzCheck(i + 1 < text.size() && text[i + 1] == '%', "a '%' is doubled");
            i++;
        } else if (!quoted) {
            fuzzCheck(c != '<' && c != '>' && c != '|', "no redirection outside quotes");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkEscaped(execDosBoxText(text));
    // Program, tail and folder from the thirds of the input.
    const std::string program = text.substr(0, size / 3);
    const std::string tail = text.substr(size / 3, size / 3);
    const std::string folder = text.substr(2 * (size / 3));
    const std::vector<ExecDrive> drives = {{'C', "/tmp/" + folder, false}, {'D', "/", true}};
    for (const std::string& command : execDosBoxCommands(drives, 'C', folder, program, tail)) {
        for (char c : command) {
            fuzzCheck(c != '\r' && c != '\n' && c != '\0', "one line a command");
        }
    }
    return 0;
}
