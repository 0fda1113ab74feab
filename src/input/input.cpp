// The input subsystem's reset.
#include "input/input.h"
#include "pc/heap.h"

// Clearing each pointer after its free makes loadPointerShape and initPointer allocate anew
// instead of writing into released memory.
void inputReset() {
    shell.pointer.mouseMotion = {0, 0};
    farFree(shell.pointer.pointerShape);
    shell.pointer.pointerShape = nullptr;
    shell.pointer.pointerSaveUnder = {{}, 160, 100};
    farFree(shell.pointer.pointerRecord);
    shell.pointer.pointerRecord = nullptr;
}
