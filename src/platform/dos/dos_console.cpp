// Console output: characters go to the text screen at the cursor, as the BIOS teletype
// writes them.
#include <algorithm>

#include "dos/dos.h"
#include "vga/video.h"

namespace {

constexpr uint8_t CONSOLE_ATTRIBUTE = 0x07; // light grey on black
constexpr int TAB_WIDTH = 8;

void scrollUp() {
    for (int row = 1; row < TEXT_ROWS; row++) {
        for (int column = 0; column < TEXT_COLUMNS; column++) {
            textPutCell(row - 1, column, textCharAt(row, column), textAttributeAt(row, column));
        }
    }
    for (int column = 0; column < TEXT_COLUMNS; column++) {
        textPutCell(TEXT_ROWS - 1, column, ' ', CONSOLE_ATTRIBUTE);
    }
}

void lineFeed(int* row) {
    if (*row + 1 < TEXT_ROWS) {
        (*row)++;
    } else {
        scrollUp();
    }
}

} // namespace

void dosWriteChar(char character) {
    int row = 0;
    int column = 0;
    textGetCursor(&row, &column);
    // A cursor left off the screen (a program hides it below the last row) writes at the
    // nearest cell, so that nothing written is lost.
    row = std::clamp(row, 0, TEXT_ROWS - 1);
    column = std::clamp(column, 0, TEXT_COLUMNS - 1);
    switch (character) {
    case '\r':
        column = 0;
        break;
    case '\n':
        lineFeed(&row);
        break;
    case '\b':
        if (column > 0) {
            column--;
        }
        break;
    case '\a':
        break;
    case '\t':
        do {
            dosWriteChar(' ');
            textGetCursor(&row, &column);
        } while (column % TAB_WIDTH != 0);
        return;
    default:
        textPutCell(row, column, static_cast<uint8_t>(character), CONSOLE_ATTRIBUTE);
        if (++column >= TEXT_COLUMNS) {
            column = 0;
            lineFeed(&row);
        }
        break;
    }
    textSetCursor(row, column);
}

void dosWriteString(const char* text) {
    for (const char* p = text; p && *p; p++) {
        dosWriteChar(*p);
    }
}
