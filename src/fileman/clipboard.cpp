#include "fileman/clipboard.h"

char clipboardPath[CLIPBOARD_PATH_SIZE] = "";
char clipboardName[CLIPBOARD_NAME_SIZE] = "";
uint8_t clipboardMode = CLIP_EMPTY;

void clipboardReset() {
    clipboardPath[0] = '\0';
    clipboardName[0] = '\0';
    clipboardMode = CLIP_EMPTY;
}
