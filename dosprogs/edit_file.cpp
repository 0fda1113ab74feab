// Reading and writing the edited file through the DOS layer. A save goes to a new file next to
// the old one, which takes the old one's place only once it is whole.
#include <cstdio>

#include "dos/dos.h"
#include "dos/file.h"
#include "dosprog.h"
#include "edit.h"

namespace {

// The lines with CR LF after each (after the last one only with finalBreak), as written.
bool writeLines(File* file, const std::vector<std::string>& lines, bool finalBreak) {
    for (size_t i = 0; i < lines.size(); i++) {
        const std::string& line = lines[i];
        if (!line.empty() && fileWrite(line.data(), 1, line.size(), file) != line.size()) {
            return false;
        }
        if ((i + 1 < lines.size() || finalBreak) && fileWrite("\r\n", 1, 2, file) != 2) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string fullPath(const std::string& path) {
    std::string full = upper(path);
    if (full.size() < 2 || full[1] != ':') {
        std::string here = currentDirectory(); // "C:\DIR"
        if (!full.empty() && full[0] == '\\') {
            full = here.substr(0, 2) + full;
        } else {
            full = joinPath(here, full);
        }
    } else if (full.size() == 2 || full[2] != '\\') {
        // "D:NAME": from the current directory of that drive.
        char directory[64] = {};
        // A drive that is not there has no directory: the path stays at its root.
        (void)dosGetCurrentDirectory(static_cast<uint8_t>(full[0] - 'A' + 1), directory);
        full = joinPath(full.substr(0, 2) + "\\" + directory, full.substr(2));
    }
    return full;
}

uint16_t loadText(const std::string& path, std::vector<std::string>* lines, bool* finalBreak) {
    lines->assign(1, std::string());
    *finalBreak = true;
    uint8_t attributes = 0;
    uint16_t error = dosGetAttributes(path.c_str(), &attributes);
    if (error == DOS_FILE_NOT_FOUND) {
        return EDIT_NOT_FOUND; // devices too: the editor never reads or writes CON and the like
    }
    if (error != DOS_OK) {
        return error;
    }
    if (attributes & ATTR_DIRECTORY) {
        return DOS_ACCESS_DENIED;
    }
    DosError opening = DOS_OK;
    File* file = fileOpen(path.c_str(), "rb", &opening);
    if (!file) {
        return opening;
    }
    std::string text;
    char buffer[16384];
    for (size_t got; (got = fileRead(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, got);
    }
    bool failed = fileError(file);
    fileClose(file);
    if (failed) {
        return DOS_ACCESS_DENIED;
    }
    // The Ctrl-Z that ends a DOS text is not part of it, nor is padding of several: dropping
    // only the last would leave one that the next load drops, a byte lost at each save.
    while (!text.empty() && text.back() == 0x1A) {
        text.pop_back();
    }
    lines->clear();
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        size_t length = end - start;
        if (length > 0 && text[end - 1] == '\r') {
            length--;
        }
        lines->push_back(text.substr(start, length));
    }
    // The rest is a last line without a break; a text that ends with one has no such line
    // (an empty text is one empty line without a break).
    *finalBreak = start == text.size() && !text.empty();
    if (!*finalBreak) {
        lines->push_back(text.substr(start));
    }
    return DOS_OK;
}

uint16_t saveText(const std::string& path, const std::vector<std::string>& lines, bool finalBreak) {
    std::string temporary = temporaryBeside(path);
    if (temporary.empty()) {
        return DOS_ACCESS_DENIED;
    }
    DosError opening = DOS_OK;
    File* file = fileOpen(temporary.c_str(), "wb", &opening);
    if (!file) {
        return opening;
    }
    bool written = writeLines(file, lines, finalBreak);
    uint16_t error = written ? uint16_t{DOS_OK} : uint16_t{DOS_ACCESS_DENIED};
    if (fileClose(file) != 0 || !written) {
        (void)dosDeleteFile(temporary.c_str()); // the failure is told whether or not it goes
        return error != DOS_OK ? error : uint16_t{DOS_ACCESS_DENIED};
    }
    error = dosReplaceFile(temporary.c_str(), path.c_str());
    if (error != DOS_OK) {
        (void)dosDeleteFile(temporary.c_str()); // the failure is told whether or not it goes
    }
    return error;
}
