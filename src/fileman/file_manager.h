// The file manager: a window listing one directory of one drive, with the fields, list, scroll
// bar and buttons that browse it and start the operations on its entries.
#pragma once

#include <cstdint>

struct Window;
struct MouseState;

extern uint8_t refreshRequested; // 1: a dialog finished; the window that opened it re-reads

Window* createFileManager(); // the new, drawn window, or null after the out-of-memory box
int16_t fileManagerHandler(Window* window, int16_t event, MouseState* mouse, int16_t* key);

void fileManagerReset(); // refreshRequested back to 0 (tests)
