// Opening and viewing file manager entries: directories are entered, programs and batch files
// run, other files shown in the text viewer or handed to the program associated with their
// extension in "fileassc.dat", or offered to the "Open file with program" dialog.
#pragma once

#include <cstdint>

#include "state/shell_state.h"

struct Window;
struct WindowEvent;
struct MouseState;

// openItem modes.
constexpr uint8_t OPEN_MODE_OPEN = 0; // Open: associations, batch files run
constexpr uint8_t OPEN_MODE_VIEW = 1; // View: text viewer, batch files shown

// openItem results: what the caller still has to do.
constexpr int16_t OPEN_ENTERED = 0;     // a directory; the directory text now names it
constexpr int16_t OPEN_RUN_PROGRAM = 1; // run the full path as a program
constexpr int16_t OPEN_RUN_BATCH = 2;   // run the full path through the command interpreter
constexpr int16_t OPEN_DONE = 3;        // everything has been done here

constexpr uint16_t OPEN_WITH_PROGRAM_SIZE = 81; // bytes of the dialog's program field
constexpr uint16_t OPEN_FULL_PATH_SIZE = 81;    // bytes of a full path: 80 and a NUL

// Opens (mode 0) or views (mode 1) the entry listed in directory; directory may be changed.
int16_t openItem(char* directory, const char* entry, uint8_t mode, MouseState* mouse);
// The program associated with the extension (case-sensitive, "" for none) in "fileassc.dat"
// of the current directory, pointing into associationLine; null when there is none.
char* lookupAssociation(const char* extension);
// The "Open file with program" dialog for the file, drawn; null when memory ran out.
Window* showOpenWithDialog(const char* fullPath);
WindowEvent openWithHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key);
