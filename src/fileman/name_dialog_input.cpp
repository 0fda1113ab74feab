// The input steps the "Create directory" and "Change file name" dialogs share.
#include <cctype>

#include "dos/dos.h"
#include "fileman/file_operations.h"
#include "widgets/widget.h"
#include "wm/keys.h"
#include "wm/window.h"

WindowEvent nameDialogInput(Window* window, WindowEvent event, MouseState* mouse, int16_t* key,
                            char letter) {
    // 0. Just opened: the name field is edited at once, so what is typed is the name.
    if (takeEditOnOpen(window, key)) {
        return editTextFieldAtEnd(window, NAME_DIALOG_FIELD, mouse) == ED_ACCEPT
                   ? hitEvent(NAME_DIALOG_GO)
                   : event;
    }
    if (key != nullptr && *key != -1) {
        if (*key == letter || *key == std::toupper(letter)) {
            event = hitEvent(NAME_DIALOG_FIELD);
        } else if (*key == KEY_ENTER) {
            event = hitEvent(NAME_DIALOG_GO);
        } else if (*key == 0) {
            dosReadKey(); // the scan code of an extended key goes with it
        }
        *key = -1;
    }
    if (isHit(event, NAME_DIALOG_FIELD) &&
        editTextField(window, NAME_DIALOG_FIELD, mouse) == ED_ACCEPT) {
        event = hitEvent(NAME_DIALOG_GO);
    }
    return event;
}
