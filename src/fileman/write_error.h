// A write that failed, told the user with the name of what was written and the reason in the
// words of DOS.
#pragma once

#include <cstdint>

struct MouseState;

// "Disk full", "Write protection error", "Access denied", ... for a DOS error code.
const char* dosErrorText(uint16_t error);
// An error box: "<reason> when <doing> <name>!" ("Disk full when writing BIG.DAT!").
void showFileError(const char* doing, const char* name, uint16_t error, MouseState* mouse);
void showWriteError(const char* name, uint16_t error, MouseState* mouse); // doing "writing"
