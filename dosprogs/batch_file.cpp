// Batch files as COMMAND.COM reads them.
#include "batch_file.h"

#include "dosprog.h"
#include "platform/file.h"

bool readBatch(const std::string& path, std::vector<std::string>* lines) {
    File* file = fileOpen(path.c_str(), "r");
    if (!file) {
        outLine(dosErrorText(fileLastError()) + " - " + path);
        return false;
    }
    std::string current;
    for (int c = fileGetc(file); c != FILE_EOF && c != 0x1A; c = fileGetc(file)) {
        if (c == '\n') {
            lines->push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(c);
        }
    }
    if (!current.empty()) {
        lines->push_back(current);
    }
    fileClose(file);
    return true;
}
