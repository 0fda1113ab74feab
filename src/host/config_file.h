// The configuration file, velmora.conf: INI-style settings a person keeps between runs, read
// before the command line, which overrides them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/options.h"

// What a configuration file says.
struct ConfigFile {
    std::vector<std::string> arguments; // its settings as command-line options, in file order
    bool confine = true;                // "confine": programs are confined to the drives
    std::vector<DosboxSetting> dosboxSettings; // [dosbox], in file order
    bool fullscreenGiven = false;              // "fullscreen" is set
    std::string scaling;                       // "scaling", lower case, or empty
    bool rememberWindow = true;                // "window": remember (true) or default
    std::string screenshotFolder;              // "screenshots", "~" expanded, or empty
    std::vector<Hotkey> hotkeys;               // [keys], in file order
};

// Reads the text of the file at `path` (named in messages; relative drive folders are taken
// from its folder, "~" from $HOME). False at the first bad line, with "PATH:LINE: reason".
bool parseConfigText(const std::string& text, const std::string& path, ConfigFile* config,
                     std::string* error);

// $XDG_CONFIG_HOME/velmora/velmora.conf, or ~/.config/velmora/velmora.conf when that is unset
// or relative; empty when neither says where.
std::string userConfigPath();

// The options of a run: the command line checked, then the configuration file (the one
// --config names, else the user's when there is one), then the command line over it. False
// with a message for a bad command line or file, or a --config file that cannot be read.
bool loadOptions(int argc, const char* const* argv, Options* options, std::string* error);
