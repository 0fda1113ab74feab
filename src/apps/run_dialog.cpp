// The Run program dialog: program path, arguments and working directory, Run and Run & close.
#include "apps/run_dialog.h"

#include <cstdio>

#include "dos/dos.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// Widget indexes (also the events of the fields and buttons).
constexpr int16_t FIELD_PROGRAM = 0;
constexpr int16_t FIELD_ARGUMENTS = 1;
constexpr int16_t FIELD_DIRECTORY = 2;
constexpr int16_t BUTTON_RUN = 3;
constexpr int16_t BUTTON_RUN_CLOSE = 4;

constexpr uint16_t PROGRAM_SIZE = 81;    // program path buffer
constexpr uint16_t ARGUMENTS_SIZE = 128; // arguments buffer
constexpr uint16_t DIRECTORY_SIZE = 68;  // working directory buffer

const char* fieldText(Window* window, int16_t index) {
    const char* text = window->widgets[index]->text;
    return text ? text : "";
}

} // namespace

Window* showRunDialog(const char* program) {
    Window* window =
        createWindow(-1, -1, 300, 100, "Run program", 0, 1, "ICONS/RUNPRMPT.ICO", runDialogHandler);
    if (window == nullptr) {
        return abandonWindow(nullptr);
    }
    const int16_t fh = shell.look.fontHeight;
    const int16_t rowHeight = static_cast<int16_t>(fh + 2);
    const int16_t buttonY = static_cast<int16_t>(3 * (fh + 8) + 5);
    // A program text longer than its field is cut to the field's buffer.
    char initial[PROGRAM_SIZE];
    snprintf(initial, sizeof initial, "%s", program ? program : "");
    bool made = newTextField(window, 110, 5, 180, rowHeight, initial, PROGRAM_SIZE) &&
                newTextField(window, 110, static_cast<int16_t>(fh + 13), 180, rowHeight, "",
                             ARGUMENTS_SIZE) &&
                newTextField(window, 110, static_cast<int16_t>(2 * fh + 21), 180, rowHeight, "",
                             DIRECTORY_SIZE) &&
                newButton(window, 10, buttonY, 50, rowHeight, "\x11Run", shell.look.textColor) &&
                newButton(window, 70, buttonY, 100, rowHeight,
                          "Run & \x11"
                          "close",
                          shell.look.textColor) &&
                newLabel(window, 5, 5, "\x11Program path", shell.look.textColor) &&
                newLabel(window, 5, static_cast<int16_t>(fh + 13),
                         "\x11"
                         "Arguments",
                         shell.look.textColor) &&
                newLabel(window, 5, static_cast<int16_t>(2 * fh + 21), "\x11Working directory",
                         shell.look.textColor);
    if (!made) {
        return abandonWindow(window);
    }
    drawWindow(window, true, WD_ALL);
    // Empty, the program is typed at once; one a shortcut gave is run with a click or a key.
    if (initial[0] == '\0') {
        editFieldOnOpen(window);
    }
    return window;
}

WindowEvent runDialogHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key) {
    // 0. Just opened without a program: its field is edited at once, so letters typed go into
    // it; the accelerators work once Esc or Tab has left it.
    const bool opened = takeEditOnOpen(window, key);
    if (opened) {
        event = hitEvent(FIELD_PROGRAM);
    }

    // 1. A key chooses the event and is used up, whatever it is.
    if (key && *key != -1) {
        switch (*key) {
        case 'p':
        case 'P':
            event = hitEvent(FIELD_PROGRAM);
            break;
        case 'a':
        case 'A':
            event = hitEvent(FIELD_ARGUMENTS);
            break;
        case 'w':
        case 'W':
            event = hitEvent(FIELD_DIRECTORY);
            break;
        case 'r':
        case 'R':
            event = hitEvent(BUTTON_RUN);
            break;
        case 'c':
        case 'C':
            event = hitEvent(BUTTON_RUN_CLOSE);
            break;
        case 0:
            dosReadKey();
            break; // the scan code of an extended key goes with it
        default:
            break;
        }
        *key = -1;
    }

    // 2.-4. The fields: Enter runs, Tab goes on to the next field, Esc ends the editing.
    if (event.kind == WindowEventKind::HIT && event.index >= FIELD_PROGRAM &&
        event.index <= FIELD_DIRECTORY) {
        for (int16_t field = event.index; field <= FIELD_DIRECTORY; ++field) {
            event = hitEvent(field);
            int16_t result = opened && field == FIELD_PROGRAM
                                 ? editTextFieldAtEnd(window, field, mouse)
                                 : editTextField(window, field, mouse);
            if (result == ED_ACCEPT) {
                event = hitEvent(BUTTON_RUN);
                break;
            }
            if (result != ED_NEXT || field == FIELD_DIRECTORY) {
                return event;
            }
        }
    }

    // 5.-6. Run, and for Run & close the dialog goes afterwards.
    if (isHit(event, BUTTON_RUN) || isHit(event, BUTTON_RUN_CLOSE)) {
        runProgram(fieldText(window, FIELD_DIRECTORY), fieldText(window, FIELD_PROGRAM),
                   fieldText(window, FIELD_ARGUMENTS), mouse, 1);
        if (isHit(event, BUTTON_RUN_CLOSE)) {
            destroyWindow(window);
            updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
            return eventOf(WindowEventKind::HANDLED);
        }
    }
    return event;
}
