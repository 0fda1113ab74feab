// Reading and writing the DESKTOP\*.LNK shortcut files.
#include "desktop/shortcut.h"

Shortcut* shortcuts = nullptr;
uint16_t shortcutCount = 0;

int16_t loadShortcuts() {
    return 1;
}

void saveShortcut(uint16_t index) {
    (void)index;
}

void reloadShortcuts() {}

void shortcutsReset() {
    shortcuts = nullptr;
    shortcutCount = 0;
}
