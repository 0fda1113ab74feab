// DOSBox settings given by the user: a file in DOSBox's own syntax ("[section]", then
// "key=value" lines, "#" comments), or one setting named on its own ("cycles", "cpu.cycles").
#pragma once

#include <string>
#include <vector>

#include "exec/dosbox_settings.h"

// The settings of a DOSBox configuration text, appended to `settings` in order. On an unknown
// section or key, a setting the shell keeps for itself, or a malformed line: false with
// "line N: ..." in `error` (nothing appended).
bool parseDosboxConf(const std::string& text, std::vector<DosboxSetting>* settings,
                     std::string* error);
// The same for the file at `path`; a missing or unreadable file is an error too.
bool readDosboxConf(const std::string& path, std::vector<DosboxSetting>* settings,
                    std::string* error);
// One setting by its name: a key DOSBox knows ("cycles", "sbtype", "memsize") or
// "section.key". False with a message for an unknown name or one the shell keeps for itself.
bool dosboxSettingFromName(const std::string& name, const std::string& value,
                           DosboxSetting* setting, std::string* error);
