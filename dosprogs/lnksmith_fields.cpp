// Shortcut files as LNKSMITH reads and writes them.
#include "lnksmith_fields.h"

#include "dos/file.h"

std::vector<std::string> loadShortcutFields(const std::string& path) {
    std::vector<std::string> fields = {"", "", "300", "20", "0", ""};
    File* file = fileOpen(path.c_str(), "r");
    if (!file) {
        return fields;
    }
    std::string text;
    for (int c = fileGetc(file); c != FILE_EOF; c = fileGetc(file)) {
        text += static_cast<char>(c);
    }
    fileClose(file);
    // `at` may equal the length: in "A;" the second field starts at 2, the end of the text, and
    // becomes empty instead of keeping its default.
    for (size_t i = 0, at = 0; i < 6 && at <= text.size(); ++i) {
        // The sixth field is not searched for a separator, so semicolons in it stay part of it.
        size_t end = i < 5 ? text.find(';', at) : std::string::npos;
        fields[i] = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }
    return fields;
}

std::string shortcutFieldsText(const std::vector<std::string>& fields) {
    return fields[0] + ";" + fields[1] + ";" + fields[2] + ";" + fields[3] + ";" + fields[4] + ";" +
           fields[5];
}
