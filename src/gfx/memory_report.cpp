/*
 * Passes an out-of-memory report to the installed hook; without one, nothing happens.
 */
#include "gfx/memory_report.h"

void reportOutOfMemory(MouseState* mouse) {
    if (shell.hooks.outOfMemoryReport != nullptr) {
        shell.hooks.outOfMemoryReport(mouse);
    }
}
