// The editor's screen: a status line, the text, a line of key help. Each row is sent only when
// it differs from what the terminal already shows.
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "dos/cp437.h"
#include "edit.h"

namespace {

const char* const KEY_HELP = " F2/Ctrl+S Save  Esc/F10/Ctrl+Q Quit  Arrows Home End PgUp PgDn Move";

termios savedTerminal{};        // the terminal's settings before the editor started
bool terminalSaved = false;     // savedTerminal holds them
std::string shown[SCREEN_ROWS]; // what each row of the terminal shows, as it was sent

void send(const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        ssize_t written = write(1, bytes.data() + at, bytes.size() - at);
        if (written <= 0) {
            return; // the terminal is gone; the editor learns it from the keys
        }
        at += static_cast<size_t>(written);
    }
}

// Code page 437 bytes, exactly SCREEN_COLUMNS of them, as terminal text.
std::string cells(std::string text) {
    text.resize(SCREEN_COLUMNS, ' ');
    std::string utf8;
    for (char c : text) {
        appendUtf8(&utf8, cp437ScreenToUnicode(static_cast<uint8_t>(c)));
    }
    return utf8;
}

// The visible part of a text line: tabs expanded, from leftColumn on.
std::string visibleText(const std::string& line) {
    std::string out;
    size_t column = 0;
    size_t end = editor.leftColumn + SCREEN_COLUMNS;
    for (size_t i = 0; i < line.size() && column < end; i++) {
        size_t width = line[i] == '\t' ? TAB_WIDTH - column % TAB_WIDTH : 1;
        for (size_t k = 0; k < width && column < end; k++, column++) {
            if (column >= editor.leftColumn) {
                out += line[i] == '\t' ? ' ' : line[i];
            }
        }
    }
    return out;
}

std::string fileTitle() {
    return editor.path.empty() ? std::string("Untitled") : editor.path;
}

// The status line: the file (or the message), "modified", the cursor's line:column.
std::string statusLine() {
    std::string position =
        std::to_string(editor.row + 1) + ":" +
        std::to_string(displayWidth(editor.lines[editor.row], editor.column) + 1);
    std::string left = editor.message.empty() ? fileTitle() + (editor.modified ? "  modified" : "")
                                              : editor.message;
    size_t room = SCREEN_COLUMNS - position.size() - 3;
    if (left.size() > room) {
        left = "..." + left.substr(left.size() - (room - 3)); // the end of a path says most
    }
    std::string line = " " + left;
    line.resize(SCREEN_COLUMNS - position.size() - 1, ' ');
    return line + position + " ";
}

// Adds a row to `frame` unless the terminal shows it already.
void putRow(std::string* frame, int row, const std::string& picture) {
    if (shown[row] == picture) {
        return;
    }
    shown[row] = picture;
    *frame += "\x1b[" + std::to_string(row + 1) + ";1H" + picture;
}

} // namespace

void screenStart() {
    if (tcgetattr(0, &savedTerminal) == 0) {
        terminalSaved = true;
        termios raw = savedTerminal;
        cfmakeraw(&raw); // Ctrl+S, Ctrl+Q and Ctrl+C are keys here, not flow control or signals
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(0, TCSANOW, &raw);
    }
    for (std::string& row : shown) {
        row.clear();
    }
    // The alternate screen keeps what was there for the end; no wrap at the last column.
    send("\x1b[?1049h\x1b[?7l\x1b[0m\x1b[2J");
}

void screenEnd() {
    send("\x1b[0m\x1b[2J\x1b[?7h\x1b[?1049l");
    if (terminalSaved) {
        tcsetattr(0, TCSANOW, &savedTerminal);
    }
}

void drawScreen() {
    // The cursor's line and column in sight.
    if (editor.row < editor.topRow) {
        editor.topRow = editor.row;
    } else if (editor.row >= editor.topRow + TEXT_LINES) {
        editor.topRow = editor.row - TEXT_LINES + 1;
    }
    size_t cursorColumn = displayWidth(editor.lines[editor.row], editor.column);
    if (cursorColumn < editor.leftColumn) {
        editor.leftColumn =
            cursorColumn > SCREEN_COLUMNS / 4 ? cursorColumn - SCREEN_COLUMNS / 4 : 0;
    } else if (cursorColumn >= editor.leftColumn + SCREEN_COLUMNS) {
        editor.leftColumn = cursorColumn - SCREEN_COLUMNS + SCREEN_COLUMNS / 4;
    }

    // One write; the status line last, so that whoever sees it changed sees the text done.
    std::string frame;
    for (int i = 0; i < TEXT_LINES; i++) {
        size_t line = editor.topRow + static_cast<size_t>(i);
        putRow(&frame, TEXT_TOP + i,
               cells(line < editor.lines.size() ? visibleText(editor.lines[line]) : ""));
    }
    putRow(&frame, SCREEN_ROWS - 1, "\x1b[7m" + cells(KEY_HELP) + "\x1b[0m");
    putRow(&frame, 0, "\x1b[7m" + cells(statusLine()) + "\x1b[0m");

    int row = TEXT_TOP + static_cast<int>(editor.row - editor.topRow);
    int column = static_cast<int>(cursorColumn - editor.leftColumn);
    if (editor.prompting) {
        row = 0;
        column = static_cast<int>(editor.message.size()) + 1;
        column = column < SCREEN_COLUMNS ? column : SCREEN_COLUMNS - 1;
    }
    send(frame + "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) +
         "H\x1b[?25h");
}

size_t displayWidth(const std::string& line, size_t bytes) {
    size_t column = 0;
    for (size_t i = 0; i < bytes && i < line.size(); i++) {
        column += line[i] == '\t' ? TAB_WIDTH - column % TAB_WIDTH : 1;
    }
    return column;
}

size_t byteAtColumn(const std::string& line, size_t wanted) {
    size_t column = 0;
    for (size_t i = 0; i < line.size(); i++) {
        size_t next = column + (line[i] == '\t' ? TAB_WIDTH - column % TAB_WIDTH : 1);
        if (next > wanted) {
            return i;
        }
        column = next;
    }
    return line.size();
}
