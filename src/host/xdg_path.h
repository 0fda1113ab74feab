// Where a file of the user's goes by the XDG base directories (velmora.conf, the user's
// drive, the window's state).
#pragma once

#include <string>

// $variable/name when the variable holds an absolute folder, else $HOME/homeFolder/name;
// "" when neither says where ("XDG_CONFIG_HOME", ".config", "velmora/velmora.conf").
std::string xdgPath(const char* variable, const char* homeFolder, const char* name);
