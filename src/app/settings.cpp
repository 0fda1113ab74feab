// Reading "setup.ini": the 23 settings, line by line, and the font decision.
#include "app/settings.h"

#include "apps/control_panel.h"
#include "dos/file.h"
#include "gfx/gfx.h"

namespace {
// Load-time values, in file order.
constexpr uint8_t BYTE_SETTING_DEFAULTS[BYTE_SETTING_COUNT] = {6, 0,   0, 1, 1, 1, 0, 0, 1, 0, 0,
                                                               0, 255, 0, 0, 1, 1, 0, 1, 0, 0};
} // namespace

uint16_t SaverTimeout = 0;
char SaverProgram[13] = "";

const ByteSetting byteSettings[BYTE_SETTING_COUNT] = {
    {"VideoModeSetting", &VideoModeSetting},
    {"ActiveTitleColor", &ActiveTitleColor},
    {"InactiveTitleColor", &InactiveTitleColor},
    {"TitleTextColor", &TitleTextColor},
    {"WindowColor", &WindowColor},
    {"MenuColor", &MenuColor},
    {"MenuSelectedColor", &MenuSelectedColor},
    {"MenuLineColor", &MenuLineColor},
    {"MenuSelectedTextColor", &MenuSelectedTextColor},
    {"TextColor", &TextColor},
    {"LightFrameColor", &LightFrameColor},
    {"DarkFrameColor", &DarkFrameColor},
    {"DesktopColor", &DesktopColor},
    {"SelectedIconColor", &SelectedIconColor},
    {"IconColor", &IconColor},
    {"FieldColor", &FieldColor},
    {"FocusedFieldColor", &FocusedFieldColor},
    {"FieldTextColor", &FieldTextColor},
    {"SelectedItemTextColor", &SelectedItemTextColor},
    {"ScrollBarColor", &ScrollBarColor},
    {"SelectedItemColor", &SelectedItemColor},
};

namespace {

constexpr int FONT_LETTER_INDEX = 6; // the C of "FONTS/CGA.FON"

// One line of at most SETTINGS_LINE_MAX characters. A character beyond that ends the line and
// is dropped, so the rest of an over-long line becomes the next line. After the end of the
// file every line reads as empty.
void readSettingsLine(File* file, char* line) {
    int stored = 0;
    for (;;) {
        int character = fileGetc(file);
        if (character == FILE_EOF || character == '\n') {
            break;
        }
        if (stored >= SETTINGS_LINE_MAX) {
            break;
        }
        line[stored++] = static_cast<char>(character);
    }
    line[stored] = '\0';
}

// Decimal conversion as the 16-bit C library does it: blanks, a sign, then digits up to the
// first other character; no digits give 0; the value wraps at 16 bits.
int16_t convertSetting(const char* text) {
    while (*text == ' ' || *text == '\t') {
        text++;
    }
    bool negative = false;
    if (*text == '-' || *text == '+') {
        negative = *text == '-';
        text++;
    }
    uint16_t value = 0;
    while (*text >= '0' && *text <= '9') {
        value = static_cast<uint16_t>(value * 10u + static_cast<uint16_t>(*text - '0'));
        text++;
    }
    if (negative) {
        value = static_cast<uint16_t>(0u - value);
    }
    return static_cast<int16_t>(value);
}

// 20 and above select the 16-pixel font and are reduced by 32 to the BIOS mode.
void applyFontDecision() {
    if (VideoModeSetting >= 20) {
        fontLetter = 'V';
        FontHeight = 16;
        VideoModeSetting = static_cast<uint8_t>(VideoModeSetting - 32);
    } else {
        fontLetter = 'C';
        FontHeight = 8;
    }
    normalFontName[FONT_LETTER_INDEX] = fontLetter;
    monoFontName[FONT_LETTER_INDEX] = fontLetter;
}

} // namespace

void readSettings() {
    File* file = fileOpen("setup.ini", "r");
    if (file != nullptr) {
        char line[SETTINGS_LINE_MAX + 1];
        for (const ByteSetting& setting : byteSettings) {
            readSettingsLine(file, line);
            *setting.value = static_cast<uint8_t>(convertSetting(line));
        }
        readSettingsLine(file, line);
        SaverTimeout = static_cast<uint16_t>(convertSetting(line));
        readSettingsLine(file, SaverProgram);
        fileClose(file);
    }
    applyFontDecision();
}

void resetSettings() {
    for (int i = 0; i < BYTE_SETTING_COUNT; i++) {
        *byteSettings[i].value = BYTE_SETTING_DEFAULTS[i];
    }
    SaverTimeout = 0;
    SaverProgram[0] = '\0';
    fontLetter = 'C';
    normalFontName[FONT_LETTER_INDEX] = 'C';
    monoFontName[FONT_LETTER_INDEX] = 'C';
}

namespace {
// The control panel, below, reads the file again through this hook when it applies.
[[maybe_unused]] const bool settingsReaderRegistered = (settingsReader = readSettings, true);
} // namespace
