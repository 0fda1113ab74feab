// fontconv: turns a PSF1 console font into the shell's font file.
//
//   fontconv [--mono] OUTPUT.FON FONT.psf[.gz] [CODE=OTHER.psf[.gz]:CODE]...
//
// Each CODE=FILE:CODE (decimal or 0x hex) takes one glyph from another font of the same
// height, for code pages that differ in a few places.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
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
    const std::vector<uint8_t> file = buildFon(glyphs, monospace);
    FILE* out = std::fopen(args[0].c_str(), "wb");
    if (out == nullptr) {
        return fail("cannot create " + args[0]);
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0 || !written) {
        return fail("cannot write " + args[0]);
    }
    return 0;
}
