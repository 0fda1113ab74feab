// The screen as the graphics layer last set it up, and the fonts it loaded. Owner: gfx.
#pragma once

#include <cstdint>

#include "pc/farptr.h"

constexpr uint16_t GLYPH_RECORDS = 222; // records for codes 33 to 254
constexpr int FONT_SLOTS = 8; // fonts the glyph index remembers at once (two are ever live)

// The outline shown while a window is moved or resized.
struct DragOutline {
    uint8_t* buffer; // pixel values under the outline, 2w + 2h + 9 bytes; null when none shown
    int16_t x;       // left of the rectangle the outline surrounds, in pixels
    int16_t y;       // top of that rectangle, in pixels
    int16_t w;       // width of that rectangle, in pixels
    int16_t h;       // height of that rectangle, in pixels
};

// One loaded font's glyph record offsets: records have variable length, so finding one means
// walking the file; the walk is done once per font and glyph height.
struct FontEntry {
    const uint8_t* font;             // start of the loaded block, null when the slot is free
    uint32_t size;                   // bytes loaded
    uint8_t height;                  // glyph height the offsets were walked for, 0 = not yet
    uint32_t lastUse;                // fontUseClock at the last add or lookup, for replacing
    uint32_t offsets[GLYPH_RECORDS]; // offset of each code's record, or a missing mark
};

struct Screen {
    uint8_t videoMode = 3;                  // BIOS mode number last set by setVideoMode
    uint16_t screenWidth = 640;             // width of the screen in pixels
    uint16_t screenHeight = 200;            // height of the screen in pixels
    FarPtr videoMemory = farPtr(0xA000, 0); // start of the frame buffer of the current mode
    // Graphics controller state as last programmed by putPixel/getPixel: 0 write state (write
    // mode 2, Bit Mask selected), 1 read state (Read Map Select selected); 0xFFFF until the
    // first write.
    uint16_t planarState = 0xFFFF;
    uint8_t* normalFont = nullptr; // the proportional font file as loaded, null until loaded
    uint8_t* monoFont = nullptr;   // the monospace font file as loaded, null until first needed
    DragOutline dragOutline = {nullptr, 0, 0, 0, 0}; // the one outline of dragFrame
    FontEntry fontEntries[FONT_SLOTS] = {};          // the glyph index of the loaded fonts
    uint32_t fontUseClock = 0;                       // stamps for lastUse
};
