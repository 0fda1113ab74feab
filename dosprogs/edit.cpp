// EDIT.COM: a full-screen text editor for DOS text files. "EDIT [file]"; a file that is not
// there yet is a new one. F2 or Ctrl+S saves; Esc, F10 or Ctrl+Q quits, asking first when the
// text has changed.
#include "edit.h"
#include "dos/dos.h"
#include "dosprog.h"

// Holds the whole state of the running editor, which the functions below change in place and
// drawScreen shows. runProgram resets it, loads the named file, then repeats draw, read a key and
// handle it until the quit flag is set or the input ends. Edits keep two rules: there is at least
// one line, and the cursor's row and column lie inside the text. Zero initialisation alone leaves
// no line at all, so editorReset must run before anything reads the cursor's line.
Editor editor{};

namespace {

// Ctrl with a letter gives the letter's place in the alphabet, and decodeKey passes these two
// codes through unchanged.
constexpr int CTRL_Q = 17;
constexpr int CTRL_S = 19;

// Device errors (a write-protected disk) fail the call quietly: the status line tells.
void failQuietly(CpuRegisters* registers) {
    // AL = 3 is the critical error handler's answer "fail the call"; AH is kept. The DOS call then
    // returns an error, which becomes a message.
    registers->ax = static_cast<uint16_t>((registers->ax & 0xFF00) | 3);
}

constexpr size_t MESSAGE_ROOM = 60; // status line columns for a message, the position aside
constexpr size_t NAME_ROOM = 50;    // characters of a name typed for "Save as"

// A message about the file, its path shortened in the middle ("C:\...\FILE.TXT") to fit.
std::string aboutFile(const std::string& before, const std::string& after) {
    std::string path = editor.path;
    // The comparison keeps the unsigned subtraction from wrapping. "Saved " leaves 60 - 6 = 54
    // columns for the path.
    size_t room = MESSAGE_ROOM > before.size() + after.size()
                      ? MESSAGE_ROOM - before.size() - after.size()
                      : 0;
    if (path.size() > room) {
        size_t last = path.find_last_of('\\');
        std::string name = last == std::string::npos ? path : path.substr(last + 1);
        path = path.substr(0, 3) + "...\\" + name;
    }
    return before + path + after;
}

std::string& currentLine() {
    return editor.lines[editor.row];
}

// After a move left or right: Up and Down keep to this column.
void keepColumn() {
    // Measured in screen columns, not bytes: after a leading tab the cursor is at byte 1 but
    // column 8.
    editor.wantedColumn = displayWidth(currentLine(), editor.column);
}

void moveToRow(size_t row) {
    // A row past the end becomes the last line, so callers moving down need no check of their own.
    editor.row = row < editor.lines.size() ? row : editor.lines.size() - 1;
    // wantedColumn is left alone here: from column 20 through a 5-character line, the next long
    // line puts the cursor back at 20.
    editor.column = byteAtColumn(currentLine(), editor.wantedColumn);
}

// Call this after the cursor has its final place, since the wanted column is taken from it.
void changed() {
    editor.modified = true;
    keepColumn();
}

void insertText(const std::string& text) {
    currentLine().insert(editor.column, text);
    editor.column += text.size();
    changed();
}

void splitLine() {
    // The tail is copied before it is cut off: "HELLO" split at column 2 leaves "HE" and starts a
    // new line "LLO".
    std::string rest = currentLine().substr(editor.column);
    currentLine().erase(editor.column);
    editor.lines.insert(editor.lines.begin() + static_cast<long>(editor.row) + 1, rest);
    editor.row++;
    editor.column = 0;
    changed();
}

// The line after the cursor's joins it.
void joinNext() {
    // On the last line there is nothing to join, and the text is not marked as modified.
    if (editor.row + 1 >= editor.lines.size()) {
        return;
    }
    currentLine() += editor.lines[editor.row + 1];
    editor.lines.erase(editor.lines.begin() + static_cast<long>(editor.row) + 1);
    changed();
}

void backspace() {
    if (editor.column > 0) {
        currentLine().erase(--editor.column, 1);
        changed();
    } else if (editor.row > 0) {
        editor.row--;
        // The column is set before the join, while the line still has its old length: "AB" and
        // "CD" become "ABCD" with the cursor at 2.
        editor.column = currentLine().size();
        joinNext();
    }
}

void deleteForward() {
    if (editor.column < currentLine().size()) {
        currentLine().erase(editor.column, 1);
        changed();
    } else {
        joinNext();
    }
}

// Reads a line of text typed on the status line after `question`; false for Esc.
bool askText(const std::string& question, std::string* answer) {
    answer->clear();
    for (;;) {
        editor.message = question + *answer;
        editor.prompting = true;
        drawScreen();
        int key = readEditKey();
        if (key == KEY_ENTER) {
            break;
        }
        if (key == KEY_ESCAPE || key == KEY_END_OF_INPUT) {
            answer->clear();
            break;
        }
        // With an empty answer KEY_BACKSPACE falls to the next test, where its code above 255 is
        // ignored.
        if (key == KEY_BACKSPACE && !answer->empty()) {
            answer->pop_back();
        } else if (key >= 32 && key <= 255 && key != 127 && answer->size() < NAME_ROOM) {
            *answer += static_cast<char>(key);
        }
    }
    editor.prompting = false;
    editor.message.clear();
    // Enter on an empty answer counts as a cancel, just like Esc.
    return !answer->empty();
}

bool save() {
    if (editor.path.empty()) {
        std::string name;
        if (!askText("Save as: ", &name)) {
            return false;
        }
        editor.path = fullPath(name);
    }
    uint16_t error = saveText(editor.path, editor.lines, editor.finalBreak);
    // On failure the modified flag stays set, so quitting still asks about the changes.
    if (error != DOS_OK) {
        editor.message = aboutFile("Cannot save ", ": " + dosErrorText(error));
        return false;
    }
    editor.modified = false;
    editor.message = aboutFile("Saved ", "");
    return true;
}

// Quits, asking first about changes: Y saves (and stays when that fails), N drops them, Esc
// goes back to the text.
void quit() {
    if (!editor.modified) {
        editor.quit = true;
        return;
    }
    editor.message = "Save changes? (Y/N/Esc)";
    editor.prompting = true;
    for (;;) {
        drawScreen();
        int key = readEditKey();
        if (key == 'y' || key == 'Y') {
            // The question is taken down before saving, because save may ask for a name itself and
            // leaves its own message to be shown.
            editor.prompting = false;
            editor.message.clear();
            // A failed save or a cancelled name gives false, which keeps the editor open.
            editor.quit = save();
            return;
        }
        // The end of the input must leave the loop too, as no answer can follow; the changes are
        // dropped.
        if (key == 'n' || key == 'N' || key == KEY_END_OF_INPUT) {
            editor.quit = true;
            return;
        }
        if (key == KEY_ESCAPE) {
            editor.prompting = false;
            editor.message.clear();
            return;
        }
    }
}

void handleKey(int key) {
    switch (key) {
    case KEY_UP:
        if (editor.row > 0) {
            moveToRow(editor.row - 1);
        }
        break;
    case KEY_DOWN:
        moveToRow(editor.row + 1);
        break;
    case KEY_LEFT:
        if (editor.column > 0) {
            editor.column--;
        } else if (editor.row > 0) {
            editor.row--;
            editor.column = currentLine().size();
        }
        keepColumn();
        break;
    case KEY_RIGHT:
        if (editor.column < currentLine().size()) {
            editor.column++;
        } else if (editor.row + 1 < editor.lines.size()) {
            editor.row++;
            editor.column = 0;
        }
        keepColumn();
        break;
    case KEY_HOME:
        editor.column = 0;
        keepColumn();
        break;
    case KEY_END:
        editor.column = currentLine().size();
        keepColumn();
        break;
    case KEY_PAGE_UP:
        // The view moves with the cursor by 23 lines, stopping at the top: topRow 30 becomes 7,
        // and 10 becomes 0.
        editor.topRow = editor.topRow > TEXT_LINES ? editor.topRow - TEXT_LINES : 0;
        moveToRow(editor.row > TEXT_LINES ? editor.row - TEXT_LINES : 0);
        break;
    case KEY_PAGE_DOWN:
        // The view moves only if a line exists there: with 30 lines it goes from 0 to 23 and then
        // stays, while the cursor stops on the last line.
        if (editor.topRow + TEXT_LINES < editor.lines.size()) {
            editor.topRow += TEXT_LINES;
        }
        moveToRow(editor.row + TEXT_LINES);
        break;
    case KEY_BACKSPACE:
        backspace();
        break;
    case KEY_DELETE:
        deleteForward();
        break;
    case KEY_ENTER:
        splitLine();
        break;
    case KEY_TAB:
        // Spaces are inserted up to the next stop, not a tab byte: at column 10 that is 8 - 2 = 6,
        // at column 16 a full 8.
        insertText(
            std::string(TAB_WIDTH - displayWidth(currentLine(), editor.column) % TAB_WIDTH, ' '));
        break;
    case CTRL_S:
    case keyF(2):
        save();
        break;
    case CTRL_Q:
    case KEY_ESCAPE:
    case keyF(10):
        quit();
        break;
    default:
        // Leaves out control codes, 127 and the special keys above 255; 128 to 255 are code page
        // 437 characters.
        if (key >= 32 && key <= 255 && key != 127) {
            insertText(std::string(1, static_cast<char>(key)));
        }
        break;
    }
}

} // namespace

