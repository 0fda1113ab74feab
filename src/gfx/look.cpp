// The look settings at load; resetSettings() puts these same values back.
#include "gfx/look.h"

// Starting colours, video mode and font names, in force until settings replace them.
uint8_t VideoModeSetting = 6;
uint8_t ActiveTitleColor = 0;
uint8_t InactiveTitleColor = 0;
uint8_t TitleTextColor = 1;
uint8_t WindowColor = 1;
uint8_t MenuColor = 1;
uint8_t MenuSelectedColor = 0;
uint8_t MenuLineColor = 0;
uint8_t MenuSelectedTextColor = 1;
uint8_t TextColor = 0;
uint8_t LightFrameColor = 0;
uint8_t DarkFrameColor = 0;
// In the 1-bit layouts any non-zero colour sets the pixel, so 255 draws like 1.
uint8_t DesktopColor = 255;
uint8_t SelectedIconColor = 0;
uint8_t IconColor = 0;
uint8_t FieldColor = 1;
uint8_t FocusedFieldColor = 1;
uint8_t FieldTextColor = 0;
uint8_t SelectedItemTextColor = 1;
uint8_t ScrollBarColor = 0;
uint8_t SelectedItemColor = 0;

char fontLetter = 'C';
// An array, not a pointer to a literal, so the letter at index 6 can be overwritten.
char normalFontName[] = "FONTS/CGA.FON";
char monoFontName[] = "FONTS/CGAMON.FON";
