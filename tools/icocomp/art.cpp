// Packing text art into one-bit images.
#include "icocomp/art.h"

#include <sstream>

// Turns text art into packed one-bit rows and enlarges a packed icon into an RGBA tile. compileArt
// first gathers the rows, dropping comment lines and trailing blank ones, then checks the size and
// each character while it sets bits. The bytes it makes for a 40 x 20 icon are what
// programIconPicture expects, five to a row, and the latter reads them without checking their
// number.
bool compileArt(const std::string& text, int width, int height, std::vector<uint8_t>* bytes,
                std::string* error) {
    std::vector<std::string> rows;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    int lastRowLine = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] == ';') {
            continue;
        }
        rows.push_back(line);
        if (!line.empty()) {
            lastRowLine = static_cast<int>(rows.size());
        }
    }
    // Cuts back to the last row that had text. With 20 rows of art and two blank lines after them,
    // rows holds 22 and lastRowLine is 20. A blank line between rows stays and fails the width
    // check below.
    rows.resize(static_cast<size_t>(lastRowLine));
    if (static_cast<int>(rows.size()) != height) {
        *error = std::to_string(rows.size()) + " rows, want " + std::to_string(height);
        return false;
    }
    bytes->assign(static_cast<size_t>(width / 8 * height), 0);
    for (int row = 0; row < height; ++row) {
        const std::string& r = rows[static_cast<size_t>(row)];
        if (static_cast<int>(r.size()) != width) {
            *error = "row " + std::to_string(row + 1) + " has " + std::to_string(r.size()) +
                     " columns, want " + std::to_string(width);
            return false;
        }
        for (int column = 0; column < width; ++column) {
            const char c = r[static_cast<size_t>(column)];
            if (c != '#' && c != '.') {
                *error = "row " + std::to_string(row + 1) + " column " +
                         std::to_string(column + 1) + ": '" + std::string(1, c) +
                         "' is neither '#' nor '.'";
                return false;
            }
            // In a 40-wide icon, row 2, column 10 goes to byte 2 * 5 + 1 = 11 with mask 0x80 >> 2
            // = 0x20.
            if (c == '#') {
                (*bytes)[static_cast<size_t>(row * (width / 8) + column / 8)] |=
                    static_cast<uint8_t>(0x80 >> (column % 8));
            }
        }
    }
    return true;
}

std::vector<uint8_t> programIconPicture(const std::vector<uint8_t>& icon) {
    constexpr int SIZE = PROGRAM_ICON_SIZE;
    constexpr int SCALE = 3;   // icon pixels are squares of 3 x 3 (120 x 60 in all)
    constexpr int RADIUS = 16; // rounded corners of the tile
    constexpr uint8_t TILE[3] = {0x00, 0xAA, 0xAA}; // the sample drive's desktop colour
    // Centres the 120 x 60 picture on the 128 x 128 tile: left is 4 and top is 34.
    const int left = (SIZE - 40 * SCALE) / 2;
    const int top = (SIZE - 20 * SCALE) / 2;
    std::vector<uint8_t> rgba(size_t(SIZE) * SIZE * 4, 0);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // 1. Outside a rounded corner: transparent.
            int cx = x < RADIUS ? RADIUS - x : (x >= SIZE - RADIUS ? x - (SIZE - RADIUS - 1) : 0);
            int cy = y < RADIUS ? RADIUS - y : (y >= SIZE - RADIUS ? y - (SIZE - RADIUS - 1) : 0);
            // Both distances are zero away from the corner bands, so straight edges pass. At (0,
            // 0) they are 16 and 16, and 512 > 256 leaves the pixel at its initial zero, which is
            // transparent. At (0, 16) they are 16 and 0, so the pixel is drawn.
            if (cx * cx + cy * cy > RADIUS * RADIUS) {
                continue;
            }
            // 2. The tile, and the icon's set pixels on it in black.
            uint8_t* pixel = &rgba[(size_t(y) * SIZE + size_t(x)) * 4];
            int column = (x - left) / SCALE;
            int row = (y - top) / SCALE;
            // The tests against left and top are needed because division rounds towards zero: x =
            // 2 gives (2 - 4) / 3 = 0, which would pass for column 0. All four bounds are tested
            // before the icon is indexed.
            bool set = x >= left && y >= top && column < 40 && row < 20 &&
                       (icon[size_t(row * 5 + column / 8)] & (0x80 >> (column % 8))) != 0;
            for (int c = 0; c < 3; ++c) {
                pixel[c] = set ? 0 : TILE[c];
            }
            pixel[3] = 0xFF;
        }
    }
    return rgba;
}
