// The input globals and the subsystem reset.
#include "input/input.h"
#include "input/pointer_record.h"
#include "pc/heap.h"

MouseMotion mouseMotion = {0, 0};
PointerShape* pointerShape = nullptr;
PointerSaveUnder pointerSaveUnder = {{}, 160, 100};
MouseState* pointerRecord = nullptr;

void inputReset() {
    mouseMotion = {0, 0};
    farFree(pointerShape);
    pointerShape = nullptr;
    pointerSaveUnder = {{}, 160, 100};
    farFree(pointerRecord);
    pointerRecord = nullptr;
}
