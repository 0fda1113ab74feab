// Editing a text field from the keyboard: caret, insertion, deletion and horizontal scroll.
#include "widgets/text_field_edit.h"

#include <cstring>

#include "dos/dos.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "widgets/widget.h"
#include "wm/keys.h"
#include "wm/window.h"

namespace {

struct FieldGeometry {
    int16_t x;     // screen column of the field's left edge
    int16_t y;     // screen row of the field's top edge
    int16_t right; // x + width: where text is cut
};

FieldGeometry geometry(const Window* window, const Widget* field) {
    const int16_t x = static_cast<int16_t>(window->x + field->x);
    return FieldGeometry{x, static_cast<int16_t>(window->y + shell.look.fontHeight + 2 + field->y),
                         static_cast<int16_t>(x + field->width)};
}

// A vertical line of fontHeight pixels from the field's top + 1.
void drawCaret(int16_t x, const FieldGeometry& at) {
    drawLine(x, static_cast<int16_t>(at.y + 1), x,
             static_cast<int16_t>(at.y + shell.look.fontHeight), shell.look.fieldTextColor,
             shell.screen.videoMemory);
}

uint16_t textLength(const Widget* field) {
    return static_cast<uint16_t>(strlen(field->text));
}

} // namespace

TextFieldEdit beginTextFieldEdit(Window* window, int16_t index, int16_t pointerX) {
    Widget* field = window->widgets[index];
    const FieldGeometry at = geometry(window, field);
    TextFieldEdit edit{};
    fillRect(at.x, at.y, field->width, field->height, shell.look.focusedFieldColor,
             shell.screen.videoMemory);
    // Drawing up to the pointer finds the caret's place: the run stops before the first
    // character that would start at or right of the pointer.
    const TextRunEnd left = drawTextRun(
        static_cast<int16_t>(at.x + 2), static_cast<int16_t>(at.y + 2), field->text,
        shell.look.fieldTextColor, shell.look.fontHeight, static_cast<int16_t>(pointerX + 8), 0);
    edit.cursor = static_cast<uint16_t>(left.next - field->text);
    drawCaret(static_cast<int16_t>(left.x - 1), at);
    drawTextRun(left.x, static_cast<int16_t>(at.y + 2), left.next, shell.look.fieldTextColor,
                shell.look.fontHeight, at.right, 0);
    edit.length = textLength(field);
    return edit;
}

int16_t textFieldKey(Window* window, int16_t index, TextFieldEdit* edit, uint8_t code,
                     uint8_t scanCode) {
    Widget* field = window->widgets[index];
    char* text = field->text;
    edit->length = textLength(field);
    if (code == 0) {
        switch (scanCode) {
        case SCAN_LEFT:
            if (edit->cursor > 0) {
                edit->cursor -= 1;
            }
            break;
        case SCAN_RIGHT:
            if (edit->cursor < edit->length) {
                edit->cursor += 1;
            }
            break;
        case SCAN_HOME:
            edit->cursor = 0;
            edit->start = 0;
            break;
        case SCAN_END:
            edit->cursor = edit->length;
            if (edit->length > 10) {
                edit->start = static_cast<uint16_t>(edit->length - 10);
            }
            break;
        case SCAN_DELETE:
            if (edit->cursor < edit->length) {
                memmove(text + edit->cursor, text + edit->cursor + 1, edit->length - edit->cursor);
            }
            break;
        default:
            break;
        }
    } else if (code == KEY_BACKSPACE) {
        if (edit->cursor > 0) {
            edit->cursor -= 1;
            memmove(text + edit->cursor, text + edit->cursor + 1, edit->length - edit->cursor);
        }
    } else if (code == KEY_TAB) {
        return ED_NEXT;
    } else if (code == KEY_ENTER) {
        return ED_ACCEPT;
    } else if (code == KEY_ESC) {
        return ED_CANCEL;
    } else if (edit->length + 1 < field->count) {
        // Insert, moving the rest and its terminator one place right; the buffer keeps room
        // for the terminator.
        memmove(text + edit->cursor + 1, text + edit->cursor, edit->length - edit->cursor + 1);
        text[edit->cursor] = static_cast<char>(code);
        edit->cursor += 1;
    }
    edit->length = textLength(field);
    return ED_CONTINUE;
}

