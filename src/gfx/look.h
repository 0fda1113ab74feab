// The look settings: one palette index per part of the screen, the video mode and the font
// names. "setup.ini" sets them at start-up (app/settings.cpp); everything that draws reads them.
#pragma once

#include <cstdint>

extern uint8_t VideoModeSetting;      // BIOS video mode to use (after the font decision)
extern uint8_t ActiveTitleColor;      // title bar of the active window
extern uint8_t InactiveTitleColor;    // title bars of the other windows
extern uint8_t TitleTextColor;        // window title text
extern uint8_t WindowColor;           // window body and the faces of the title-bar buttons
extern uint8_t MenuColor;             // background of a window-menu item
extern uint8_t MenuSelectedColor;     // background of the selected window-menu item
extern uint8_t MenuLineColor;         // line under each window-menu item
extern uint8_t MenuSelectedTextColor; // text of the selected window-menu item
extern uint8_t TextColor;             // ordinary text: menu items, labels, buttons, box texts
extern uint8_t LightFrameColor;       // light edge of frames
extern uint8_t DarkFrameColor;        // dark edge of frames
extern uint8_t DesktopColor;          // desktop background; frame of unselected desktop icons
extern uint8_t SelectedIconColor;     // the selected desktop icon and its label
extern uint8_t IconColor;             // the other desktop icons and their labels
extern uint8_t FieldColor;            // background of a text field
extern uint8_t FocusedFieldColor;     // background of the text field being edited
extern uint8_t FieldTextColor;        // text in text fields and unselected list items
extern uint8_t SelectedItemTextColor; // text of the selected list item
extern uint8_t ScrollBarColor;        // scroll bars
extern uint8_t SelectedItemColor;     // background of the selected list item

extern char fontLetter;       // 'C' for the 8-pixel fonts, 'V' for the 16-pixel ones
extern char normalFontName[]; // "FONTS/CGA.FON" with the font letter at index 6
extern char monoFontName[];   // "FONTS/CGAMON.FON" with the font letter at index 6
