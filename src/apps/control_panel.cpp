// The control panel window and its commands.
#include "apps/control_panel.h"

Window* createControlPanel() {
    return nullptr;
}

int16_t controlPanelHandler(Window*, int16_t event, MouseState*, int16_t*) {
    return static_cast<int16_t>(event + 100);
}

int16_t controlPanelKey(int16_t, int16_t event) {
    return event;
}

void applySettings(MouseState*) {}

Window* showNewShortcutDialog() {
    return nullptr;
}

int16_t newShortcutHandler(Window*, int16_t event, MouseState*, int16_t*) {
    return static_cast<int16_t>(event + 100);
}
