// The "New shortcut" dialog: a file name handed to the shortcut editor, then the desktop's
// shortcuts read again.
#include "apps/control_panel.h"
#include "dos/dos.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "launcher/shortcut.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

constexpr int16_t FIELD_WIDGET = 1; // the file name field (its hit rectangle is 0)
constexpr int16_t EDIT_NAME = 0;    // hit rectangle: edit the file name
constexpr int16_t RUN_EDITOR = 1;   // hit rectangle: run the shortcut editor
constexpr uint16_t NAME_SIZE = 81;  // file name buffer, bytes

} // namespace

Window* showNewShortcutDialog() {
    Window* window = createWindow(-1, -1, 250, 60, "New shortcut", 0, 1, "ICONS/LNKSMITH.ICO",
                                  newShortcutHandler);
    if (window == nullptr) {
        return abandonWindow(nullptr);
    }
    const int16_t rowHeight = static_cast<int16_t>(shell.look.fontHeight + 2);
    const bool made = newLabel(window, 5, 5, "\x11Shortcut filename:", shell.look.textColor) &&
                      newTextField(window, 110, 5, 100, rowHeight, "DESKTOP\\", NAME_SIZE) &&
                      newButton(window, 10, static_cast<int16_t>(shell.look.fontHeight + 13), 150,
                                rowHeight, "\x11Run shortcut editor", shell.look.textColor);
    if (!made) {
        return abandonWindow(window);
    }
    drawWindow(window, true, WD_ALL);
    editFieldOnOpen(window);
    return window;
}

WindowEvent newShortcutHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key) {
    // 0. Just opened: the file name is edited at once, after the folder already given.
    if (takeEditOnOpen(window, key)) {
        if (editTextFieldAtEnd(window, FIELD_WIDGET, mouse) != ED_ACCEPT) {
            return event;
        }
        event = hitEvent(RUN_EDITOR);
    }

    // 1. A key is used up whatever it is; an extended key's scan code goes with it.
    if (key != nullptr && *key != -1) {
        switch (*key) {
        case 's':
        case 'S':
            event = hitEvent(EDIT_NAME);
            break;
        case 'r':
        case 'R':
            event = hitEvent(RUN_EDITOR);
            break;
        case 0:
            dosReadKey();
            break;
        default:
            break;
        }
        *key = -1;
    }

    // 2. The file name; Enter goes on to run the editor.
    if (isHit(event, EDIT_NAME)) {
        if (editTextField(window, FIELD_WIDGET, mouse) != ED_ACCEPT) {
            return event;
        }
        event = hitEvent(RUN_EDITOR);
    }

    // 3. The editor writes the file; the desktop shows it once the shortcuts are read again.
    if (isHit(event, RUN_EDITOR)) {
        const char* name = window->widgets[FIELD_WIDGET]->text;
        runProgram(nullptr, "LNKSMITH.COM", name != nullptr ? name : "", mouse, 0);
        reloadShortcuts();
        destroyWindow(window);
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        return eventOf(WindowEventKind::HANDLED);
    }
    return event;
}
