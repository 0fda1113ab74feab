// The whole shell back to its state at load, layer by layer from the bottom.
#include "app/main_loop.h"
#include "app/settings.h"
#include "app/shell.h"
#include "desktop/desktop.h"
#include "fileman/clipboard.h"
#include "fileman/file_info.h"
#include "fileman/file_manager.h"
#include "fileman/open_item.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "launcher/shortcut.h"
#include "pc/frontend.h"
#include "pc/machine.h"
#include "widgets/message_box.h"
#include "wm/window.h"

void resetShell() {
    platformSetFrontEnd(nullptr);
    machineReset(); // every device, the heap and the EXEC records too
    gfxReset();
    inputReset();
    resetSettings();
    resetWindows();
    resetDesktop();
    resetMainLoop();
    shortcutsReset();
    resetMessageBoxes();
    launcherReset();
    clipboardReset();
    fileInfoReset();
    openItemReset();
    fileManagerReset();
}
