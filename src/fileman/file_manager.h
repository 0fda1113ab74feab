// The file manager: a window listing one directory of one drive, with the fields, list, scroll
// bar and buttons that browse it and start the operations on its entries.
#pragma once

#include <cstdint>

#include "state/shell_state.h"

struct Window;
struct WindowEvent;
struct MouseState;

constexpr int16_t DIRECTORY_TEXT_SIZE = 67; // bytes of the directory field, terminator included
constexpr int16_t MASK_TEXT_SIZE = 13;      // bytes of the mask field, terminator included
constexpr int16_t ENTRY_SIZE =
    LISTED_ENTRY_SIZE;                 // bytes of one listed entry ("\" ends a directory)
constexpr int16_t FULL_PATH_SIZE = 81; // bytes of directory text + entry, terminator included

// Widgets of the window by index; the indexes of the clickable ones' hit rectangles are the
// events the handler gets for them (FM_EV_*).
constexpr int16_t FM_DIRECTORY_FIELD = 0; // the directory text
constexpr int16_t FM_MASK_FIELD = 1;      // the file-name mask
constexpr int16_t FM_LIST = 4;            // the visible slice of the directory
constexpr int16_t FM_SCROLL_BAR = 5;      // entries before the first slot
constexpr int16_t FM_FIRST_BUTTON = 6;    // "Open"; the buttons follow in event order

// The hit rectangles of the handler's events; keys stand for them too.
constexpr int16_t FM_EV_DIRECTORY = 0;   // edit the directory field
constexpr int16_t FM_EV_MASK = 1;        // edit the mask field
constexpr int16_t FM_EV_LIST = 2;        // the list was clicked
constexpr int16_t FM_EV_SCROLL = 3;      // the slice moved: read it again
constexpr int16_t FM_EV_OPEN = 4;        // "Open"
constexpr int16_t FM_EV_VIEW = 5;        // "View"
constexpr int16_t FM_EV_COPY = 6;        // "Copy"
constexpr int16_t FM_EV_CUT = 7;         // "Cut"
constexpr int16_t FM_EV_PASTE = 8;       // "Paste"
constexpr int16_t FM_EV_DELETE = 9;      // "Delete"
constexpr int16_t FM_EV_FILE_INFO = 10;  // "File info"
constexpr int16_t FM_EV_CREATE_DIR = 11; // "Create directory"
constexpr int16_t FM_EV_RENAME = 12;     // "Rename"
constexpr int16_t FM_EV_DRIVE_INFO = 13; // "Drive info"
// The handler's own commands (WindowEventKind::COMMAND).
constexpr int16_t FM_CMD_PROMPT = 0; // Alt+T: the command prompt in the listed directory

// What a file manager window keeps in its appData.
struct FileManagerData {
    uint8_t refreshPending; // 1: a dialog opened from here; re-read when refreshRequested
    uint8_t tellCut;        // 1: the next reading says so when the list cannot reach every entry
};

// --- the window ----------------------------------------------------------------------------
Window* createFileManager(); // the new, drawn window, or null after the out-of-memory box
WindowEvent fileManagerHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key);
// The event a key stands for; an extended key's scan code is read here. Unknown keys leave
// the event as it was.
WindowEvent fileManagerKey(int16_t key, Window* window, WindowEvent event);
// Lays the widgets out for the window's size; 0 after it destroyed the window for lack of
// memory.
int16_t layoutFileManager(Window* window);

// --- the layout --------------------------------------------------------------------------
// Where the widgets go for the loaded font: the smallest geometry that is wide enough for the
// labels and captions; with a narrow font it is 250 pixels wide with fields at x 70 and 60-pixel
// buttons. The right-hand column, the scroll bar and the list keep to the right edge.
struct FileManagerLayout {
    int16_t fieldX;         // left edge of both fields, right of the longer label
    int16_t buttonWidth;    // the right-hand column of buttons ("Open" to "Delete", "Rename")
    int16_t fileInfoWidth;  // "File info", at the left below the list
    int16_t driveInfoX;     // left edge of "Drive info", right of "File info"
    int16_t driveInfoWidth; // "Drive info"
    int16_t createWidth;    // "Create directory", below the two
    int16_t width;          // width of a new window
};
FileManagerLayout fileManagerLayout(); // measured with normalFont at fontHeight
int16_t textAdvance(const char* text); // pixels the text advances in normalFont
// A message box's width: `width`, or as wide as its text needs, within the screen.
int16_t messageWidth(int16_t width, const char* text);

// --- the listing ---------------------------------------------------------------------------
// Fills the list's slots with the entries first + 1 .. first + slots of directory + mask and
// sets the scroll bar's range; 0 when memory ran out (the slots filled so far stay).
int16_t refreshListing(Window* window, int16_t listIndex, int16_t barIndex, const char* directory,
                       const char* mask, uint16_t first, uint16_t slots);
// Entries of directory + mask from number first + 1 on, each stored (when entries is given) in
// a new ENTRY_SIZE block; the count from first on (slots + 1 when it stopped early), or -1
// when a block could not be allocated.
int32_t readDirectorySlice(const char* directory, const char* mask, char** entries, uint16_t first,
                           uint32_t slots);
// The number (from 0) of the entry named `name` (a trailing backslash ignored, any case) among
// directory + mask; -1 when it is not there.
[[nodiscard]] int32_t findDirectoryEntry(const char* directory, const char* mask, const char* name);
// Whether floppy drive 0 (A) or 1 (B) holds a readable disk; other drives always are.
bool floppyReadable(uint8_t drive);

// --- paths ---------------------------------------------------------------------------------
// The directory text (a DIRECTORY_TEXT_SIZE buffer) after choosing a listed directory entry:
// ".." goes up, "." stays, a name ending in "\" is appended. A text that would not fit is kept.
void enterDirectory(char* directory, const char* entry);
// directory + entry into a buffer of `size` bytes; false (buffer empty) when it does not fit.
bool joinPath(char* buffer, uint16_t size, const char* directory, const char* entry);
// Whether the entry is "." or ".." (with or without its backslash): no entry to act on.
bool isDotEntry(const char* entry);
