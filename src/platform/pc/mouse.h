// The DOS mouse driver (INT 33h).
#pragma once

#include <cstdint>

uint16_t mouseReset();                              // function 0: number of buttons, 0 = no driver
uint16_t mouseButtonStatus();                       // function 3: bit 0 left, bit 1 right
void mouseMotionCounters(int16_t* dx, int16_t* dy); // function 0Bh: mickeys since the last call

// --- what the front ends use ---------------------------------------------------------------
void mouseDriverReset();               // installed, no buttons, no motion, at (160, 100)
void mouseDriverInstall(bool present); // whether a driver answers reset
bool mouseDriverPresent();
void mouseSetLimits(int width,
                    int height);         // the current mode's screen, for the driver's own position
void mouseHostMove(int dx, int dy);      // add motion in mickeys
void mouseHostMoveTo(int x, int y);      // motion that brings the driver's position to (x, y)
void mouseHostButtons(uint16_t buttons); // bit 0 left, bit 1 right
void mouseDriverPosition(int* x, int* y); // the driver's own position, starts at (160, 100)
// Counters the script runner watches to know the shell has asked for the last change.
uint32_t mouseMotionReads();
uint32_t mouseButtonReads();
