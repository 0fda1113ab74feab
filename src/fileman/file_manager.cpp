/*
 * Holds the re-read flag that finished dialogs set, and shifts handler events by 100.
 */
#include "fileman/file_manager.h"

uint8_t refreshRequested = 0;

Window* createFileManager() {
    return nullptr;
}

int16_t fileManagerHandler(Window*, int16_t event, MouseState*, int16_t*) {
    // Event 4 returns 104, and FM_EV_CONSUMED (-1) returns 99.
    return static_cast<int16_t>(event + 100);
}

void fileManagerReset() {
    refreshRequested = 0;
}

void enterDirectory(char*, const char*) {}
