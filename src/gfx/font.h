// Bitmap fonts and text: the glyph record format, loading, one glyph, strings and runs.
#pragma once

#include <cstdint>

#include "state/shell_state.h"

constexpr uint8_t FIRST_GLYPH = 33;        // code of the first glyph record
constexpr uint8_t ACCELERATOR_MARK = 0x11; // in a label: the next letter is drawn underlined

// Where drawTextRun stopped.
struct TextRunEnd {
    int16_t x;        // x after the last character drawn, in pixels
    const char* next; // the first character not drawn
};

// Reads the whole file into a new block and stores it through `destination`. An unopenable
// file leaves the destination unchanged; a failed allocation shows the out-of-memory box and
// leaves it null.
void loadFont(const char* fileName, uint8_t** destination);
// Draws one glyph with its top-left at (x, y) on videoMemory; gives its advance in pixels.
// Codes without a record (and fonts not loaded by loadFont) draw nothing and give 0.
uint8_t drawGlyph(uint8_t code, int16_t x, int16_t y, uint8_t colour, uint8_t height,
                  const uint8_t* font);
// Draws a string from normalFont (monoFont for its characters when `mono` is non-zero) with
// spaces, tabs and accelerator marks; stops once x + 8 reaches `limitX`.
void drawText(int16_t x, int16_t y, const char* text, uint8_t colour, uint8_t height,
              int16_t limitX, int16_t mono);
// Draws at most `maxCount` characters (0 = no maximum) from normalFont up to `limitX`.
TextRunEnd drawTextRun(int16_t x, int16_t y, const char* text, uint8_t colour, uint8_t height,
                       int16_t limitX, int16_t maxCount);
