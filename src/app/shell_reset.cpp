// The whole shell back to its state at load: the far-heap blocks the records own go back to the
// heap, then the one state record is made afresh.
#include "app/shell.h"
#include "desktop/desktop.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/shortcut.h"
#include "pc/frontend.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "state/shell_state.h"
#include "widgets/message_box.h"
#include "wm/window.h"

void resetShell() {
    platformSetFrontEnd(nullptr);
    machineReset(); // every device, the heap and the EXEC records too
    gfxReset();     // fonts and the drag outline
    inputReset();   // the pointer's shape and record
    farFree(shell.pointer.dragArea);
    resetWindows();
    resetDesktop(); // built-in icons, the default icon, the icons' homes
    shortcutsReset();
    shell = ShellState{};
    installShellHooks();
}
