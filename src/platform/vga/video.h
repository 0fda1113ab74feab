// The video adapter (CGA/EGA/VGA): BIOS mode set, I/O ports and video memory at A000 and B800.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/farptr.h"

// --- what the shell uses -------------------------------------------------------------------
void biosSetVideoMode(uint8_t mode); // INT 10h AH=00h: set the mode and clear the screen
void portOut(uint16_t port,
             uint8_t value);     // OUT: graphics controller at 3CEh (index) / 3CFh (data)
uint8_t portIn(uint16_t port);   // IN
uint8_t memRead(FarPtr address); // read one byte of video memory (loads the latches)
void memWrite(FarPtr address, uint8_t value); // write one byte of video memory
// REP STOSB: `count` writes of `value` from `address` on, each exactly as memWrite would do it.
void memFill(FarPtr address, uint8_t value, uint16_t count);

// --- what the front ends and tests use -----------------------------------------------------
void adapterReset();   // power-on state: mode 3, cleared memory, default registers; the text font
                       // stays
uint8_t adapterMode(); // the BIOS mode last set
int adapterWidth();    // width of the current frame in pixels (text mode: 640)
int adapterHeight();   // height of the current frame in pixels (text mode: 400)
bool adapterIsTextMode(); // mode 3: the frame is the 80 x 25 text screen
bool adapterTakeDirty();  // whether memory or mode changed since the last call; clears it
// The current picture as RGBA bytes (R, G, B, 255), adapterWidth() x adapterHeight() pixels.
// Text mode is drawn with the 8 x 16 glyphs set by adapterSetTextFont (blank cells without one).
void adapterRenderRgba(uint8_t* rgba);
void adapterSetTextFont(const uint8_t* glyphs8x16);   // 256 glyphs of 16 bytes, copied
uint8_t adapterPlaneByte(int plane, uint32_t offset); // planar memory inspection for tests
uint8_t adapterLinearByte(uint32_t offset); // A000/B800 memory as the CPU sees it in 1-plane modes
uint32_t adapterPortWriteCount();           // OUT instructions since adapterReset
struct PortWrite {
    uint16_t port; // I/O port
    uint8_t value; // byte written
};
// The last `max` port writes, oldest first; returns how many were copied.
size_t adapterRecentPortWrites(PortWrite* out, size_t max);
void adapterClearPortLog();

// Text mode: 80 x 25 cells of character and attribute at B800:0000.
constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;
uint8_t textCharAt(int row, int column);
uint8_t textAttributeAt(int row, int column);
void textPutCell(int row, int column, uint8_t character, uint8_t attribute);
void textSetCursor(int row, int column);
void textGetCursor(int* row, int* column);
