// The configuration DOSBox is started with: which of its settings exist, which a user may
// change, and the merge of the user's over the shell's.
#include <string>
#include <vector>

#include "exec/dosbox_settings.h"

namespace {

// Keeps the user's DOSBox settings and merges them with the generated ones into the text of a
// configuration file. One table of sections and keys serves both the search for a key's section
// and the check that a setting exists. Settings are stored as they come; the checks run when the
// text is built, and a setting that fails one is left out without a message. The stored list is
// shared state, so it must be set before the launch that is to use it.
struct KnownSection {
    const char* name;
    std::vector<const char*> keys;
};

// DOSBox 0.74's sections and keys, as its "config -writeconf" writes them.
const std::vector<KnownSection>& knownSections() {
    static const std::vector<KnownSection> sections = {
        {"sdl",
         {"fullscreen", "fulldouble", "fullresolution", "windowresolution", "output", "autolock",
          "sensitivity", "waitonerror", "priority", "mapperfile", "usescancodes"}},
        {"dosbox", {"language", "machine", "captures", "memsize"}},
        {"render", {"frameskip", "aspect", "scaler"}},
        {"cpu", {"core", "cputype", "cycles", "cycleup", "cycledown"}},
        {"mixer", {"nosound", "rate", "blocksize", "prebuffer"}},
        {"midi", {"mpu401", "mididevice", "midiconfig"}},
        {"sblaster",
         {"sbtype", "sbbase", "irq", "dma", "hdma", "sbmixer", "oplmode", "oplemu", "oplrate"}},
        {"gus", {"gus", "gusrate", "gusbase", "gusirq", "gusdma", "ultradir"}},
        {"speaker", {"pcspeaker", "pcrate", "tandy", "tandyrate", "disney"}},
        {"joystick", {"joysticktype", "timed", "autofire", "swap34", "buttonwrap"}},
        {"serial", {"serial1", "serial2", "serial3", "serial4"}},
        {"dos", {"xms", "ems", "umb", "keyboardlayout"}},
        {"ipx", {"ipx"}},
        {"autoexec", {}},
    };
    return sections;
}

std::vector<DosboxSetting> userSettings;

// A line break in a value would end its line in the configuration and let the rest be read as
// another setting or section.
bool hasControlCharacter(const std::string& text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20, so
        // accented letters would be refused.
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

} // namespace

// The match is exact, case included: "cycles" gives "cpu", "Cycles" gives an empty string. No key
// stands in two sections of the table, so their order does not matter.
std::string dosboxSectionOf(const std::string& key) {
    for (const KnownSection& section : knownSections()) {
        for (const char* known : section.keys) {
            if (key == known) {
                return section.name;
            }
        }
    }
    return "";
}

bool dosboxSettingKnown(const std::string& section, const std::string& key) {
    for (const KnownSection& known : knownSections()) {
        if (section != known.name) {
            continue;
        }
        // An empty key asks about the section alone: "autoexec" is known by itself, but with any
        // key it is not, as its list is empty.
        if (key.empty()) {
            return true;
        }
        for (const char* name : known.keys) {
            if (key == name) {
                return true;
            }
        }
    }
    return false;
}

// Judges only permission, not existence: an unknown section passes here. *why is written only on
// refusal.
bool dosboxSettingAllowed(const DosboxSetting& setting, std::string* why) {
    const std::string& section = setting.section;
    const std::string& key = setting.key;
    if (section == "autoexec") {
        *why = "the startup commands are the shell's: they mount the drives and nothing else";
    } else if (section == "serial" || section == "ipx") {
        *why = "serial ports and IPX can reach the host's devices and network";
    } else if ((section == "dosbox" && (key == "language" || key == "captures")) ||
               (section == "sdl" && key == "mapperfile")) {
        *why = "it names a file or folder of the host, outside the drives";
    } else {
        return true;
    }
    return false;
}

void execSetDosBoxSettings(const std::vector<DosboxSetting>& settings) {
    userSettings = settings;
}

const std::vector<DosboxSetting>& execDosBoxSettings() {
    return userSettings;
}

std::string execDosBoxConfig(const std::vector<DosboxSetting>& generated,
                             const std::vector<DosboxSetting>& user,
                             const std::vector<std::string>& autoexec) {
    // 1. The shell's settings, each user setting replacing the same key or added after it.
    std::vector<DosboxSetting> merged = generated;
    std::string why;
    for (const DosboxSetting& setting : user) {
        // The empty key needs its own test, because dosboxSettingKnown accepts it for a known
        // section.
        if (!dosboxSettingKnown(setting.section, setting.key) || setting.key.empty() ||
            !dosboxSettingAllowed(setting, &why) || hasControlCharacter(setting.value)) {
            continue;
        }
        bool replaced = false;
        // Settings added earlier in this loop are searched too, so the user's last value wins:
        // cycles=3000 then cycles=max leaves one line, cycles=max.
        for (DosboxSetting& shell : merged) {
            if (shell.section == setting.section && shell.key == setting.key) {
                shell.value = setting.value;
                replaced = true;
            }
        }
        if (!replaced) {
            merged.push_back(setting);
        }
    }
    // 2. Section by section, in the order they first come.
    std::vector<std::string> order;
    for (const DosboxSetting& setting : merged) {
        bool seen = false;
        for (const std::string& name : order) {
            seen = seen || name == setting.section;
        }
        if (!seen && setting.section != "autoexec") {
            order.push_back(setting.section);
        }
    }
    std::string text;
    for (const std::string& name : order) {
        text += "[" + name + "]\n";
        // Gathers a section's keys from the whole list: a user's sdl priority, appended after the
        // midi entry, still lands under [sdl].
        for (const DosboxSetting& setting : merged) {
            if (setting.section == name) {
                text += setting.key + "=" + setting.value + "\n";
            }
        }
    }
    text += "[autoexec]\n";
    for (const std::string& line : autoexec) {
        text += line + "\n";
    }
    return text;
}
