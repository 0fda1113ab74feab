// Code page 437, the character set of the text screen and of the shell's texts, against
// Unicode: for the dump, the terminal of programs run, and keys typed as host text.
#pragma once

#include <cstdint>
#include <string>

// A byte as Unicode: the upper half as the code page has it; bytes below 128 stay as they are.
uint32_t cp437ToUnicode(uint8_t code);
// A byte as the text screen shows it: also 1..31 and 127 as their glyphs (a smiley, arrows,
// the house); 0 and 255, the blank cells, as a space.
uint32_t cp437ScreenToUnicode(uint8_t code);
// The byte of a Unicode character: printable ASCII and the upper half, else the glyphs of
// 1..31 and 127 and a few look-alikes; other control codes give ' ', anything else '?'.
uint8_t unicodeToCp437(uint32_t character);
// Only printable ASCII and the upper half; 0 when the code page lacks the character.
uint8_t unicodeToCp437Exact(uint32_t character);

// Appends one character to UTF-8 text.
void appendUtf8(std::string* text, uint32_t character);
// Bytes 128..255 converted to UTF-8, the rest kept.
std::string cp437ToUtf8(const std::string& text);
// UTF-8 text as bytes of the code page: ASCII kept, every other character as unicodeToCp437
// gives it. A byte that does not begin a well-formed sequence is read as Latin-1.
std::string cp437FromUtf8(const std::string& text);
// UTF-8 text as bytes of the code page, each character that the code page lacks (and each byte
// that does not begin a well-formed sequence) as `missing`; *exact false when there was one.
std::string cp437FromUtf8Exact(const std::string& text, char missing, bool* exact);

// DOS's upper case: ASCII letters, and the accented letters whose capital the code page has
// (e acute as E acute); the others stay as they are.
uint8_t cp437Upper(uint8_t code);
