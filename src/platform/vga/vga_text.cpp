// The BIOS text screen of mode 3: cells of character and attribute at B800:0000, the cursor
// and the 8 x 16 character generator used to draw them.
#include <cstring>

#include "vga/vga_adapter.h"
#include "vga/video.h"

namespace {

// Cells exist only while the adapter is in text mode; graphics memory is not touched.
bool insideScreen(int row, int column) {
    return vgaAdapter.mode == 3 && row >= 0 && row < TEXT_ROWS && column >= 0 &&
           column < TEXT_COLUMNS;
}

uint32_t cellOffset(int row, int column) {
    return uint32_t(row * TEXT_COLUMNS + column) * 2;
}

} // namespace

uint8_t textCharAt(int row, int column) {
    if (!insideScreen(row, column)) {
        return 0;
    }
    return vgaAdapter.linear[cellOffset(row, column)];
}

uint8_t textAttributeAt(int row, int column) {
    if (!insideScreen(row, column)) {
        return 0;
    }
    return vgaAdapter.linear[cellOffset(row, column) + 1];
}

void textPutCell(int row, int column, uint8_t character, uint8_t attribute) {
    if (!insideScreen(row, column)) {
        return;
    }
    uint32_t offset = cellOffset(row, column);
    vgaAdapter.linear[offset] = character;
    vgaAdapter.linear[offset + 1] = attribute;
    vgaAdapter.dirty = true;
}

void textSetCursor(int row, int column) {
    vgaAdapter.text.cursorRow = row;
    vgaAdapter.text.cursorColumn = column;
    vgaAdapter.dirty = true;
}

void textGetCursor(int* row, int* column) {
    *row = vgaAdapter.text.cursorRow;
    *column = vgaAdapter.text.cursorColumn;
}

void adapterSetTextFont(const uint8_t* glyphs8x16) {
    VgaText& text = vgaAdapter.text;
    text.hasFont = glyphs8x16 != nullptr;
    if (glyphs8x16 != nullptr) {
        std::memcpy(text.glyphs, glyphs8x16, TEXT_FONT_BYTES);
    } else {
        std::memset(text.glyphs, 0, TEXT_FONT_BYTES);
    }
    vgaAdapter.dirty = true;
}
