// Reading velmora.conf. Each setting becomes the command-line option that does the same and
// is checked by the command line's own parser, so both take the same values.
#include "host/config_file.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/dosbox_conf.h"
#include "host/xdg_path.h"
#include "text/text_helpers.h"

namespace {

constexpr size_t CONFIG_MAX_BYTES = 1 << 20; // a settings file is small; more is a wrong file

// Which kind of line is being read. Lines before the first header count as SECTION_MAIN, the
// section [velmora] selects, and a header may return to an earlier section.
enum Section { SECTION_MAIN, SECTION_DRIVES, SECTION_ENVIRONMENT, SECTION_DOSBOX, SECTION_KEYS };

// A name from the file as a message may show it: control bytes as '?'.
std::string printable(std::string text) {
    for (char& c : text) {
        // The cast matters where char is signed: without it, bytes from 0x80 up would be negative,
        // test below 0x20 and turn UTF-8 names into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return text;
}

bool parseBool(const std::string& text, bool* value) {
    const std::string word = lowered(text);
    if (word == "yes" || word == "true" || word == "on" || word == "1") {
        *value = true;
        return true;
    }
    if (word == "no" || word == "false" || word == "off" || word == "0") {
        *value = false;
        return true;
    }
    return false;
}

// Gives the part before the last slash: "/etc/v.conf" gives "/etc", "/v.conf" gives "/" rather
// than an empty string, and a bare "v.conf" gives ".".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "~" and "~/..." from $HOME; a relative folder from the configuration file's folder.
std::string expandFolder(const std::string& folder, const std::string& configPath) {
    const char* home = std::getenv("HOME");
    if ((folder == "~" || folder.rfind("~/", 0) == 0) && home != nullptr && *home != '\0') {
        // substr(1) drops the tilde and keeps the slash: with HOME=/home/u, "~/games" becomes
        // "/home/u/games". A form like "~x/y" does not match and goes on as a relative folder.
        return std::string(home) + folder.substr(1);
    }
    if (folder.empty() || folder[0] == '/') {
        return folder;
    }
    return folderOf(configPath) + "/" + folder;
}

// Checks one option as the command line would; the message then names the file's key.
bool checkOption(const std::vector<std::string>& option, const std::string& key,
                 std::string* error) {
    std::vector<const char*> argv = {"velmora"};
    for (const std::string& word : option) {
        argv.push_back(word.c_str());
    }
    // Parsed into a throwaway Options: here only acceptance counts, and the words take effect
    // later, when loadOptions parses the whole merged list.
    Options scratch;
    if (parseOptions(static_cast<int>(argv.size()), argv.data(), &scratch, error)) {
        return true;
    }
    const std::string asOption = "for " + option[0];
    // For the key "Scale", a message containing "for --scale" then says "for Scale"; one without
    // that text stays as the parser wrote it.
    size_t at = error->find(asOption);
    if (at != std::string::npos) {
        error->replace(at, asOption.size(), "for " + key);
    }
    return false;
}

// The window's settings, which have no command-line option; false for another key.
bool windowSetting(const std::string& key, const std::string& value, const std::string& path,
                   ConfigFile* config, std::string* error) {
    // A known key returns true even with a bad value; the failure shows only as text in *error,
    // which must therefore be empty on entry.
    const std::string name = lowered(key);
    const std::string word = lowered(value);
    if (name == "scaling") {
        if (word != "integer" && word != "sharp" && word != "fill") {
            *error = "bad value for " + key + ": '" + printable(value) +
                     "' (want integer, sharp or fill)";
        }
        config->scaling = word;
    } else if (name == "window") {
        if (word != "remember" && word != "default") {
            *error =
                "bad value for " + key + ": '" + printable(value) + "' (want remember or default)";
        }
        config->rememberWindow = word == "remember";
    } else if (name == "screenshots") {
        if (value.empty()) {
            *error = "no folder for " + key;
        }
        config->screenshotFolder = expandFolder(value, path);
    } else {
        return false;
    }
    return true;
}

// One "action = key" line of [keys]; a key bound on an earlier line is this line's fault.
bool keySetting(const std::string& key, const std::string& value, const std::vector<int>& keyLines,
                ConfigFile* config, std::string* error) {
    Hotkey hotkey;
    if (!hotkeyActionNamed(key, &hotkey.action)) {
        *error = "unknown action '" + printable(key) +
                 "' (want fullscreen, screenshot, grab or scaling)";
        return false;
    }
    std::string reason;
    if (!parseHotkey(value, &hotkey.key, &hotkey.modifiers, &reason)) {
        *error = "bad key for " + key + ": " + printable(reason);
        return false;
    }
    // Compares key and modifiers, not the action, so one action may have several keys but a key
    // combination has one action. keyLines[i] is the line of hotkeys[i]; the two lists must grow
    // together.
    for (size_t i = 0; i < config->hotkeys.size(); ++i) {
        const Hotkey& earlier = config->hotkeys[i];
        if (earlier.key == hotkey.key && earlier.modifiers == hotkey.modifiers) {
            *error = hotkeyName(hotkey.key, hotkey.modifiers) + " is bound twice (first on line " +
                     std::to_string(keyLines[i]) + ")";
            return false;
        }
    }
    config->hotkeys.push_back(hotkey);
    return true;
}

// One "key = value" line of the main section, as command-line options.
bool mainSetting(const std::string& key, const std::string& value, const std::string& path,
                 ConfigFile* config, std::vector<std::string>* option, std::string* error) {
    const std::string name = lowered(key);
    bool flag = false;
    if (windowSetting(key, value, path, config, error)) {
        return error->empty();
    }
    // The option takes the lower-case name, so "Scale = 2" becomes "--scale" and "2"; messages
    // still show the key as written.
    if (name == "cwd" || name == "scale") {
        *option = {"--" + name, value};
        return checkOption(*option, key, error);
    }
    if (name == "fullscreen" || name == "confine") {
        if (!parseBool(value, &flag)) {
            *error = "bad value for " + key + ": '" + printable(value) + "' (want yes or no)";
            return false;
        }
        if (name == "confine") {
            config->confine = flag;
        } else {
            // Set for "no" as well, so loadOptions can tell a stated choice from silence; only
            // "yes" yields an option.
            config->fullscreenGiven = true;
            if (flag) {
                *option = {"--fullscreen"};
            }
        }
        return true;
    }
    *error = "unknown setting '" + printable(key) +
             "' (want cwd, scale, fullscreen, scaling, window, screenshots or confine)";
    return false;
}

// What a file holds: its text, or why it cannot be read (missing: ENOENT in *missing).
bool readText(const std::string& path, std::string* text, bool* missing, std::string* error) {
    *missing = false;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *missing = errno == ENOENT;
        *error = "cannot read configuration file " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    // Opening a folder for reading succeeds and only read would fail, so it is turned away here
    // with a plainer message.
    if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(fd);
        *error = "cannot read configuration file " + path + ": it is a folder";
        return false;
    }
    text->clear();
    char buffer[4096];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            *error = "cannot read configuration file " + path + ": " + std::strerror(errno);
            // Closed after the message is built, since close may change errno.
            close(fd);
            return false;
        }
        if (got == 0) {
            break;
        }
        text->append(buffer, static_cast<size_t>(got));
        // Checked after each chunk instead of from the file's size, so an endless source such as a
        // device stops too. Exactly 1048576 bytes pass, and at most 4096 bytes beyond the limit
        // are held.
        if (text->size() > CONFIG_MAX_BYTES) {
            *error = "configuration file " + path + " is larger than 1 MB";
            close(fd);
            return false;
        }
    }
    close(fd);
    return true;
}

} // namespace

