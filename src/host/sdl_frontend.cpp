#include "host/sdl_frontend.h"

int runSdlFrontEnd(const Options&, int (*shellEntry)()) {
    return shellEntry();
}

bool sdlShowOpen(const Options&) {
    return false;
}
void sdlShowFrame() {}
void sdlShowClose() {}
