#include "host/sdl_font.h"

#include <zlib.h>

bool sdlLoadConsoleFont(const char* path, uint8_t glyphs[CONSOLE_FONT_BYTES]) {
    // gzread reads plain files as they are, so both forms work.
    gzFile file = gzopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    // PSF1 header: magic 36h 04h, mode (bit 0: 512 glyphs, bit 1: Unicode table), lines per glyph.
    uint8_t header[4] = {};
    bool ok = gzread(file, header, sizeof header) == int(sizeof header) && header[0] == 0x36 &&
              header[1] == 0x04 && header[3] == CONSOLE_GLYPH_BYTES &&
              gzread(file, glyphs, CONSOLE_FONT_BYTES) == CONSOLE_FONT_BYTES;
    gzclose(file);
    return ok;
}
