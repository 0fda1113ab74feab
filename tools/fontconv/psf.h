// A small reader of PC Screen Font version 1 files (plain or gzip-compressed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The glyphs of a PSF1 font: 8 pixels wide, one byte per row, bit 7 leftmost.
struct PsfFont {
    int height = 0;            // rows per glyph
    int glyphCount = 0;        // 256 or 512
    std::vector<uint8_t> rows; // glyphCount * height bytes, glyph after glyph
};

// Parses PSF1 bytes: magic 36 04, mode (bit 0: 512 glyphs), height, then the glyphs; a
// Unicode table after them is ignored. False with a reason for anything malformed.
bool parsePsf1(const std::vector<uint8_t>& bytes, PsfFont* font, std::string* error);
// Reads a file through zlib (which passes uncompressed files through) and parses it.
bool readPsf1File(const std::string& path, PsfFont* font, std::string* error);
