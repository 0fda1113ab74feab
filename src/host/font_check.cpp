/*
 * Finds out which of the shell's two configured fonts cannot be opened and warns about them on
 * standard error. The check loads the settings, tries each font through the shell's own file
 * calls, then resets the settings; the report adds the start directory and its drive's host
 * folder.
 */
#include "host/font_check.h"

#include <cctype>
#include <cstdio>

#include "apps/settings.h"
#include "dos/file.h"

std::string missingShellFonts() {
    // The shell's own reading of SETUP.INI picks the fonts; the shell reads it again itself.
    readSettings();
    std::string missing;
    for (const char* name : {shell.look.normalFontName, shell.look.monoFontName}) {
        File* file = fileOpen(name, "rb");
        if (file != nullptr) {
            fileClose(file);
            continue;
        }
        // The name is copied before its slashes are turned, so the setting itself stays unchanged
        // and the result outlives the reset below.
        std::string dosName = name;
        for (char& c : dosName) {
            c = c == '/' ? '\\' : c;
        }
        missing += (missing.empty() ? "" : ", ") + dosName;
    }
    resetSettings();
    return missing;
}

void reportMissingFonts(const Options& options) {
    const std::string missing = missingShellFonts();
    if (missing.empty()) {
        return;
    }
    std::string where = options.cwd;
    // The start directory begins with its drive letter, upper-cased here to match the drive
    // options.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(where[0])));
    for (const DriveOption& drive : options.drives) {
        if (drive.letter == letter) {
            where += std::string(" (drive ") + letter + ": is " + drive.folder + ")";
        }
    }
    std::fprintf(stderr, "velmora: no %s in %s: the shell shows no text without its fonts\n",
                 missing.c_str(), where.c_str());
}
