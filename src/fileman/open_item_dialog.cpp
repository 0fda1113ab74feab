// The "Open file with program" dialog: the user names the program a file is opened with.
#include <cstdint>

#include "dos/dos.h"
#include "fileman/open_item.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "launcher/launcher.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// Widget indexes; the field and the button are also the events of their hit rectangles.
constexpr int16_t FIELD_PROGRAM = 0;
constexpr int16_t BUTTON_GO = 1;
constexpr int16_t LABEL_FILE = 3;

const char* widgetText(const Window* window, int16_t index) {
    const char* text = window->widgets[index]->text;
    return text != nullptr ? text : "";
}

} // namespace

Window* showOpenWithDialog(const char* fullPath) {
    Window* window =
        createWindow(-1, -1, 200, 110, "Open file with program", 1, 1, nullptr, openWithHandler);
    if (window == nullptr) {
        return abandonWindow(nullptr);
    }
    const int16_t rowHeight = static_cast<int16_t>(shell.look.fontHeight + 2);
    const bool made = newTextField(window, 10, 70, 130, rowHeight, "", OPEN_WITH_PROGRAM_SIZE) &&
                      newButton(window, 10, 90, 50, rowHeight, "Go", shell.look.textColor) &&
                      newLabel(window, 10, 10, "Open file", shell.look.textColor) &&
                      newLabel(window, 10, 30, fullPath, shell.look.textColor) &&
                      newLabel(window, 10, 50, "using the \x11program:", shell.look.textColor);
    if (!made) {
        return abandonWindow(window);
    }
    drawWindow(window, true, WD_BODY);
    editFieldOnOpen(window);
    return window;
}

WindowEvent openWithHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key) {
    // 0. Just opened: the program is edited at once; Enter goes on as "Go".
    if (takeEditOnOpen(window, key) &&
        editTextFieldAtEnd(window, FIELD_PROGRAM, mouse) == ED_ACCEPT) {
        event = hitEvent(BUTTON_GO);
    }

    // 1. "p" edits the program, Enter goes; every key is used up, an extended one whole.
    if (key != nullptr && *key != -1) {
        if (*key == 'p' || *key == 'P') {
            event = hitEvent(FIELD_PROGRAM);
        } else if (*key == 13) {
            event = hitEvent(BUTTON_GO);
        } else if (*key == 0) {
            dosReadKey();
        }
        *key = -1;
    }

    // 2. The program field; Enter in it goes on as "Go".
    if (isHit(event, FIELD_PROGRAM) && editTextField(window, FIELD_PROGRAM, mouse) == ED_ACCEPT) {
        event = hitEvent(BUTTON_GO);
    }

    // 3. "Go" runs the program with the file; the dialog stays for another go.
    if (isHit(event, BUTTON_GO)) {
        runProgram(nullptr, widgetText(window, FIELD_PROGRAM), widgetText(window, LABEL_FILE),
                   mouse, 0);
    }
    return event;
}
