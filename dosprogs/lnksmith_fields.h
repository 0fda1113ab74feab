// LNKSMITH's reading and writing of a shortcut file: six ";"-separated fields, the last one
// taking the rest of the file, no line break at the end.
#pragma once

#include <string>
#include <vector>

// The six fields of the file; those it lacks (all of them when it cannot be opened) keep the
// defaults: no program, no label, x 300, y 20, no question, no icon.
std::vector<std::string> loadShortcutFields(const std::string& path);
// The six fields as the file holds them.
std::string shortcutFieldsText(const std::vector<std::string>& fields);
