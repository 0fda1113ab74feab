// Packing text art into one-bit images.
#include "icocomp/art.h"

#include <sstream>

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
            if (c == '#') {
                (*bytes)[static_cast<size_t>(row * (width / 8) + column / 8)] |=
                    static_cast<uint8_t>(0x80 >> (column % 8));
            }
        }
    }
    return true;
}
