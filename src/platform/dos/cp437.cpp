// Code page 437 against Unicode, both directions, from one table.
#include "dos/cp437.h"

#include <array>
#include <utility>

namespace {

// Bytes 128..255.
constexpr std::array<uint16_t, 128> UPPER_HALF = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The glyphs the adapter shows for bytes 1..31; 0 is a blank cell.
constexpr std::array<uint16_t, 32> CONTROL_GLYPHS = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr uint16_t HOUSE = 0x2302; // the glyph of byte 127

// Look-alikes that programs print for characters of the code page.
constexpr std::pair<uint16_t, uint8_t> ALIASES[] = {
    {0x03B2, 0xE1}, // Greek beta shown as sharp s
    {0x03BC, 0xE6}, // Greek mu as micro sign
    {0x2126, 0xEA}, // ohm sign as omega
    {0x2211, 0xE4}, // n-ary summation as sigma
    {0x2208, 0xEE}, // element of as epsilon
    {0x2205, 0xED}, // empty set as phi
    {0x2713, 0xFB}, // check mark as square root
};

} // namespace

uint32_t cp437ToUnicode(uint8_t code) {
    return code >= 0x80 ? UPPER_HALF[code - 0x80] : code;
}

uint32_t cp437ScreenToUnicode(uint8_t code) {
    if (code == 0 || code == 0xFF) {
        return ' ';
    }
    if (code < 0x20) {
        return CONTROL_GLYPHS[code];
    }
    return code == 0x7F ? HOUSE : cp437ToUnicode(code);
}

uint8_t unicodeToCp437Exact(uint32_t character) {
    if (character >= 0x20 && character < 0x7F) {
        return static_cast<uint8_t>(character);
    }
    for (size_t i = 0; i < UPPER_HALF.size(); ++i) {
        if (UPPER_HALF[i] == character) {
            return static_cast<uint8_t>(0x80 + i);
        }
    }
    return 0;
}

uint8_t unicodeToCp437(uint32_t character) {
    if (character < 0x20 || character == 0x7F) {
        return ' ';
    }
    if (uint8_t code = unicodeToCp437Exact(character)) {
        return code;
    }
    for (size_t i = 1; i < CONTROL_GLYPHS.size(); ++i) {
        if (CONTROL_GLYPHS[i] == character) {
            return static_cast<uint8_t>(i);
        }
    }
    if (character == HOUSE) {
        return 0x7F;
    }
    for (const auto& [unicode, code] : ALIASES) {
        if (unicode == character) {
            return code;
        }
    }
    return '?';
}

void appendUtf8(std::string* text, uint32_t c) {
    if (c < 0x80) {
        *text += static_cast<char>(c);
    } else if (c < 0x800) {
        *text += static_cast<char>(0xC0 | (c >> 6));
        *text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *text += static_cast<char>(0xE0 | (c >> 12));
        *text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *text += static_cast<char>(0xF0 | (c >> 18));
        *text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string cp437ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char byte : text) {
        appendUtf8(&out, cp437ToUnicode(byte));
    }
    return out;
}

namespace {

// The character at text[*at], moving *at past it; false (and one byte passed) for a byte that
// does not begin a well-formed sequence.
bool nextUtf8(const std::string& text, size_t* at, uint32_t* result) {
    const size_t i = *at;
    const auto lead = static_cast<uint8_t>(text[i]);
    // Continuation bytes after the lead byte, and the smallest character that needs them.
    const size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    const uint32_t least = more == 3 ? 0x10000 : more == 2 ? 0x800 : 0x80;
    uint32_t character = lead & (0x3F >> more);
    bool wellFormed = more > 0 && lead < 0xF8 && i + more < text.size();
    for (size_t k = 1; wellFormed && k <= more; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        wellFormed = (next & 0xC0) == 0x80;
        character = character << 6 | (next & 0x3F);
    }
    wellFormed = wellFormed && character >= least && character <= 0x10FFFF;
    if (lead < 0x80) {
        *result = lead;
        *at = i + 1;
        return true;
    }
    *result = wellFormed ? character : lead;
    *at = i + (wellFormed ? more + 1 : 1);
    return wellFormed;
}

// The lower-case letters of the upper half whose capital the code page has, and that capital.
constexpr std::pair<uint8_t, uint8_t> CAPITALS[] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
    {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
};

} // namespace

std::string cp437FromUtf8Exact(const std::string& text, char missing, bool* exact) {
    std::string out;
    *exact = true;
    for (size_t i = 0; i < text.size();) {
        uint32_t character = 0;
        const bool wellFormed = nextUtf8(text, &i, &character);
        const uint8_t code = wellFormed ? unicodeToCp437Exact(character) : 0;
        if (code == 0) {
            *exact = false;
        }
        out += code != 0 ? static_cast<char>(code) : missing;
    }
    return out;
}

uint8_t cp437Upper(uint8_t code) {
    if (code >= 'a' && code <= 'z') {
        return static_cast<uint8_t>(code - 'a' + 'A');
    }
    if (code < 0x80) {
        return code; // the lower half has no other letters
    }
    for (const auto& [lower, capital] : CAPITALS) {
        if (lower == code) {
            return capital;
        }
    }
    return code;
}

std::string cp437FromUtf8(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        uint32_t character = 0;
        nextUtf8(text, &i, &character); // a stray byte comes back as itself: Latin-1
        out += character < 0x80 ? static_cast<char>(character)
                                : static_cast<char>(unicodeToCp437(character));
    }
    return out;
}
