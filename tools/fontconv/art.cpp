// Reading glyph art: a "glyph CODE" line, then the glyph's rows.
#include "fontconv/art.h"

#include <cstdlib>
#include <sstream>

#include "fontconv/text_file.h"

namespace {

// Writes through error without a null check, so callers must pass a real string. The constant
// false lets a caller report and leave in one return statement.
bool fail(std::string* error, int line, const std::string& why) {
    *error = "line " + std::to_string(line) + ": " + why;
    return false;
}

// Takes one quoted byte or a number: 'A', 65, 0x41 and 0101 all give 65, since base 0 lets the
// prefix choose the radix. The quoted form goes through unsigned char so that bytes above 127
// don't turn negative and fail the range check.
bool parseArtCode(const std::string& text, int* code) {
    if (text.size() == 3 && text.front() == '\'' && text.back() == '\'') {
        *code = static_cast<unsigned char>(text[1]);
    } else {
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 0);
        if (text.empty() || *end != '\0') {
            return false;
        }
        *code = static_cast<int>(value);
    }
    return *code >= FON_FIRST_CODE && *code <= FON_LAST_CODE;
}

} // namespace

// Adds to the map as it goes: a repeated code replaces the earlier glyph, and glyphs read before
// an error stay in it.
bool parseGlyphArt(const std::string& text, int height, std::map<int, GlyphRows>* glyphs,
                   std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Comments and blank lines are allowed only between glyphs. Inside one, '#' is a set pixel
        // and an empty row is an error.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string key;
        std::string codeText;
        int code = 0;
        if (!(words >> key >> codeText) || key != "glyph" || !parseArtCode(codeText, &code)) {
            return fail(error, number, "want 'glyph CODE' with a code from 33 to 254");
        }
        GlyphRows rows;
        size_t width = 0;
        for (int row = 0; row < height; ++row) {
            if (!std::getline(in, line)) {
                // The number here is that of the last line read, as the input has ended.
                return fail(error, number,
                            "glyph " + codeText + " has fewer than " + std::to_string(height) +
                                " rows");
            }
            ++number;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (row == 0) {
                width = line.size();
            }
            if (line.empty() || line.size() > 8 || line.size() != width ||
                line.find_first_not_of(".#") != std::string::npos) {
                return fail(error, number,
                            "a row is 1 to 8 of '.' and '#', as wide as the glyph's first");
            }
            uint8_t bits = 0;
            for (size_t column = 0; column < line.size(); ++column) {
                if (line[column] == '#') {
                    // The leftmost column is the top bit, whatever the width: "#.#" gives 0x80 |
                    // 0x20 = 0xA0.
                    bits = static_cast<uint8_t>(bits | (0x80 >> column));
                }
            }
            rows.push_back(bits);
        }
        (*glyphs)[code] = rows;
    }
    return true;
}

bool readGlyphArtFile(const std::string& path, int height, std::map<int, GlyphRows>* glyphs,
                      std::string* error) {
    std::string text;
    if (!readWholeFile(path, &text)) {
        *error = "cannot read " + path;
        return false;
    }
    // The parser's message has only the line number, so the path is put in front.
    if (!parseGlyphArt(text, height, glyphs, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}
