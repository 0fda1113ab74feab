// One-bit text art: rows of '#' (set) and '.' (clear), packed 8 pixels a byte, bit 7 leftmost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Packs art of exactly `width` x `height` pixels (width a multiple of 8). Lines may end in CR;
// blank lines at the end are ignored; lines starting with ';' are comments. False with a
// reason (naming the line) for anything else.
bool compileArt(const std::string& text, int width, int height, std::vector<uint8_t>* bytes,
                std::string* error);