// Takes the lines in order and stops at the first bad one with "path:line: reason" in *error;
// *config then holds what the earlier lines set. Settings with a command-line option are added to
// config->arguments as separate words for loadOptions to parse; window, key and DOSBox settings go
// straight into their own fields. path serves the messages and is the base for relative folders.
bool parseConfigText(const std::string& text, const std::string& path, ConfigFile* config,
                     std::string* error) {
    *config = ConfigFile{};
    Section section = SECTION_MAIN;
    std::string driveLetters;
    std::vector<int> keyLines; // the line of each of config->hotkeys
    // Editors that write UTF-8 may begin the file with a byte-order mark.
    size_t lineStart = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (int lineNumber = 1; lineStart < text.size(); lineNumber++) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        // After a last line without a newline this is size + 1, which ends the loop; a final
        // newline makes no extra line.
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        line = trimmed(line);
        auto fail = [&](const std::string& reason) {
            *error = path + ":" + std::to_string(lineNumber) + ": " + reason;
            return false;
        };
        // Comments count only at the start of a line: "scale = 2 # big" has the value "2 # big".
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        }

        // 1. "[section]".
        if (line[0] == '[') {
            // A lone "[" fails here, so the line has at least two characters below; "[]" gives
            // substr(1, 0), an empty name, and is refused as unknown.
            if (line.back() != ']') {
                return fail("want [section]");
            }
            const std::string name = lowered(trimmed(line.substr(1, line.size() - 2)));
            if (name == "velmora") {
                section = SECTION_MAIN;
            } else if (name == "drives") {
                section = SECTION_DRIVES;
            } else if (name == "environment") {
                section = SECTION_ENVIRONMENT;
            } else if (name == "dosbox") {
                section = SECTION_DOSBOX;
            } else if (name == "keys") {
                section = SECTION_KEYS;
            } else {
                return fail("unknown section [" + printable(name) +
                            "] (want velmora, drives, environment, dosbox or keys)");
            }
            continue;
        }

        // 2. "key = value": blanks around both are not part of them.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            return fail("want KEY = VALUE");
        }
        // The split is at the first '=', so a value may contain more: "OPTS = a=b" gives the key
        // OPTS and the value a=b.
        const std::string key = trimmed(line.substr(0, eq));
        const std::string value = trimmed(line.substr(eq + 1));
        if (key.empty()) {
            return fail("no name before '='");
        }
        std::vector<std::string> option;
        std::string reason;
        switch (section) {
        case SECTION_MAIN:
            if (!mainSetting(key, value, path, config, &option, &reason)) {
                return fail(reason);
            }
            break;
        case SECTION_DRIVES: {
            if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0]))) {
                return fail("a drive is a letter A to Z, not '" + printable(key) + "'");
            }
            // Upper case makes "c" and "C" the same drive for the duplicate check and for the
            // comparison with command-line drives in loadOptions.
            char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
            if (driveLetters.find(letter) != std::string::npos) {
                return fail(std::string("drive ") + letter + ": given twice");
            }
            driveLetters += letter;
            // With the file at /home/u/v.conf, "e = games" becomes "--drive" and
            // "E=/home/u/games".
            option = {"--drive", std::string(1, letter) + "=" + expandFolder(value, path)};
            if (!checkOption(option, key, &reason)) {
                return fail(reason);
            }
            break;
        }
        case SECTION_ENVIRONMENT:
            option = {"--env", key + "=" + value};
            if (!checkOption(option, key, &reason)) {
                return fail(reason);
            }
            break;
        case SECTION_DOSBOX: {
            // Checked here, so a name DOSBox does not know is this file's bad line.
            DosboxSetting setting;
            if (!dosboxSettingFromName(lowered(key), value, &setting, &reason)) {
                return fail(reason);
            }
            config->dosboxSettings.push_back(setting);
            break;
        }
        case SECTION_KEYS:
            if (!keySetting(key, value, keyLines, config, &reason)) {
                return fail(reason);
            }
            // Added only after keySetting succeeded, so the entry has the same index as the hotkey
            // it belongs to.
            keyLines.push_back(lineNumber);
            break;
        }
        // Empty for settings already stored in config, so nothing is added for them.
        config->arguments.insert(config->arguments.end(), option.begin(), option.end());
    }
    return true;
}

