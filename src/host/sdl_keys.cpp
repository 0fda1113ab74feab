/*
 * Turns the host's key presses and typed text into the codes the emulated keyboard takes.
 * sdlKeyAction sorts a press by key and modifiers and answers with an action; for a printable key
 * that is KEY_TEXT, and the character itself comes later with SDL's text event, which
 * sdlTypedCodes converts to code page 437. So the host's layout decides what is typed, while
 * control and extended codes come from the tables here. The same tables give the key names that
 * hotkeys are read and written with, and the README's key table, so an edit to a row changes all
 * of them.
 */
#include "host/sdl_keys.h"

#include <cctype>
#include <cstdio>

#include "dos/cp437.h"

namespace {

// A key whose input is the text event that follows it. The code is not queued from here; it serves
// the README table, which shows a US layout.
constexpr KeyAction text(char c) {
    return {KEY_TEXT, static_cast<uint8_t>(c)};
}
// A code queued at the key press itself, without waiting for text.
constexpr KeyAction chr(uint8_t code) {
    return {KEY_CHARACTER, code};
}
// An extended key: a DOS program reads 0 first and then this code.
constexpr KeyAction ext(uint8_t scanCode) {
    return {KEY_EXTENDED, scanCode};
}
// No input at all. Unlike KEY_TEXT, it also makes the input code drop text that SDL sends along
// with the key.
constexpr KeyAction none() {
    return {KEY_NONE, 0};
}
constexpr KeyAction brk() {
    return {KEY_BREAK, 0};
}

// One key and what it gives alone and with each modifier. Alt wins over Ctrl, Ctrl over Shift.
struct KeyRow {
    SDL_Keycode key;  // SDL key code of the layout
    const char* name; // as the README names it
    KeyAction plain;  // no modifier
    KeyAction shift;  // Shift held
    KeyAction ctrl;   // Ctrl held
    KeyAction alt;    // Alt held
};

// BIOS keyboard codes of an enhanced keyboard, the ones the shell and DOS programs read.
const KeyRow KEY_ROWS[] = {
    {SDLK_RETURN, "Enter", chr(13), chr(13), chr(10), ext(28)},
    {SDLK_KP_ENTER, "Keypad Enter", chr(13), chr(13), chr(10), ext(166)},
    {SDLK_ESCAPE, "Esc", chr(27), chr(27), chr(27), ext(1)},
    {SDLK_BACKSPACE, "Backspace", chr(8), chr(8), chr(127), ext(14)},
    {SDLK_TAB, "Tab", chr(9), ext(15), ext(148), ext(165)},
    {SDLK_SPACE, "Space", text(' '), text(' '), chr(32), chr(32)},
    {SDLK_UP, "Up", ext(72), ext(72), ext(141), ext(152)},
    {SDLK_DOWN, "Down", ext(80), ext(80), ext(145), ext(160)},
    {SDLK_LEFT, "Left", ext(75), ext(75), ext(115), ext(155)},
    {SDLK_RIGHT, "Right", ext(77), ext(77), ext(116), ext(157)},
    {SDLK_HOME, "Home", ext(71), ext(71), ext(119), ext(151)},
    {SDLK_END, "End", ext(79), ext(79), ext(117), ext(159)},
    {SDLK_PAGEUP, "PgUp", ext(73), ext(73), ext(132), ext(153)},
    {SDLK_PAGEDOWN, "PgDn", ext(81), ext(81), ext(118), ext(161)},
    {SDLK_INSERT, "Ins", ext(82), ext(82), ext(146), ext(162)},
    {SDLK_DELETE, "Del", ext(83), ext(83), ext(147), ext(163)},
    {SDLK_F1, "F1", ext(59), ext(84), ext(94), ext(104)},
    {SDLK_F2, "F2", ext(60), ext(85), ext(95), ext(105)},
    {SDLK_F3, "F3", ext(61), ext(86), ext(96), ext(106)},
    {SDLK_F4, "F4", ext(62), ext(87), ext(97), ext(107)},
    {SDLK_F5, "F5", ext(63), ext(88), ext(98), ext(108)},
    {SDLK_F6, "F6", ext(64), ext(89), ext(99), ext(109)},
    {SDLK_F7, "F7", ext(65), ext(90), ext(100), ext(110)},
    {SDLK_F8, "F8", ext(66), ext(91), ext(101), ext(111)},
    {SDLK_F9, "F9", ext(67), ext(92), ext(102), ext(112)},
    {SDLK_F10, "F10", ext(68), ext(93), ext(103), ext(113)},
    {SDLK_F11, "F11", ext(133), ext(135), ext(137), ext(139)},
    {SDLK_F12, "F12", ext(134), ext(136), ext(138), ext(140)},
    {SDLK_1, "1", text('1'), text('!'), none(), ext(120)},
    {SDLK_2, "2", text('2'), text('@'), ext(3), ext(121)},
    {SDLK_3, "3", text('3'), text('#'), none(), ext(122)},
    {SDLK_4, "4", text('4'), text('$'), none(), ext(123)},
    {SDLK_5, "5", text('5'), text('%'), none(), ext(124)},
    {SDLK_6, "6", text('6'), text('^'), chr(30), ext(125)},
    {SDLK_7, "7", text('7'), text('&'), none(), ext(126)},
    {SDLK_8, "8", text('8'), text('*'), none(), ext(127)},
    {SDLK_9, "9", text('9'), text('('), none(), ext(128)},
    {SDLK_0, "0", text('0'), text(')'), none(), ext(129)},
    {SDLK_MINUS, "-", text('-'), text('_'), chr(31), ext(130)},
    {SDLK_EQUALS, "=", text('='), text('+'), none(), ext(131)},
    {SDLK_LEFTBRACKET, "[", text('['), text('{'), chr(27), ext(26)},
    {SDLK_RIGHTBRACKET, "]", text(']'), text('}'), chr(29), ext(27)},
    {SDLK_BACKSLASH, "\\", text('\\'), text('|'), chr(28), ext(43)},
    {SDLK_SEMICOLON, ";", text(';'), text(':'), none(), ext(39)},
    {SDLK_QUOTE, "'", text('\''), text('"'), none(), ext(40)},
    {SDLK_BACKQUOTE, "`", text('`'), text('~'), none(), ext(41)},
    {SDLK_COMMA, ",", text(','), text('<'), none(), ext(51)},
    {SDLK_PERIOD, ".", text('.'), text('>'), none(), ext(52)},
    {SDLK_SLASH, "/", text('/'), text('?'), none(), ext(53)},
    {SDLK_PAUSE, "Pause", none(), none(), brk(), none()},
    {SDLK_SCROLLLOCK, "Scroll Lock", none(), none(), brk(), none()},
};

// Scan codes of the letter keys A to Z (the key that carries the letter in the host's layout).
const uint8_t LETTER_SCAN_CODES[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Keypad keys: with Num Lock they type their character, without it they are these keys.
struct KeypadRow {
    SDL_Keycode key;       // keypad key code
    char character;        // what it types with Num Lock
    SDL_Keycode otherwise; // the key it stands for without Num Lock (0: none)
};
// The keypad's 5 stands for no other key, so it gives nothing without Num Lock. Keypad Enter is
// not here because Num Lock does not change it; it has its own row in KEY_ROWS.
const KeypadRow KEYPAD_ROWS[] = {
    {SDLK_KP_0, '0', SDLK_INSERT},      {SDLK_KP_1, '1', SDLK_END},
    {SDLK_KP_2, '2', SDLK_DOWN},        {SDLK_KP_3, '3', SDLK_PAGEDOWN},
    {SDLK_KP_4, '4', SDLK_LEFT},        {SDLK_KP_5, '5', 0},
    {SDLK_KP_6, '6', SDLK_RIGHT},       {SDLK_KP_7, '7', SDLK_HOME},
    {SDLK_KP_8, '8', SDLK_UP},          {SDLK_KP_9, '9', SDLK_PAGEUP},
    {SDLK_KP_PERIOD, '.', SDLK_DELETE},
};
// Keypad operators type their character whatever Num Lock says.
const KeypadRow KEYPAD_OPERATORS[] = {
    {SDLK_KP_DIVIDE, '/', 0},
    {SDLK_KP_MULTIPLY, '*', 0},
    {SDLK_KP_MINUS, '-', 0},
    {SDLK_KP_PLUS, '+', 0},
};

// Null for a key without a row, which includes the letters and the keypad's digits: sdlKeyAction
// handles those before it looks here.
const KeyRow* findRow(SDL_Keycode key) {
    for (const KeyRow& row : KEY_ROWS) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// With several modifiers held one column is taken whole: Ctrl+Shift+F1 gives the Ctrl code 94.
// Ctrl with Alt is turned away by the caller, or Alt would win here.
KeyAction pick(const KeyRow& row, bool shift, bool ctrl, bool alt) {
    if (alt) {
        return row.alt;
    }
    if (ctrl) {
        return row.ctrl;
    }
    return shift ? row.shift : row.plain;
}

// One action as a cell of the README's Markdown table; no action gives an empty cell.
std::string cell(KeyAction action) {
    char buffer[32] = {};
    switch (action.kind) {
    case KEY_TEXT:
        // A space would not be seen in a code span, so its number is written.
        if (action.code == ' ') {
            return "32";
        }
        // A bare '|' would end the table cell.
        if (action.code == '|') {
            return "`\\|`";
        }
        // A backtick inside a code span needs a longer fence of two.
        if (action.code == '`') {
            return "`` ` ``";
        }
        snprintf(buffer, sizeof buffer, "`%c`", static_cast<char>(action.code));
        return buffer;
    case KEY_CHARACTER:
        snprintf(buffer, sizeof buffer, "%u", action.code);
        return buffer;
    case KEY_EXTENDED:
        snprintf(buffer, sizeof buffer, "0, %u", action.code);
        return buffer;
    case KEY_BREAK:
        return "Ctrl-Break";
    default:
        return "";
    }
}

// One-character names go into a code span so Markdown does not take signs such as '\' or '-' for
// markup. Longer names stay plain.
std::string keyName(const char* name) {
    std::string n = name;
    if (n == "`") {
        return "`` ` ``";
    }
    if (n.size() == 1) {
        return "`" + n + "`";
    }
    return n;
}

} // namespace

// The steps run in order and the first that knows the key decides, so moving one changes what keys
// give.
KeyAction sdlKeyAction(SDL_Keycode key, uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool numLock = (modifiers & KMOD_NUM) != 0;

    // 1. The window's own keys come first and never reach the shell.
    KeyActionKind hotkey = KEY_NONE;
    // This must come before the tables: Ctrl+Alt+letter would give nothing below, and Alt+Enter
    // would give the shell 0, 28.
    if (sdlHotkeyFor(key, modifiers, &hotkey)) {
        return {hotkey, 0};
    }
    // 2. Letters: the layout's letter, so Alt+M is the key that says M.
    if (key >= SDLK_a && key <= SDLK_z) {
        const int index = key - SDLK_a;
        if (ctrl && alt) {
            return none();
        }
        if (alt) {
            // Alt+M: index 12, scan code 50.
            return ext(LETTER_SCAN_CODES[index]);
        }
        if (ctrl) {
            // Ctrl+A to Ctrl+Z are the control codes 1 to 26, so Ctrl+C is 3.
            return chr(static_cast<uint8_t>(index + 1));
        }
        // Shift and Caps Lock cancel each other.
        const bool upper = shift != ((modifiers & KMOD_CAPS) != 0);
        return text(static_cast<char>((upper ? 'A' : 'a') + index));
    }
    // 3. The keypad: characters with Num Lock (Shift inverts it, as on a PC), else the keys.
    for (const KeypadRow& row : KEYPAD_OPERATORS) {
        if (row.key == key) {
            return text(row.character);
        }
    }
    for (const KeypadRow& row : KEYPAD_ROWS) {
        if (row.key == key) {
            // True with just one of Num Lock and Shift. With Ctrl or Alt the key is always its
            // other self: Ctrl with keypad 4 becomes Ctrl+Left, 115.
            if (numLock != shift && !ctrl && !alt) {
                return text(row.character);
            }
            // The key is replaced and goes on to the table below, so the modifiers pick its column
            // as for the real cursor key.
            key = row.otherwise;
            if (key == 0) {
                return none();
            }
            break;
        }
    }
    // 4. Every other key from the table; Ctrl+Alt gives nothing.
    if (const KeyRow* row = findRow(key)) {
        // Without this, pick would let Alt win and Ctrl+Alt+F1 would act as Alt+F1.
        if (ctrl && alt) {
            return none();
        }
        return pick(*row, shift, ctrl, alt);
    }
    // 5. Keys of other layouts that type a character of their own (é, ß, ...).
    if (key >= 32 && key < 127) {
        // Printable ASCII keys with no row, such as a '<' key of its own. There is no code for
        // them with Ctrl or Alt.
        return ctrl || alt ? none() : text(static_cast<char>(key));
    }
    // SDL sets the scan code bit in key codes that stand for no character; those are not text.
    if (key >= 128 && (key & SDLK_SCANCODE_MASK) == 0 && !ctrl && !alt) {
        // The 0 is only a filler: the character comes with the text event.
        return text(0);
    }
    // Modifier keys pressed by themselves end here too.
    return none();
}

// Table names are tried first, in any case, so "5" is the digit in the main row. A single letter
// has no row and is worked out from 'a'. Anything else gives SDLK_UNKNOWN, which parseHotkey
// reports as an error.
SDL_Keycode sdlKeyNamed(const std::string& name) {
    for (const KeyRow& row : KEY_ROWS) {
        if (SDL_strcasecmp(row.name, name.c_str()) == 0) {
            return row.key;
        }
    }
    // The casts matter: isalpha and tolower are undefined for a negative char, which a byte of a
    // non-ASCII name can be.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        return SDLK_a + (std::tolower(static_cast<unsigned char>(name[0])) - 'a');
    }
    return SDLK_UNKNOWN;
}

// The reverse of sdlKeyNamed, with letters in upper case. A key without a name gives "?", which
// cannot be read back.
std::string sdlKeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    }
    const KeyRow* row = findRow(key);
    return row != nullptr ? row->name : "?";
}