void editorReset() {
    editor = Editor{};
    editor.lines.assign(1, std::string());
    editor.finalBreak = true;
}

namespace {

int runProgram(const std::vector<std::string>& arguments) {
    // Set before the file is touched, so that a device error while loading is already answered by
    // failQuietly.
    dosSetVector(INT_CRITICAL, failQuietly);
    if (arguments.size() > 1) {
        outLine("EDIT [file]");
        return 1;
    }
    editorReset();
    if (!arguments.empty()) {
        editor.path = fullPath(arguments[0]);
        uint16_t error = loadText(editor.path, &editor.lines, &editor.finalBreak);
        if (error == EDIT_NOT_FOUND) {
            editor.message = aboutFile("New file ", "");
        } else if (error != DOS_OK) {
            editor.message = aboutFile("Cannot open ", ": " + dosErrorText(error));
        } else {
            uint8_t attributes = 0;
            // Only a notice: the text can still be edited.
            if (dosGetAttributes(editor.path.c_str(), &attributes) == DOS_OK &&
                (attributes & ATTR_READ_ONLY)) {
                editor.message = aboutFile("Read-only file ", "");
            }
        }
    }
    screenStart();
    while (!editor.quit) {
        drawScreen();
        int key = readEditKey();
        if (key == KEY_END_OF_INPUT) {
            break;
        }
        // Cleared before the key is handled, so a message set by the handler lasts until the next
        // key.
        editor.message.clear();
        handleKey(key);
    }
    screenEnd();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(argc, argv, {"EDIT", {"Edits a text file.", "", "EDIT [file]"}}, runProgram);
}
