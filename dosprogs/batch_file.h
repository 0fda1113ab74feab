// COMMAND.COM's reading of a batch file, a line at a time as DOS does.
#pragma once

#include <cstddef>
#include <string>

struct File;

constexpr size_t BATCH_LINE_LONGEST = 1024; // a longer line is cut there (DOS cuts at 127)

// One line of an open batch file, without its line break and cut at BATCH_LINE_LONGEST; false
// when there is none. A Ctrl-Z or the file's end sets *ended.
bool readBatchLine(File* file, std::string* line, bool* ended);
