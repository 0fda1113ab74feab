// Reading "setup.ini": the 23 settings, line by line, and the font decision.
#include "apps/settings.h"

#include "dos/file.h"
#include "gfx/gfx.h"

const ByteSetting byteSettings[BYTE_SETTING_COUNT] = {
    {"VideoModeSetting", &shell.look.videoModeSetting},
    {"ActiveTitleColor", &shell.look.activeTitleColor},
    {"InactiveTitleColor", &shell.look.inactiveTitleColor},
    {"TitleTextColor", &shell.look.titleTextColor},
    {"WindowColor", &shell.look.windowColor},
    {"MenuColor", &shell.look.menuColor},
    {"MenuSelectedColor", &shell.look.menuSelectedColor},
    {"MenuLineColor", &shell.look.menuLineColor},
    {"MenuSelectedTextColor", &shell.look.menuSelectedTextColor},
    {"TextColor", &shell.look.textColor},
    {"LightFrameColor", &shell.look.lightFrameColor},
    {"DarkFrameColor", &shell.look.darkFrameColor},
    {"DesktopColor", &shell.look.desktopColor},
    {"SelectedIconColor", &shell.look.selectedIconColor},
    {"IconColor", &shell.look.iconColor},
    {"FieldColor", &shell.look.fieldColor},
    {"FocusedFieldColor", &shell.look.focusedFieldColor},
    {"FieldTextColor", &shell.look.fieldTextColor},
    {"SelectedItemTextColor", &shell.look.selectedItemTextColor},
    {"ScrollBarColor", &shell.look.scrollBarColor},
    {"SelectedItemColor", &shell.look.selectedItemColor},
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
    if (shell.look.videoModeSetting >= 20) {
        shell.look.fontLetter = 'V';
        shell.look.fontHeight = 16;
        shell.look.videoModeSetting = static_cast<uint8_t>(shell.look.videoModeSetting - 32);
    } else {
        shell.look.fontLetter = 'C';
        shell.look.fontHeight = 8;
    }
    shell.look.normalFontName[FONT_LETTER_INDEX] = shell.look.fontLetter;
    shell.look.monoFontName[FONT_LETTER_INDEX] = shell.look.fontLetter;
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
        shell.settings.saverTimeout = static_cast<uint16_t>(convertSetting(line));
        readSettingsLine(file, shell.settings.saverProgram);
        fileClose(file);
    }
    applyFontDecision();
}

void resetSettings() {
    shell.look = Look{};
    shell.settings = SaverSettings{};
}
