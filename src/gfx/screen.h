// Video modes and single-pixel access in every supported layout.
#pragma once

#include <cstdint>

#include "pc/farptr.h"

// Sets the BIOS mode (which clears the screen) and shell.screen for it.
void setVideoMode(uint8_t mode);
// Writes one pixel; dropped outside the screen. `target` is videoMemory in every caller.
void putPixel(int16_t x, int16_t y, uint8_t colour, FarPtr target);
// Reads one pixel back as a value putPixel accepts; not clipped.
uint8_t getPixel(int16_t x, int16_t y, FarPtr target);
