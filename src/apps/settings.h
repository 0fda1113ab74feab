// The settings read from "setup.ini": look, video mode and screen saver. The look (colours,
// video mode, font) is declared beside the drawing code that reads it.
#pragma once

#include <cstdint>

#include "gfx/look.h" // colours, video mode and font: what drawing reads
#include "state/shell_state.h"

constexpr int SETTINGS_LINE_MAX = 12; // characters kept of one settings line

// The byte settings in file order, by name (the dump and tests list them).
struct ByteSetting {
    const char* name; // the setting's name, e.g. "DesktopColor"
    uint8_t* value;   // where it is kept
};
constexpr int BYTE_SETTING_COUNT = 21;
extern const ByteSetting byteSettings[BYTE_SETTING_COUNT];

// Reads "setup.ini" when it opens, then applies the font decision (fontHeight, font letter).
void readSettings();

// The values the settings hold when the program is loaded.
void resetSettings();
