// The one place the upward hooks are set: the window manager draws the desktop's icons and hands
// it the presses no window took, the clock forwards the arrow keys, the font loader reports a
// shortage through the widgets' box, and every input starts the saver's idle count again.
#include "app/main_loop.h"
#include "app/shell.h"
#include "desktop/desktop.h"
#include "state/shell_state.h"
#include "widgets/message_box.h"

void installShellHooks() {
    shell.hooks.outOfMemoryReport = showOutOfMemory;
    shell.hooks.desktopIconsDraw = drawDesktopIcons;
    shell.hooks.desktopIconsPress = pressDesktopIcons;
    shell.hooks.desktopIconsFit = fitDesktopIcons;
    shell.hooks.inputActivity = noteInputActivity;
    shell.hooks.clockArrowKey = desktopArrowKey;
}
