// Finding a program: the current directory, then each PATH entry, extensions first.
#include "launcher/launcher.h"

char* pathEntry(const char* list, uint16_t n) {
    (void)list;
    (void)n;
    return nullptr;
}

char* findOnPath(const char* name) {
    (void)name;
    return nullptr;
}

char* findProgram(const char* name) {
    (void)name;
    return nullptr;
}
