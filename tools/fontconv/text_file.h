// Reading a whole source file of the converter into memory.
#pragma once

#include <string>

bool readWholeFile(const std::string& path, std::string* text);
