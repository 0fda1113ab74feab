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

// The program's icon for desktops and its window: a 40 x 20 icon (100 bytes, as compileArt
// packs it) drawn as the shell's desktop shows it, black on the desktop's cyan, each pixel
// 3 x 3 on a 128 x 128 tile with rounded corners; RGBA, rows top to bottom.
constexpr int PROGRAM_ICON_SIZE = 128;
std::vector<uint8_t> programIconPicture(const std::vector<uint8_t>& icon);
