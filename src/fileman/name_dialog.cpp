// The window both name dialogs are: a name field, "Go", and the texts that say what the name
// is for.
#include "fileman/file_manager.h"
#include "fileman/file_operations.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// 200 pixels, or wider when the font needs it for the first text.
int16_t dialogWidth(const char* heading) {
    const int16_t needed = static_cast<int16_t>(textAdvance(heading) + 20);
    return needed > 200 ? needed : 200;
}

} // namespace

Window* openNameDialog(const NameDialog& dialog) {
    Window* window = createWindow(-1, -1, dialogWidth(dialog.labels[0].text), dialog.height,
                                  dialog.title, 1, 1, nullptr, dialog.handler);
    if (window == nullptr) {
        return abandonWindow(nullptr);
    }
    const int16_t h = static_cast<int16_t>(shell.look.fontHeight + 2);
    if (!newTextField(window, 10, 70, 130, h, "", NEW_NAME_SIZE) ||
        !newButton(window, 10, dialog.goTop, 50, h, "Go", shell.look.textColor)) {
        return abandonWindow(window);
    }
    for (size_t i = 0; i < dialog.labelCount; i++) {
        const NameDialogLabel& label = dialog.labels[i];
        if (!newLabel(window, label.x, label.y, label.text, shell.look.textColor)) {
            return abandonWindow(window);
        }
    }
    drawWindow(window, true, WD_BODY);
    editFieldOnOpen(window);
    return window;
}
