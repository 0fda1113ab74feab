// Painting windows, the minimised strip and the whole screen.
#include "wm/window.h"

void drawWindow(Window*, bool, uint8_t) {}
void redrawDesktop() {}
void redrawWindows() {}
void drawMinimizedStrip() {}

void fullRedraw() {
    redrawDesktop();
    redrawWindows();
}
