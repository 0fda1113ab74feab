// libFuzzer target for the shortcut reader: any bytes as DESKTOP\A.LNK read by loadShortcuts.
// Every field must stay a terminated text within its size; the record written back by
// saveShortcut must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "launcher/shortcut.h"

namespace {

struct Fields {
    std::string program, label, iconFile;
    int16_t x, y;
    uint8_t promptBeforeRun;
    bool operator==(const Fields&) const = default;
};

Fields fieldsOf(const Shortcut& shortcut) {
    fuzzCheck(std::memchr(shortcut.program, 0, sizeof shortcut.program) != nullptr &&
                  std::memchr(shortcut.label, 0, sizeof shortcut.label) != nullptr &&
                  std::memchr(shortcut.fileName, 0, sizeof shortcut.fileName) != nullptr,
              "the fields are terminated texts");
    fuzzCheck(shortcut.iconFile == nullptr || std::memchr(shortcut.iconFile, 0, 81) != nullptr,
              "the icon file name is a terminated text");
    return Fields{
        shortcut.program, shortcut.label, shortcut.iconFile != nullptr ? shortcut.iconFile : "",
        shortcut.x,       shortcut.y,     shortcut.promptBeforeRun};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzScreen();
    fuzzWriteFile("DESKTOP/A.LNK", data, size);
    shortcutsReset();
    if (loadShortcuts() == 1 && shell.shortcutList.shortcutCount == 1) {
        const Fields read = fieldsOf(shell.shortcutList.shortcuts[0]);
        fuzzCheck(saveShortcut(0) == 0, "a shortcut read is written back");
        reloadShortcuts();
        fuzzCheck(shell.shortcutList.shortcutCount == 1, "the written shortcut is read again");
        fuzzCheck(fieldsOf(shell.shortcutList.shortcuts[0]) == read, "a rewritten shortcut reads back the same");
    }
    shortcutsReset();
    return 0;
}