// Decodes UTF-8 and keeps the characters code page 437 has; the others are dropped without a
// substitute. For é, bytes C3 A9: the lead leaves 3, and 3 shifted by 6 with 29h added is E9h,
// which becomes code 130.
std::string sdlTypedCodes(const char* utf8) {
    std::string codes;
    const auto* text = reinterpret_cast<const uint8_t*>(utf8);
    while (*text != 0) {
        // 1. One sequence: its lead byte says how many continuation bytes follow.
        uint32_t lead = *text++;
        int more = lead < 0x80    ? 0
                   : lead >= 0xF8 ? -1
                   : lead >= 0xF0 ? 3
                   : lead >= 0xE0 ? 2
                   : lead >= 0xC0 ? 1
                                  : -1;
        if (more < 0) {
            continue; // a stray continuation byte or no UTF-8 lead at all
        }
        // Strips the length marker from the lead byte: the mask is 1Fh, 0Fh or 07h for one, two or
        // three bytes to follow.
        uint32_t codePoint = more == 0 ? lead : lead & (0x3Fu >> more);
        bool broken = false;
        for (int i = 0; i < more && !broken; ++i) {
            // The terminating zero fails this test as well, so a sequence cut short does not read
            // past the end of the string.
            if ((*text & 0xC0) != 0x80) {
                broken = true; // the byte starts the next sequence
            } else {
                codePoint = (codePoint << 6) | (*text++ & 0x3F);
            }
        }
        // 2. Its code page 437 code, if it has one.
        uint8_t code = broken ? 0 : unicodeToCp437Exact(codePoint);
        // 0 means no such character. It must not be queued, since a 0 announces an extended key.
        if (code != 0) {
            codes += char(code);
        }
    }
    return codes;
}

