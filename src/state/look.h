// The look the settings give the shell: colours, the video mode asked for and the fonts.
// Owner: the settings reader (apps/settings.cpp) writes it; drawing reads it.
#pragma once

#include <cstdint>

struct Look {
    uint8_t videoModeSetting = 6;      // BIOS video mode to use (after the font decision)
    uint8_t activeTitleColor = 0;      // title bar of the active window
    uint8_t inactiveTitleColor = 0;    // title bars of the other windows
    uint8_t titleTextColor = 1;        // window title text
    uint8_t windowColor = 1;           // window body and the faces of the title-bar buttons
    uint8_t menuColor = 1;             // background of a window-menu item
    uint8_t menuSelectedColor = 0;     // background of the selected window-menu item
    uint8_t menuLineColor = 0;         // line under each window-menu item
    uint8_t menuSelectedTextColor = 1; // text of the selected window-menu item
    uint8_t textColor = 0;             // ordinary text: menu items, labels, buttons, box texts
    uint8_t lightFrameColor = 0;       // light edge of frames
    uint8_t darkFrameColor = 0;        // dark edge of frames
    uint8_t desktopColor = 255;        // desktop background; frame of unselected desktop icons
    uint8_t selectedIconColor = 0;     // the selected desktop icon and its label
    uint8_t iconColor = 0;             // the other desktop icons and their labels
    uint8_t fieldColor = 1;            // background of a text field
    uint8_t focusedFieldColor = 1;     // background of the text field being edited
    uint8_t fieldTextColor = 0;        // text in text fields and unselected list items
    uint8_t selectedItemTextColor = 1; // text of the selected list item
    uint8_t scrollBarColor = 0;        // scroll bars
    uint8_t selectedItemColor = 0;     // background of the selected list item

    uint8_t fontHeight = 8; // height of every glyph in pixels, 8 or 16
    char fontLetter = 'C';  // 'C' for the 8-pixel fonts, 'V' for the 16-pixel ones
    char normalFontName[14] = "FONTS/CGA.FON";  // with the font letter at index 6
    char monoFontName[17] = "FONTS/CGAMON.FON"; // with the font letter at index 6
};

// The screen saver's settings, read with the look.
struct SaverSettings {
    uint16_t saverTimeout = 0;  // idle seconds before the screen saver starts; 0 = never
    char saverProgram[13] = ""; // file name of the saver in SCRNSVRS, zero-terminated
};
