// fontconv: turns a PSF1 console font or an X11 bitmap font into the shell's font file.
//
//   fontconv [--mono] OUTPUT.FON FONT.psf[.gz] [CODE=OTHER.psf[.gz]:CODE]...
//   fontconv OUTPUT.FON FONT.bdf [--height N] [--top ROW] [--condense KEEP] [--art FILE]...
//
// Each CODE=FILE:CODE (decimal or 0x hex) takes one glyph from another font of the same
// height, for code pages that differ in a few places.
//
// A BDF font gives the glyph of each code's Unicode character (code page 437) in a cell of
// N rows (8 or 16; the font's own height by default) with its top row at ROW (0). With
// --condense, five-column letters and signs are narrowed to four columns, except the
// characters of KEEP and the box-drawing and block characters. Each --art file's glyphs
// then replace the font's. The result is always proportional.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "dos/cp437.h"
#include "fontconv/art.h"
#include "fontconv/bdf.h"
#include "fontconv/condense.h"
#include "fontconv/fon.h"
#include "fontconv/psf.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "fontconv: %s\n", message.c_str());
    return 1;
}

bool parseCode(const std::string& text, int* code) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || value < 0 || value > 255) {
        return false;
    }
    *code = static_cast<int>(value);
    return true;
}

GlyphRows glyphOf(const PsfFont& font, int code) {
    const auto start = font.rows.begin() + static_cast<std::ptrdiff_t>(code) * font.height;
    return GlyphRows(start, start + font.height);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool writeFon(const std::string& path, const std::vector<uint8_t>& file) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

// Box drawing, blocks and shades join their neighbours: they keep their full width.
bool joinsNeighbours(uint32_t character) {
    return character >= 0x2500 && character <= 0x259F;
}

int convertBdf(const std::vector<std::string>& args) {
    BdfFont font;
    std::string error;
    if (!readBdfFile(args[1], &font, &error)) {
        return fail(error);
    }
    int height = font.ascent + font.descent;
    int top = 0;
    bool condense = false;
    std::string keep;
    std::vector<std::string> arts;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            return fail("option " + option + " wants a value");
        }
        const std::string& value = args[++i];
        if (option == "--height" || option == "--top") {
            int number = 0;
            if (!parseCode(value, &number)) {
                return fail("bad number '" + value + "' for " + option);
            }
            (option == "--height" ? height : top) = number;
        } else if (option == "--condense") {
            condense = true;
            keep = value;
        } else if (option == "--art") {
            arts.push_back(value);
        } else {
            return fail("unknown option " + option);
        }
    }
    if (height != 8 && height != 16) {
        return fail(args[1] + ": glyphs would be " + std::to_string(height) +
                    " rows high; the shell draws 8 or 16 (--height)");
    }
    std::vector<GlyphRows> glyphs(256, GlyphRows(static_cast<size_t>(height), 0));
    for (int code = FON_FIRST_CODE; code <= FON_LAST_CODE; ++code) {
        const uint32_t character = cp437ScreenToUnicode(static_cast<uint8_t>(code));
        GlyphRows& rows = glyphs[static_cast<size_t>(code)];
        if (!bdfCell(font, character, height, top, &rows)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
            return fail(args[1] + ": no glyph for code " + std::to_string(code) + " (" + name +
                        ")");
        }
        if (condense && keep.find(static_cast<char>(code)) == std::string::npos &&
            !joinsNeighbours(character)) {
            condenseGlyph(&rows);
        }
    }
    for (const std::string& art : arts) {
        std::map<int, GlyphRows> drawn;
        if (!readGlyphArtFile(art, height, &drawn, &error)) {
            return fail(error);
        }
        for (const auto& [code, rows] : drawn) {
            glyphs[static_cast<size_t>(code)] = rows;
        }
    }
    if (!writeFon(args[0], buildFon(glyphs, false))) {
        return fail("cannot write " + args[0]);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] != "--mono" && endsWith(args[1], ".bdf")) {
        return convertBdf(args);
    }
    bool monospace = false;
    if (!args.empty() && args[0] == "--mono") {
        monospace = true;
        args.erase(args.begin());
    }
    if (args.size() < 2) {
        return fail("usage: fontconv [--mono] OUTPUT.FON FONT.psf[.gz] [CODE=FILE:CODE]...");
    }
    PsfFont base;
    std::string error;
    if (!readPsf1File(args[1], &base, &error)) {
        return fail(error);
    }
    if (base.height != 8 && base.height != 16) {
        return fail(args[1] + ": glyphs are " + std::to_string(base.height) +
                    " rows high; the shell draws 8 or 16");
    }
    std::vector<GlyphRows> glyphs;
    for (int code = 0; code < 256; ++code) {
        glyphs.push_back(glyphOf(base, code));
    }
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& take = args[i];
        const size_t equals = take.find('=');
        const size_t colon = take.rfind(':');
        int code = 0;
        int from = 0;
        if (equals == std::string::npos || colon == std::string::npos || colon < equals ||
            !parseCode(take.substr(0, equals), &code) ||
            !parseCode(take.substr(colon + 1), &from)) {
            return fail("bad glyph replacement '" + take + "' (want CODE=FILE:CODE)");
        }
        PsfFont other;
        if (!readPsf1File(take.substr(equals + 1, colon - equals - 1), &other, &error)) {
            return fail(error);
        }
        if (other.height != base.height) {
            return fail(take + ": glyph height differs from the base font");
        }
        glyphs[static_cast<size_t>(code)] = glyphOf(other, from);
    }
    if (!writeFon(args[0], buildFon(glyphs, monospace))) {
        return fail("cannot write " + args[0]);
    }
    return 0;
}