// The letters share one hand-written row because they have none in KEY_ROWS; the other rows follow
// that table's order.
std::string sdlKeyTableMarkdown() {
    std::string out;
    out += "| Key | Alone | Shift | Ctrl | Alt |\n";
    out += "|---|---|---|---|---|\n";
    out += "| `A` to `Z` | `a` to `z` | `A` to `Z` | 1 to 26 | 0, the letter's scan code "
           "(below) |\n";
    for (const KeyRow& row : KEY_ROWS) {
        out += "| " + keyName(row.name) + " | " + cell(row.plain) + " | " + cell(row.shift) +
               " | " + cell(row.ctrl) + " | " + cell(row.alt) + " |\n";
    }
    out += "\nScan codes of the letters (Alt+letter gives 0, then this code):";
    for (int i = 0; i < 26; ++i) {
        char buffer[16] = {};
        // Gives " A 30" first and then ", B 48" and so on, so the list has no comma at either end.
        snprintf(buffer, sizeof buffer, "%s %c %u", i == 0 ? "" : ",", 'A' + i,
                 LETTER_SCAN_CODES[i]);
        out += buffer;
    }
    out += ".\n\nThe keypad types digits and `.` with Num Lock on (Shift turns it round) and is "
           "Ins, End, Down, PgDn, Left, Right, Home, Up, PgUp and Del without it; "
           "`/ * - +` always type themselves. Characters come as the host's keyboard layout "
           "types them (the Shift column is a US layout); letters outside ASCII arrive in "
           "code page 437. AltGr is not Alt. Ctrl with Alt gives nothing but the window's keys "
           "below. Alt+Enter is the window's too, and gives 0, 28 only when velmora.conf's "
           "`[keys]` gives full screen other keys.\n";
    out += sdlHotkeyTableMarkdown();
    return out;
}
