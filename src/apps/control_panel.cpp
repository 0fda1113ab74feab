// The control panel window: three icon buttons for the sibling programs and the version box.
#include "apps/control_panel.h"

#include "dos/dos.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// The buttons' events, also their hit rectangles.
constexpr int16_t CMD_CONFIGURATION = 0;
constexpr int16_t CMD_FILE_TYPES = 1;
constexpr int16_t CMD_NEW_SHORTCUT = 2;
constexpr int16_t CMD_ABOUT = 3;

// Captions; \021 is the accelerator mark (0x11) before the letter that chooses the command.
constexpr char CONFIGURATION_CAPTION[] = "\021Configuration";
constexpr char FILE_TYPES_CAPTION[] = "\021File types";
constexpr char NEW_SHORTCUT_CAPTION[] = "\021New shortcut";
constexpr char ABOUT_CAPTION[] = "\021About Velmora";

} // namespace

Window* createControlPanel() {
    Window* window = createWindow(-1, -1, 250, 70, "Control Panel", 0, 1, "ICONS/CPANEL.ICO",
                                  controlPanelHandler);
    if (window == nullptr) {
        return abandonWindow(nullptr);
    }
    // A button whose icon file cannot be read fails like a shortage of memory.
    const bool made =
        newIconButton(window, 10, 5, CONFIGURATION_CAPTION, "ICONS/PREFSET.ICO") &&
        newIconButton(window, 90, 5, FILE_TYPES_CAPTION, "ICONS/EXTBIND.ICO") &&
        newIconButton(window, 170, 5, NEW_SHORTCUT_CAPTION, "ICONS/LNKSMITH.ICO") &&
        newButton(window, 10, 50, 150, static_cast<int16_t>(shell.look.fontHeight + 2),
                  ABOUT_CAPTION, shell.look.textColor);
    if (!made) {
        return abandonWindow(window);
    }
    drawWindow(window, true, WD_ALL);
    return window;
}

WindowEvent controlPanelKey(int16_t key, WindowEvent event) {
    switch (key) {
    case 'c':
    case 'C':
        return hitEvent(CMD_CONFIGURATION);
    case 'f':
    case 'F':
        return hitEvent(CMD_FILE_TYPES);
    case 'n':
    case 'N':
        return hitEvent(CMD_NEW_SHORTCUT);
    case 'a':
    case 'A':
        return hitEvent(CMD_ABOUT);
    default:
        return event;
    }
}

WindowEvent controlPanelHandler(Window*, WindowEvent event, MouseState* mouse, int16_t* key) {
    // 1. A key chooses the command and is used up. An extended key's scan code waits in the
    // keyboard input; it goes with it, so it is never read later as a character.
    if (key != nullptr && *key != -1) {
        if (*key == 0) {
            dosReadKey();
        } else {
            event = controlPanelKey(*key, event);
        }
        *key = -1;
    }

    // 2.-5. The commands.
    if (isHit(event, CMD_CONFIGURATION)) {
        runProgram(nullptr, "PREFSET.COM", nullptr, mouse, 0);
        applySettings(mouse);
    } else if (isHit(event, CMD_FILE_TYPES)) {
        runProgram(nullptr, "EXTBIND.COM", nullptr, mouse, 0);
    } else if (isHit(event, CMD_NEW_SHORTCUT)) {
        updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
        showNewShortcutDialog();
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    } else if (isHit(event, CMD_ABOUT)) {
        showMessageBox(20, 20, 250, 50, MB_OK, 0, 0, VELMORA_VERSION_TEXT, "Info", nullptr, mouse);
    }
    return event;
}
