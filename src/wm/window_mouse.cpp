// Placeholder bodies until the mouse handling lands.
#include "wm/window_mouse.h"

int16_t handleWindowMouse(MouseState*, Window*) {
    return 0;
}
int16_t hitTestWindows(MouseState*, Window*) {
    return 0;
}