std::string userConfigPath() {
    return xdgPath("XDG_CONFIG_HOME", ".config", "velmora/velmora.conf");
}

// Parses the command line twice: first alone, to find the configuration file and learn which
// drives it maps, then behind the file's options, so that a later option can override an earlier
// one. Settings without an option are copied from config once that second parse has succeeded. On
// false, *error tells why.
bool loadOptions(int argc, const char* const* argv, Options* options, std::string* error) {
    // 1. The command line alone: a bad one is refused before any file is read.
    Options commandLine;
    if (!parseOptions(argc, argv, &commandLine, error)) {
        return false;
    }
    if (commandLine.help || commandLine.version) {
        *options = commandLine;
        return true;
    }
    // 2. The file: the one named must be there; the user's may not exist.
    const bool named = !commandLine.configFile.empty();
    const std::string path = named ? commandLine.configFile : userConfigPath();
    ConfigFile config;
    if (!path.empty()) {
        std::string text;
        bool missing = false;
        if (readText(path, &text, &missing, error)) {
            if (!parseConfigText(text, path, &config, error)) {
                return false;
            }
        } else if (named || !missing) {
            // Reached for a named file that cannot be read, and for the user's file when the
            // failure is anything but its absence.
            return false;
        }
    }
    // 3. The file's settings, then the command line's, which win: the last --scale counts,
    //    a later --env replaces a variable. A drive the command line maps is not the file's.
    std::vector<const char*> merged = {argc > 0 ? argv[0] : "velmora"};
    for (size_t i = 0; i < config.arguments.size(); i++) {
        const std::string& word = config.arguments[i];
        if (word == "--drive" && i + 1 < config.arguments.size()) {
            char letter = config.arguments[i + 1][0];
            bool mappedByCommandLine = false;
            // With driveCDefault set, a C entry in this list does not count as mapped by the
            // command line, so "c = games" in the file still takes effect.
            for (const DriveOption& drive : commandLine.drives) {
                mappedByCommandLine =
                    mappedByCommandLine ||
                    (drive.letter == letter && !(commandLine.driveCDefault && letter == 'C'));
            }
            if (mappedByCommandLine) {
                // Skips the folder word that belongs to "--drive"; the loop's own i++ then moves
                // past it.
                i++;
                continue;
            }
        }
        merged.push_back(word.c_str());
    }
    for (int i = 1; i < argc; i++) {
        merged.push_back(argv[i]);
    }
    if (!parseOptions(static_cast<int>(merged.size()), merged.data(), options, error)) {
        return false;
    }
    // Must run before confine is overwritten below; it names the file only when the command line
    // had left the confinement on.
    if (!config.confine && options->confine) {
        options->unconfinedBy = "confine = no";
    }
    // Either side can turn confinement off and neither can turn it back on: "confine = yes" does
    // not undo a command line that lifted it.
    options->confine = options->confine && config.confine;
    options->fullscreenGiven = commandLine.fullscreen || config.fullscreenGiven;
    options->scaling = config.scaling;
    options->rememberWindow = config.rememberWindow;
    options->screenshotFolder = config.screenshotFolder;
    options->hotkeys = config.hotkeys;
    // The file's DOSBox settings come first: a --dosbox-conf file given with the command
    // line is merged after them and wins.
    options->dosboxSettings.insert(options->dosboxSettings.begin(), config.dosboxSettings.begin(),
                                   config.dosboxSettings.end());
    return true;
}
