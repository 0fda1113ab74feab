// Opening and viewing file manager entries.
#include "fileman/open_item.h"

char associationLine[ASSOCIATION_LINE_SIZE] = {};

void openItemReset() {
    associationLine[0] = 0;
}

int16_t openItem(char*, const char*, uint8_t, MouseState*) {
    return OPEN_DONE;
}
char* lookupAssociation(const char*) {
    return nullptr;
}
Window* showOpenWithDialog(const char*) {
    return nullptr;
}
int16_t openWithHandler(Window*, int16_t event, MouseState*, int16_t*) {
    return event + 100;
}
