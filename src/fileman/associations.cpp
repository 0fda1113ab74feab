// The file associations of "fileassc.dat": one "EXT program" a line, read on every lookup.
#include "dos/file.h"
#include "fileman/open_item.h"

namespace {

constexpr uint16_t LINE_LIMIT = ASSOCIATION_LINE_SIZE - 1; // characters a line may have
constexpr int16_t EXTENSION_LIMIT = 3;                     // characters of an extension

// Reads one line into associationLine, NUL-terminated without its line break. False at the
// end of the file with nothing read. *tooLong is set when the line had more characters than
// the buffer holds; the rest of it is skipped.
bool readLine(File* file, bool* tooLong) {
    uint16_t length = 0;
    *tooLong = false;
    int c = fileGetc(file);
    if (c == FILE_EOF) {
        shell.fileManager.associationLine[0] = 0;
        return false;
    }
    for (; c != FILE_EOF && c != '\n'; c = fileGetc(file)) {
        if (length < LINE_LIMIT) {
            shell.fileManager.associationLine[length++] = static_cast<char>(c);
        } else if (c != '\r') {
            *tooLong = true;
        }
    }
    // A CR left before the line break (a line ending CR CR LF, or a last line ending in CR) is
    // no part of the program's name; EXTBIND drops it too.
    while (length > 0 && shell.fileManager.associationLine[length - 1] == '\r') {
        length--;
    }
    shell.fileManager.associationLine[length] = 0;
    return true;
}

// The program text when the line is "extension", a space and the program; else null.
char* matchLine(const char* extension) {
    int16_t i = 0;
    while (i < EXTENSION_LIMIT && extension[i] != 0 &&
           extension[i] == shell.fileManager.associationLine[i]) {
        i++;
    }
    if (extension[i] == 0 && shell.fileManager.associationLine[i] == ' ') {
        return shell.fileManager.associationLine + i + 1;
    }
    return nullptr;
}

} // namespace

char* lookupAssociation(const char* extension) {
    File* file = fileOpen("fileassc.dat", "r");
    if (file == nullptr) {
        return nullptr;
    }
    // The first matching line wins. A line too long for the buffer is never used: its
    // program text would be cut and run as some other name.
    bool tooLong = false;
    while (readLine(file, &tooLong)) {
        char* program = tooLong ? nullptr : matchLine(extension);
        if (program != nullptr) {
            fileClose(file);
            return program;
        }
    }
    fileClose(file);
    return nullptr;
}
