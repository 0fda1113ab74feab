// Where each glyph record of a loaded font lies, so a lookup needs no walk and never reads
// past the loaded bytes. Internal to the graphics subsystem.
#pragma once

#include <cstdint>

// Remembers a block loaded by loadFont (replacing any entry for the same address).
void fontIndexAdd(const uint8_t* font, uint32_t size);
// The record (width class, then bitmap) of `code` for glyphs of `height` rows, or null when
// the font is unknown, the code has no record, or the record would run past the data.
const uint8_t* fontIndexFind(const uint8_t* font, uint8_t code, uint8_t height);
void fontIndexReset();
