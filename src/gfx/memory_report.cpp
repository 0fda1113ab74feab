/*
 * Passes an out-of-memory report to the registered callback, if any.
 */
#include "gfx/memory_report.h"

OutOfMemoryReport outOfMemoryReport = nullptr;

void reportOutOfMemory(MouseState* mouse) {
    if (outOfMemoryReport != nullptr) {
        outOfMemoryReport(mouse);
    }
}
