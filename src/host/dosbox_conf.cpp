// Reading DOSBox settings: every name is checked against what DOSBox knows and against what
// the shell keeps for itself, so a mistake is told when velmora starts, not lost in DOSBox.
#include "host/dosbox_conf.h"

#include <cstdio>

#include "text/text_helpers.h"

namespace {

// The limit keeps a wrong path, such as one to a huge file, from being read whole into memory; a
// text of exactly 1048576 bytes still passes.
constexpr long MAX_CONF_BYTES = 1 << 20; // a DOSBox configuration is a few kilobytes

bool hasControlCharacter(const std::string& text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control codes
        // below 0x20; the cast keeps accented text valid.
        unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

// A setting of a known section and key that a user may give; false with the reason.
bool checkSetting(const DosboxSetting& setting, std::string* error) {
    std::string name = setting.section + "." + setting.key;
    // Existence is checked before permission, so a misspelt name is reported as unknown rather
    // than as forbidden.
    if (!dosboxSettingKnown(setting.section, setting.key)) {
        *error = "DOSBox has no setting " + name;
        return false;
    }
    std::string why;
    if (!dosboxSettingAllowed(setting, &why)) {
        *error = name + " cannot be changed: " + why;
        return false;
    }
    if (hasControlCharacter(setting.value)) {
        *error = "the value of " + name + " has a control character";
        return false;
    }
    return true;
}

} // namespace

bool parseDosboxConf(const std::string& text, std::vector<DosboxSetting>* settings,
                     std::string* error) {
    // Settings gather here and reach the caller only after the last line passes, so a bad line
    // leaves the caller's list as it was.
    std::vector<DosboxSetting> found;
    std::string section;
    size_t at = 0;
    for (int number = 1; at < text.size(); number++) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = trimmed(text.substr(at, end - at), WHITESPACE);
        // For a last line without a newline this steps one past the end of the text, which ends
        // the loop.
        at = end + 1;
        auto fail = [&](const std::string& what) {
            *error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        // A '#' starts a comment only at the start of a line; after a value it stays part of the
        // value.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            // A lone "[" fails here too, so the line has at least two characters and the length
            // size() - 2 below cannot wrap around.
            if (line.back() != ']') {
                return fail("a section is written [name]");
            }
            section = lowered(trimmed(line.substr(1, line.size() - 2), WHITESPACE));
            // An empty key asks about the section itself, so a bad section is reported at its own
            // line even when no settings follow.
            if (!dosboxSettingKnown(section, "")) {
                return fail("DOSBox has no section [" + section + "]");
            }
            std::string why;
            if (!dosboxSettingAllowed(DosboxSetting{section, "", ""}, &why)) {
                return fail("[" + section + "] cannot be changed: " + why);
            }
            continue;
        }
        size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) {
            return fail("a setting is written key=value");
        }
        if (section.empty()) {
            return fail("a setting before any [section]");
        }
        // Only the first '=' divides the line: "Key=a=b" gives the key "key" and the value "a=b",
        // whose case is kept.
        DosboxSetting setting{section, lowered(trimmed(line.substr(0, equals), WHITESPACE)),
                              trimmed(line.substr(equals + 1), WHITESPACE)};
        std::string problem;
        if (!checkSetting(setting, &problem)) {
            return fail(problem);
        }
        found.push_back(setting);
    }
    settings->insert(settings->end(), found.begin(), found.end());
    return true;
}

bool readDosboxConf(const std::string& path, std::vector<DosboxSetting>* settings,
                    std::string* error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        *error = "cannot read DOSBox settings " + path;
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t count = 0;
    // The size is tested after each read, so the text can pass the limit by at most one buffer,
    // enough to tell a file that is too large from one that just fits.
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0 &&
           long(text.size()) <= MAX_CONF_BYTES) {
        text.append(buffer, count);
    }
    // The error flag must be read before fclose, after which the stream may not be used.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || long(text.size()) > MAX_CONF_BYTES) {
        *error = "cannot read DOSBox settings " + path + (failed ? "" : " (too large)");
        return false;
    }
    if (!parseDosboxConf(text, settings, error)) {
        *error = path + ", " + *error;
        return false;
    }
    return true;
}

bool dosboxSettingFromName(const std::string& name, const std::string& value,
                           DosboxSetting* setting, std::string* error) {
    // "CPU.Cycles" becomes section "cpu" and key "cycles"; a name without a dot has its section
    // looked up from the key.
    std::string key = lowered(trimmed(name, WHITESPACE));
    std::string section;
    size_t dot = key.find('.');
    if (dot != std::string::npos) {
        section = key.substr(0, dot);
        key = key.substr(dot + 1);
    } else {
        section = dosboxSectionOf(key);
    }
    // Catches "cpu.", ".cycles" and a bare key for which no section was found.
    if (key.empty() || section.empty()) {
        *error = "DOSBox has no setting " + name;
        return false;
    }
    // The setting is built apart and copied out only once it passes, so a failure leaves the
    // caller's setting unchanged.
    DosboxSetting named{section, key, trimmed(value, WHITESPACE)};
    if (!checkSetting(named, error)) {
        return false;
    }
    *setting = named;
    return true;
}
