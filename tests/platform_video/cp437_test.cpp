// Code page 437 against Unicode: one table read both ways.
#include <gtest/gtest.h>

#include <string>

#include "dos/cp437.h"

namespace {

TEST(Cp437, BytesAndCharacters) {
    struct Case {
        uint8_t code;     // byte
        uint32_t text;    // cp437ToUnicode
        uint32_t screen;  // cp437ScreenToUnicode
        std::string utf8; // cp437ToUtf8 of the byte alone
    };
    const Case cases[] = {
        {0x00, 0x0000, 0x0020, std::string(1, '\0')},
        {0x01, 0x0001, 0x263A, "\x01"},
        {0x11, 0x0011, 0x25C4, "\x11"}, // the accelerator mark stays a control code in texts
        {'A', 'A', 'A', "A"},
        {0x7F, 0x007F, 0x2302, "\x7F"},
        {0x80, 0x00C7, 0x00C7, "\xC3\x87"},
        {0xC4, 0x2500, 0x2500, "\xE2\x94\x80"},
        {0xE1, 0x00DF, 0x00DF, "\xC3\x9F"},
        {0xFF, 0x00A0, 0x0020, "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        EXPECT_EQ(cp437ToUnicode(c.code), c.text);
        EXPECT_EQ(cp437ScreenToUnicode(c.code), c.screen);
        EXPECT_EQ(cp437ToUtf8(std::string(1, char(c.code))), c.utf8);
    }
}

TEST(Cp437, EveryShownGlyphReadsBackAsItsByte) {
    for (int code = 1; code < 255; ++code) {
        EXPECT_EQ(unicodeToCp437(cp437ScreenToUnicode(uint8_t(code))), code) << code;
        const bool exact = (code >= 0x20 && code < 0x7F) || code >= 0x80;
        EXPECT_EQ(unicodeToCp437Exact(cp437ScreenToUnicode(uint8_t(code))), exact ? code : 0)
            << code;
    }
}

TEST(Cp437, CharactersOutsideTheCodePage) {
    struct Case {
        uint32_t character; // Unicode
        uint8_t code;       // unicodeToCp437
        uint8_t exact;      // unicodeToCp437Exact
    };
    const Case cases[] = {
        {0x0A, ' ', 0},   {0x7F, ' ', 0},    {0x03B2, 0xE1, 0},    {0x2713, 0xFB, 0},
        {0x20AC, '?', 0}, {0x1F600, '?', 0}, {0x00E9, 0x82, 0x82},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unicodeToCp437(c.character), c.code) << c.character;
        EXPECT_EQ(unicodeToCp437Exact(c.character), c.exact) << c.character;
    }
    std::string text;
    appendUtf8(&text, 0x1F600);
    EXPECT_EQ(text, "\xF0\x9F\x98\x80");
}

TEST(Cp437, Utf8TextAsCodePageBytes) {
    struct Case {
        std::string utf8; // text
        std::string code; // cp437FromUtf8
    };
    const Case cases[] = {
        {"plain\tASCII", "plain\tASCII"},
        {"caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90", "caf\x82 \xC9\xCD"},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", "??"}, // characters the code page lacks
        {"\xE9t\xE9", "\x82t\x82"},             // Latin-1 bytes, not UTF-8
        {"\xC3", "?"},                          // cut short: Latin-1 A tilde, not in the code page
        {"\xC0\xAF\xE2\x94", "??\x83?"},        // overlong form; cut short, a as Latin-1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437FromUtf8(c.utf8), c.code) << c.utf8;
    }
}

} // namespace
