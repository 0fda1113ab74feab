// DOSBox's own settings a user may give ("[cpu] cycles=max"), and the configuration file
// DOSBox is started with: the shell's settings, the user's merged over them, the startup
// commands last.
#pragma once

#include <string>
#include <vector>

struct DosboxSetting {
    std::string section; // "cpu", lower case
    std::string key;     // "cycles", lower case
    std::string value;   // "max", as given
};

// The section DOSBox 0.74 keeps `key` in ("cycles" -> "cpu"), or empty when it has no such key.
std::string dosboxSectionOf(const std::string& key);
// Whether DOSBox 0.74 knows `section`, and `key` in it (an empty key: the section alone).
bool dosboxSettingKnown(const std::string& section, const std::string& key);
// Whether a user may give `setting`: not one the confinement of the drives relies on (the
// startup commands that mount them, files and ports of the host). False with the reason.
bool dosboxSettingAllowed(const DosboxSetting& setting, std::string* why);

struct ProgramWindow;
// The shell's own settings: the quiet `language` file, and in `place` (the shell's window; null
// when there is none) the window's size and full-screen state and sound, else no picture and
// no sound.
std::vector<DosboxSetting> execDosBoxShellSettings(const ProgramWindow* place,
                                                   const std::string& language);

// The user's settings for every program started in DOSBox, in the order given.
void execSetDosBoxSettings(const std::vector<DosboxSetting>& settings);
const std::vector<DosboxSetting>& execDosBoxSettings();

// DOSBox's configuration file: `generated` with `user` merged over it (a later setting of the
// same key wins; a setting not allowed or with a control character in its value is left out),
// section by section, then `autoexec` as the [autoexec] section.
std::string execDosBoxConfig(const std::vector<DosboxSetting>& generated,
                             const std::vector<DosboxSetting>& user,
                             const std::vector<std::string>& autoexec);
