// Placeholder bodies until the widget code lands.
#include "widgets/widget.h"

// Null is also what a failed construction gives, so callers take their failure path.
Widget* newLabel(Window*, int16_t, int16_t, const char*, uint8_t) {
    return nullptr;
}
Widget* newButton(Window*, int16_t, int16_t, int16_t, int16_t, const char*, uint8_t) {
    return nullptr;
}
Widget* newTextField(Window*, int16_t, int16_t, int16_t, int16_t, const char*, uint16_t) {
    return nullptr;
}
// The row strings stay with the caller, as after any failed construction.
Widget* newList(Window*, int16_t, int16_t, int16_t, int16_t, char**, uint16_t) {
    return nullptr;
}
Widget* newScrollBar(Window*, int16_t, int16_t, uint8_t, int16_t, uint16_t, int16_t, uint16_t*) {
    return nullptr;
}
Widget* newIconButton(Window*, int16_t, int16_t, const char*, const char*) {
    return nullptr;
}
// Returning 0 tells the caller that the window's array is unchanged.
int16_t addWidget(Window*, Widget*) {
    return 0;
}
int16_t addHitRect(Window*, int16_t, int16_t, int16_t, int16_t) {
    return 0;
}
void recomputeHitRects(Window*) {}
void releaseWidget(Widget*) {}
void releaseWindowWidgets(Window*) {}
void drawWidget(Window*, int16_t) {}
// Returns at once without reading a key; the caller sees the same result as after Esc.
int16_t editTextField(Window*, int16_t, MouseState*) {
    return ED_CANCEL;
}
