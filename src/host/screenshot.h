// PNG screenshots of the emulated screen, and the PNG reading the tests compare with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The adapter's current frame as a PNG file.
bool writeScreenshot(const std::string& path, std::string* error);
// RGBA pixels (4 bytes each, rows top to bottom) as a PNG file.
bool writePng(const std::string& path, const uint8_t* rgba, int width, int height,
              std::string* error);
// A PNG file as RGBA pixels.
bool readPng(const std::string& path, std::vector<uint8_t>* rgba, int* width, int* height,
             std::string* error);
