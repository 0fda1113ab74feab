// The 8 x 16 glyphs of the text screen, read from a PC screen font (PSF1, gzip-compressed as
// Debian's console-data ships them).
#pragma once

#include <cstdint>

constexpr int CONSOLE_GLYPH_BYTES = 16;                       // one byte per scan line
constexpr int CONSOLE_FONT_BYTES = 256 * CONSOLE_GLYPH_BYTES; // glyphs of codes 0..255
constexpr const char* CONSOLE_FONT_PATH = "/usr/share/consolefonts/default8x16.psf.gz";

// Reads the first 256 glyphs of an 8 x 16 PSF1 font (plain or gzip) in code page order.
// False when the file is missing, not PSF1, not 16 lines high or too short.
bool sdlLoadConsoleFont(const char* path, uint8_t glyphs[CONSOLE_FONT_BYTES]);
