// The window menu and moving or resizing the active window with the arrow keys.
#include "wm/window.h"

void drawWindowMenu(Window*, int16_t) {}
int16_t runWindowMenu(Window*, MouseState*) {
    return MENU_ESCAPED;
}
void keyboardMoveWindow(Window*) {}
void keyboardResizeWindow(Window*) {}
