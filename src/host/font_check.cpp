#include "host/font_check.h"

#include <cstdio>

#include "app/settings.h"
#include "platform/file.h"

std::string missingShellFonts() {
    // The shell's own reading of SETUP.INI picks the fonts; the shell reads it again itself.
    readSettings();
    std::string missing;
    for (const char* name : {normalFontName, monoFontName}) {
        File* file = fileOpen(name, "rb");
        if (file != nullptr) {
            fileClose(file);
            continue;
        }
        std::string dosName = name;
        for (char& c : dosName)
            c = c == '/' ? '\\' : c;
        missing += (missing.empty() ? "" : ", ") + dosName;
    }
    resetSettings();
    return missing;
}

void reportMissingFonts(const std::string& startFolder) {
    const std::string missing = missingShellFonts();
    if (!missing.empty())
        std::fprintf(stderr, "velmora: no %s in %s: the shell shows no text without its fonts\n",
                     missing.c_str(), startFolder.c_str());
}
