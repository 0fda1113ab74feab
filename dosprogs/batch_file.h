// COMMAND.COM's reading of a batch file.
#pragma once

#include <string>
#include <vector>

// The lines of a batch file up to its end or Ctrl-Z; false (with a message) when it cannot be
// read.
bool readBatch(const std::string& path, std::vector<std::string>* lines);
