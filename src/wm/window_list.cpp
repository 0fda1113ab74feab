// The window list: creating, destroying, stacking, minimising and maximising windows.
#include "wm/window.h"

Window** windowList = nullptr;
uint16_t windowCount = 0;
int16_t activeWindow = -1;
uint16_t* windowOrder = nullptr;
DragRect* dragArea = nullptr;
uint16_t cascadeX = 40;
uint16_t cascadeY = 40;

void resetWindows() {
    windowList = nullptr;
    windowCount = 0;
    activeWindow = -1;
    windowOrder = nullptr;
    cascadeX = 40;
    cascadeY = 40;
}

Window* createWindow(int16_t, int16_t, int16_t, int16_t, const char*, uint8_t, uint8_t, const char*,
                     WindowHandler) {
    return nullptr;
}

void destroyWindow(Window*) {}
void activateWindow(int16_t index, bool) {
    activeWindow = index;
}
void minimizeWindow(Window*) {}
void restoreWindow(int16_t) {}
void maximizeWindow(Window*) {}
void unmaximizeWindow(Window*) {}

int16_t windowIndex(const Window* window) {
    for (uint16_t i = 0; i < windowCount; i++) {
        if (windowList[i] == window) {
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}
