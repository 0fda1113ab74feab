// The file manager: a window listing one directory of one drive, with the fields, list, scroll
// bar and buttons that browse it and start the operations on its entries.
#pragma once

#include <cstdint>

struct Window;
struct MouseState;

constexpr int16_t DIRECTORY_TEXT_SIZE = 67; // bytes of the directory field, terminator included
constexpr int16_t MASK_TEXT_SIZE = 13;      // bytes of the mask field, terminator included
constexpr int16_t ENTRY_SIZE = 14;          // bytes of one listed entry ("\" ends a directory)

extern uint8_t refreshRequested; // 1: a dialog finished; the window that opened it re-reads

Window* createFileManager(); // the new, drawn window, or null after the out-of-memory box
int16_t fileManagerHandler(Window* window, int16_t event, MouseState* mouse, int16_t* key);

// The directory text (a DIRECTORY_TEXT_SIZE buffer) after choosing a listed directory entry:
// ".." goes up, "." stays, a name ending in "\" is appended. A text that would not fit is kept.
void enterDirectory(char* directory, const char* entry);

void fileManagerReset(); // refreshRequested back to 0 (tests)
