// The software pointer: its shape and drawing it with a save-under buffer.
#include "input/input.h"

void loadPointerShape(const char*) {}

void updatePointer(MouseState*, FarPtr, int16_t) {}
