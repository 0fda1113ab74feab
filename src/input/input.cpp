// The input globals and the subsystem reset.
#include "input/input.h"

MouseMotion mouseMotion = {0, 0};
PointerShape* pointerShape = nullptr;
PointerSaveUnder pointerSaveUnder = {{}, 160, 100};

void inputReset() {}
