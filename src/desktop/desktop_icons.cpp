// The desktop's built-in icons: set-up, drawing, selection, moving and opening.
#include "desktop/desktop.h"

BuiltinIcon* builtinIcons = nullptr;
uint16_t builtinIconCount = 0;
int16_t selectedIcon = 0;
IconBitmap* defaultIcon = nullptr;

void resetDesktop() {
    builtinIcons = nullptr;
    builtinIconCount = 0;
    selectedIcon = 0;
    defaultIcon = nullptr;
}

void initDesktop() {}
void drawDesktopIcons() {}
int16_t pressDesktopIcons(MouseState*) {
    return 0;
}
void selectIconByArrow(uint8_t) {}
void moveIconByKey(uint8_t) {}
void openSelectedIcon(MouseState*) {}
