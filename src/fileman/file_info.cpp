// The "File info" and "Drive info" windows.
#include "fileman/file_info.h"

char sizeText[SIZE_TEXT_SIZE] = {};
DriveSpace driveSpace = {};

void fileInfoReset() {
    sizeText[0] = 0;
    driveSpace = {};
}

char* formatSize(uint64_t) {
    return sizeText;
}
DriveSpace* getDriveSpace(const char*) {
    return nullptr;
}
int32_t fileSize(const char*) {
    return -1;
}
void showFileInfo(const char*, const char*, const char*) {}
void showDriveInfo(char*) {}