void redrawTextFieldEdit(Window* window, int16_t index, TextFieldEdit* edit) {
    Widget* field = window->widgets[index];
    const FieldGeometry at = geometry(window, field);
    // The caret must stay visible: with the view scrolled past it, show it one character in.
    if (edit->start > 0 && edit->cursor <= edit->start) {
        edit->start = edit->cursor > 0 ? static_cast<uint16_t>(edit->cursor - 1) : 0;
    }
    fillRect(at.x, at.y, field->width, field->height, shell.look.focusedFieldColor,
             shell.screen.videoMemory);
    const TextRunEnd left =
        drawTextRun(static_cast<int16_t>(at.x + 2), static_cast<int16_t>(at.y + 2),
                    field->text + edit->start, shell.look.fieldTextColor, shell.look.fontHeight,
                    at.right, static_cast<int16_t>(edit->cursor - edit->start));
    // Scroll for the next repaint, keeping the caret about 30 pixels inside either edge.
    if (edit->cursor != 0 && left.x > at.right - 30) {
        edit->start += 1;
        if (left.x > at.right - 10) {
            edit->start += 4;
        }
    } else if (left.x < at.x + 30 && edit->start > 0) {
        edit->start -= 1;
        if (left.x < at.x + 10 && edit->start > 0) {
            edit->start = edit->start > 4 ? static_cast<uint16_t>(edit->start - 4) : 0;
        }
    }
    if (edit->cursor == 0) {
        drawCaret(static_cast<int16_t>(at.x + 1), at);
    } else {
        drawCaret(static_cast<int16_t>(left.x - 1), at);
        drawTextRun(left.x, static_cast<int16_t>(at.y + 2), left.next, shell.look.fieldTextColor,
                    shell.look.fontHeight, at.right, 0);
    }
    edit->length = textLength(field);
}

namespace {

int16_t runTextFieldEdit(Window* window, int16_t index, MouseState* state, bool atEnd) {
    if (index < 0 || index >= window->widgetCount) {
        return ED_CANCEL;
    }
    Widget* field = window->widgets[index];
    if (field == nullptr || (field->kind & 0x1F) != WK_TEXTFIELD || field->text == nullptr ||
        field->count == 0) {
        return ED_CANCEL;
    }
    field->text[field->count - 1] = 0; // whatever the owner stored, the buffer ends in a zero
    updatePointer(state, shell.screen.videoMemory, PTR_HIDE);
    // Without a mouse the caret goes to the end of the text that fits in the field.
    const int16_t fieldEnd = static_cast<int16_t>(window->x + field->x + field->width);
    const int16_t pointerX = state != nullptr && !atEnd ? state->x : fieldEnd;
    TextFieldEdit edit = beginTextFieldEdit(window, index, pointerX);
    if (atEnd) {
        textFieldKey(window, index, &edit, 0, SCAN_END);
        redrawTextFieldEdit(window, index, &edit);
    }
    int16_t result = ED_CONTINUE;
    while (result == ED_CONTINUE) {
        const uint8_t code = dosReadKey();
        const uint8_t scanCode = code == 0 ? dosReadKey() : 0;
        result = textFieldKey(window, index, &edit, code, scanCode);
        if (result == ED_CONTINUE) {
            redrawTextFieldEdit(window, index, &edit);
        }
    }
    drawWidget(window, index);
    updatePointer(state, shell.screen.videoMemory, PTR_SAVE);
    return result;
}

} // namespace

int16_t editTextField(Window* window, int16_t index, MouseState* state) {
    return runTextFieldEdit(window, index, state, false);
}

int16_t editTextFieldAtEnd(Window* window, int16_t index, MouseState* state) {
    return runTextFieldEdit(window, index, state, true);
}

void editFieldOnOpen(Window* window) {
    shell.windows.editOnOpenWindow = window;
}

void forgetEditOnOpen(Window* window) {
    if (window == shell.windows.editOnOpenWindow) {
        shell.windows.editOnOpenWindow = nullptr;
    }
}

bool takeEditOnOpen(Window* window, int16_t* key) {
    if (key == nullptr || window == nullptr || window != shell.windows.editOnOpenWindow) {
        return false;
    }
    shell.windows.editOnOpenWindow = nullptr;
    if (*key == 0) {
        dosReadKey(); // an extended key before the field was shown: dropped with its scan code
    } else if (*key != -1) {
        dosPushKey(static_cast<uint8_t>(*key));
    }
    *key = -1;
    return true;
}
