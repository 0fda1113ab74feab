// Batch files as COMMAND.COM reads them.
#include "batch_file.h"

#include "dos/file.h"

// Reads bytes up to a line feed, consuming those past the cut too, so the next call starts on a
// new line; a CR stays in.
bool readBatchLine(File* file, std::string* line, bool* ended) {
    line->clear();
    bool any = false;
    for (;;) {
        int c = fileGetc(file);
        if (c == FILE_EOF || c == 0x1A) {
            *ended = true;
            return any;
        }
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line->size() < BATCH_LINE_LONGEST) {
            *line += static_cast<char>(c);
        }
    }
}
