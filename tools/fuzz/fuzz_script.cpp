// libFuzzer target for the script parser: any bytes as a script. A parse that fails says which
// line; one that works gives commands of known verbs whose line numbers rise and stay within
// the script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(text, "/nonexistent", &commands, &error)) {
        fuzzCheck(error.rfind("line ", 0) == 0, "a refused script says which line");
        return 0;
    }
    size_t lines = 1;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    int last = 0;
    for (const ScriptCommand& command : commands) {
        fuzzCheck(command.verb >= SV_KEY && command.verb <= SV_CHILD, "a known verb");
        fuzzCheck(command.line >= last && command.line >= 1 && size_t(command.line) <= lines,
                  "line numbers rise within the script");
        last = command.line;
    }
    return 0;
}
