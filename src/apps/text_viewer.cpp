// The text viewer window.
#include "apps/text_viewer.h"

Window* showTextViewer(const char*, const char*, MouseState*) {
    return nullptr;
}
int16_t loadTextFile(const char*, Widget*, Widget*, Window*) {
    return 0;
}
uint32_t countLineBreaks(File*) {
    return 0;
}
void layoutTextViewer(Window*) {}
int16_t textViewerHandler(Window*, int16_t event, MouseState*, int16_t*) {
    return event + 100;
}
void textViewerKey(Window*) {}
