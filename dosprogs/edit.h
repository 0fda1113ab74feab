// EDIT.COM, the full-screen text editor: what its parts share. The text is code page 437
// bytes, one string a line; the screen is the shell's 80x25 text screen seen as a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;
constexpr int TEXT_TOP = 1;                 // screen row of the first text line
constexpr int TEXT_LINES = SCREEN_ROWS - 2; // text lines between the two status lines
constexpr size_t TAB_WIDTH = 8;             // columns between tab stops
constexpr uint16_t EDIT_NOT_FOUND = 0xFFFF; // loadText: no such file (a new one)

struct Editor {
    std::string path;               // DOS path of the file ("" while it has no name)
    std::vector<std::string> lines; // the text, never empty; bytes without line breaks
    bool finalBreak;                // the last line ends with a line break in the file
    bool modified;                  // changed since loaded or saved
    size_t row;                     // cursor line, index into lines
    size_t column;                  // cursor byte in its line, 0..its length
    size_t wantedColumn;            // screen column Up and Down keep to, tabs expanded
    size_t topRow;                  // line shown on the first text row
    size_t leftColumn;              // text column shown on the screen's first column
    std::string message;            // shown on the status line until the next key
    bool prompting;                 // the message is a question: the cursor waits after it
    bool quit;                      // the editor ends after this key
};

extern Editor editor; // the one file being edited

void editorReset(); // an empty, unnamed, unmodified text

// --- keys ----------------------------------------------------------------------------------
// A key is a code page 437 byte (0..255, control codes such as Ctrl+S = 19 included) or one
// of these.
enum EditKey : int {
    KEY_NONE = -2,         // nothing: an unknown sequence, a byte that stands for nothing
    KEY_END_OF_INPUT = -1, // the terminal is gone
    KEY_UP = 256,
    KEY_DOWN,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_HOME,
    KEY_END,
    KEY_PAGE_UP,
    KEY_PAGE_DOWN,
    KEY_INSERT,
    KEY_DELETE,
    KEY_BACKSPACE,
    KEY_ENTER,
    KEY_TAB,
    KEY_ESCAPE,
    KEY_F1, // F1..F12 follow in order
};
constexpr int keyF(int number) {
    return KEY_F1 + number - 1;
}

// Decodes the key at the front of `bytes` (what an xterm sends): the bytes it takes, with the
// key in *key (KEY_NONE for sequences that mean nothing here, Alt+character among them), or 0
// when `bytes` stop inside a key that more bytes may finish. With `complete`, no more are
// coming: never 0 then, for a non-empty `bytes` (a lone Esc is the Esc key).
size_t decodeKey(const std::string& bytes, bool complete, int* key);
// The next key typed at the terminal (waits for it).
int readEditKey();

// --- screen --------------------------------------------------------------------------------
void screenStart(); // raw terminal, alternate screen, no line wrap
void screenEnd();   // the terminal as it was
void drawScreen();  // brings the terminal up to date, sending only rows that changed

// Screen columns that the first `bytes` bytes of `line` take (tabs to the next stop).
size_t displayWidth(const std::string& line, size_t bytes);
// The byte of `line` at screen column `wanted` or the last one before it.
size_t byteAtColumn(const std::string& line, size_t wanted);

// --- files ---------------------------------------------------------------------------------
// Reads a DOS text file: CR LF or LF end lines, a final Ctrl+Z is dropped. DOS_OK,
// EDIT_NOT_FOUND, or the DOS error.
uint16_t loadText(const std::string& path, std::vector<std::string>* lines, bool* finalBreak);
// Writes the text with CR LF line breaks to a new file in the same folder and puts that in
// the file's place, so a failure leaves the old file whole. DOS_OK or the DOS error.
uint16_t saveText(const std::string& path, const std::vector<std::string>& lines, bool finalBreak);
// A DOS path as a full one: drive and root folder added ("\X.TXT" -> "C:\X.TXT").
std::string fullPath(const std::string& path);
