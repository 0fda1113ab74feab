// The key table: host keys with their modifiers to the BIOS codes the shell reads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/sdl_keys.h"

namespace {

struct KeyCase {
    const char* what;   // the key as a person says it
    SDL_Keycode key;    // SDL key code
    uint16_t modifiers; // KMOD_* bits
    KeyActionKind kind; // expected kind
    uint8_t code;       // expected character or scan code
};

const KeyCase KEY_CASES[] = {
    {"Alt+Tab", SDLK_TAB, KMOD_LALT, KEY_EXTENDED, 165},
    {"Alt+Enter is the window's", SDLK_RETURN, KMOD_LALT, HOTKEY_FULLSCREEN, 0},
    {"Ctrl+Alt+Shift+F is not", SDLK_f, KMOD_LCTRL | KMOD_LALT | KMOD_LSHIFT, KEY_NONE, 0},
    {"Alt+F4", SDLK_F4, KMOD_LALT, KEY_EXTENDED, 107},
    {"Alt+F2", SDLK_F2, KMOD_RALT, KEY_EXTENDED, 105},
    {"Alt+F6", SDLK_F6, KMOD_LALT, KEY_EXTENDED, 109},
    {"Alt+M", SDLK_m, KMOD_LALT, KEY_EXTENDED, 50},
    {"Alt+T", SDLK_t, KMOD_LALT, KEY_EXTENDED, 20},
    {"Alt+Q", SDLK_q, KMOD_LALT, KEY_EXTENDED, 16},
    {"Alt+Shift+M", SDLK_m, KMOD_LALT | KMOD_LSHIFT, KEY_EXTENDED, 50},
    {"Ctrl+C", SDLK_c, KMOD_LCTRL, KEY_CHARACTER, 3},
    {"Ctrl+A", SDLK_a, KMOD_RCTRL, KEY_CHARACTER, 1},
    {"Ctrl+Z", SDLK_z, KMOD_LCTRL, KEY_CHARACTER, 26},
    {"Ctrl+Shift+X", SDLK_x, KMOD_LCTRL | KMOD_LSHIFT, KEY_CHARACTER, 24},
    {"a", SDLK_a, KMOD_NONE, KEY_TEXT, 'a'},
    {"Shift+A", SDLK_a, KMOD_LSHIFT, KEY_TEXT, 'A'},
    {"Shift+Z", SDLK_z, KMOD_RSHIFT, KEY_TEXT, 'Z'},
    {"Caps Lock, a", SDLK_a, KMOD_CAPS, KEY_TEXT, 'A'},
    {"Caps Lock, Shift+a", SDLK_a, KMOD_CAPS | KMOD_LSHIFT, KEY_TEXT, 'a'},
    {"Shift+1", SDLK_1, KMOD_LSHIFT, KEY_TEXT, '!'},
    {"Up", SDLK_UP, KMOD_NONE, KEY_EXTENDED, 72},
    {"Down", SDLK_DOWN, KMOD_NONE, KEY_EXTENDED, 80},
    {"Left", SDLK_LEFT, KMOD_NONE, KEY_EXTENDED, 75},
    {"Right", SDLK_RIGHT, KMOD_LSHIFT, KEY_EXTENDED, 77},
    {"Alt+Up", SDLK_UP, KMOD_LALT, KEY_EXTENDED, 152},
    {"Alt+Down", SDLK_DOWN, KMOD_LALT, KEY_EXTENDED, 160},
    {"Alt+Left", SDLK_LEFT, KMOD_LALT, KEY_EXTENDED, 155},
    {"Alt+Right", SDLK_RIGHT, KMOD_LALT, KEY_EXTENDED, 157},
    {"Home", SDLK_HOME, KMOD_NONE, KEY_EXTENDED, 71},
    {"End", SDLK_END, KMOD_NONE, KEY_EXTENDED, 79},
    {"PgUp", SDLK_PAGEUP, KMOD_NONE, KEY_EXTENDED, 73},
    {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, KEY_EXTENDED, 81},
    {"Ins", SDLK_INSERT, KMOD_NONE, KEY_EXTENDED, 82},
    {"Del", SDLK_DELETE, KMOD_NONE, KEY_EXTENDED, 83},
    {"F1", SDLK_F1, KMOD_NONE, KEY_EXTENDED, 59},
    {"F10", SDLK_F10, KMOD_NONE, KEY_EXTENDED, 68},
    {"Alt+F1", SDLK_F1, KMOD_LALT, KEY_EXTENDED, 104},
    {"Alt+F10", SDLK_F10, KMOD_LALT, KEY_EXTENDED, 113},
    {"Esc", SDLK_ESCAPE, KMOD_NONE, KEY_CHARACTER, 27},
    {"Enter", SDLK_RETURN, KMOD_NONE, KEY_CHARACTER, 13},
    {"Keypad Enter", SDLK_KP_ENTER, KMOD_NUM, KEY_CHARACTER, 13},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, KEY_CHARACTER, 8},
    {"Tab", SDLK_TAB, KMOD_NONE, KEY_CHARACTER, 9},
    {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, KEY_EXTENDED, 15},
    {"Ctrl+Pause", SDLK_PAUSE, KMOD_LCTRL, KEY_BREAK, 0},
    {"Pause", SDLK_PAUSE, KMOD_NONE, KEY_NONE, 0},
    {"Keypad 8, Num Lock", SDLK_KP_8, KMOD_NUM, KEY_TEXT, '8'},
    {"Keypad 8", SDLK_KP_8, KMOD_NONE, KEY_EXTENDED, 72},
    {"Shift+Keypad 8, Num Lock", SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, KEY_EXTENDED, 72},
    {"Keypad .", SDLK_KP_PERIOD, KMOD_NONE, KEY_EXTENDED, 83},
    {"Alt+Keypad 4", SDLK_KP_4, KMOD_NUM | KMOD_LALT, KEY_EXTENDED, 155},
    {"Keypad 5", SDLK_KP_5, KMOD_NONE, KEY_NONE, 0},
    {"Keypad +", SDLK_KP_PLUS, KMOD_NONE, KEY_TEXT, '+'},
    {"AltGr+Q is text, not Alt", SDLK_q, KMOD_MODE, KEY_TEXT, 'q'},
    {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, KEY_NONE, 0},
    {"Alt alone", SDLK_LALT, KMOD_LALT, KEY_NONE, 0},
    {"another layout's letter", 0xE9, KMOD_NONE, KEY_TEXT, 0},
    {"Ctrl+Alt+F", SDLK_f, KMOD_LCTRL | KMOD_LALT, HOTKEY_FULLSCREEN, 0},
    {"Ctrl+Alt+S", SDLK_s, KMOD_RCTRL | KMOD_RALT, HOTKEY_SCREENSHOT, 0},
    {"Ctrl+Alt+G", SDLK_g, KMOD_LCTRL | KMOD_LALT, HOTKEY_GRAB, 0},
    {"Ctrl+Alt+I", SDLK_i, KMOD_LCTRL | KMOD_LALT, HOTKEY_SCALING, 0},
    {"Ctrl+Alt+M is nothing", SDLK_m, KMOD_LCTRL | KMOD_LALT, KEY_NONE, 0},
    {"Ctrl+Alt+Del is nothing", SDLK_DELETE, KMOD_LCTRL | KMOD_LALT, KEY_NONE, 0},
};

TEST(SdlKeys, HostKeysGiveBiosCodes) {
    for (const KeyCase& c : KEY_CASES) {
        KeyAction action = sdlKeyAction(c.key, c.modifiers);
        EXPECT_EQ(action.kind, c.kind) << c.what;
        EXPECT_EQ(action.code, c.code) << c.what;
    }
}

// A key of the user's replaces every default key of its action and is no other action's; the
// keys it frees reach the shell again.
TEST(SdlKeys, OwnKeysReplaceTheDefaultsOfTheirAction) {
    sdlBindHotkeys(
        {{ACTION_FULLSCREEN, SDLK_F11, 0}, {ACTION_SCALING, SDLK_s, HOTKEY_CTRL | HOTKEY_ALT}});
    const KeyCase cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, HOTKEY_FULLSCREEN, 0},
        {"Alt+Enter back to the shell", SDLK_RETURN, KMOD_LALT, KEY_EXTENDED, 28},
        {"Ctrl+Alt+F freed", SDLK_f, KMOD_LCTRL | KMOD_LALT, KEY_NONE, 0},
        {"Shift+F11 not bound", SDLK_F11, KMOD_LSHIFT, KEY_EXTENDED, 135},
        {"Ctrl+Alt+S now scaling", SDLK_s, KMOD_RCTRL | KMOD_LALT, HOTKEY_SCALING, 0},
        {"Ctrl+Alt+I freed", SDLK_i, KMOD_LCTRL | KMOD_LALT, KEY_NONE, 0},
        {"Ctrl+Alt+G kept", SDLK_g, KMOD_LCTRL | KMOD_LALT, HOTKEY_GRAB, 0},
    };
    for (const KeyCase& c : cases) {
        KeyAction action = sdlKeyAction(c.key, c.modifiers);
        EXPECT_EQ(action.kind, c.kind) << c.what;
        EXPECT_EQ(action.code, c.code) << c.what;
    }
    sdlBindHotkeys({});
    EXPECT_EQ(sdlKeyAction(SDLK_RETURN, KMOD_LALT).kind, HOTKEY_FULLSCREEN);
}

TEST(SdlKeys, KeyNamesAsTheReadmeWritesThem) {
    const struct {
        const char* text;  // as velmora.conf has it
        int32_t key;       // SDL key code
        uint8_t modifiers; // HOTKEY_* bits
        const char* name;  // as it is written back
    } cases[] = {
        {"F11", SDLK_F11, 0, "F11"},
        {"ctrl+alt+f", SDLK_f, HOTKEY_CTRL | HOTKEY_ALT, "Ctrl+Alt+F"},
        {"Alt+Enter", SDLK_RETURN, HOTKEY_ALT, "Alt+Enter"},
        {"Shift+Ctrl+PgUp", SDLK_PAGEUP, HOTKEY_CTRL | HOTKEY_SHIFT, "Ctrl+Shift+PgUp"},
        {"Alt+Keypad Enter", SDLK_KP_ENTER, HOTKEY_ALT, "Alt+Keypad Enter"},
    };
    for (const auto& c : cases) {
        int32_t key = 0;
        uint8_t modifiers = 0;
        std::string error;
        ASSERT_TRUE(parseHotkey(c.text, &key, &modifiers, &error)) << c.text << ": " << error;
        EXPECT_EQ(key, c.key) << c.text;
        EXPECT_EQ(modifiers, c.modifiers) << c.text;
        EXPECT_EQ(hotkeyName(key, modifiers), c.name) << c.text;
    }
}

TEST(SdlKeys, EveryLetterWithAltGivesItsKeysScanCode) {
    // The three letter rows of a PC keyboard, left to right, and their first scan codes.
    const struct {
        const char* letters; // the row's letters
        uint8_t first;       // scan code of its first key
    } rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
    for (const auto& row : rows) {
        for (int i = 0; row.letters[i] != '\0'; ++i) {
            KeyAction action = sdlKeyAction(SDL_Keycode(row.letters[i]), KMOD_LALT);
            EXPECT_EQ(action.kind, KEY_EXTENDED) << row.letters[i];
            EXPECT_EQ(action.code, row.first + i) << row.letters[i];
        }
    }
}

TEST(SdlKeys, TextInputBecomesTheCodesOfItsCharacters) {
    const struct {
        const char* utf8;  // SDL text input
        const char* codes; // what the keyboard queue gets
    } cases[] = {
        {"Hi!", "Hi!"},
        {"\xC3\xA9t\xC3\xA9", "\x82t\x82"}, // été
        {"a\xE2\x82\xAC"
         "b",
         "ab"},                                       // the euro sign is not in CP437
        {"\xE2\x96\x92", "\xB1"},                     // a shade block, three bytes
        {"\xC3\x84\xC3\x9F\xC2\xA0", "\x8E\xE1\xFF"}, // Ä, ß and the no-break space
        {"\xF0\x9F\x98\x80x", "x"},                   // four bytes, no CP437 code
        {"\xC3"
         "a",
         "a"}, // a cut sequence: the next byte stands
        {"\x80"
         "a\xFF",
         "a"}, // stray bytes are dropped
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sdlTypedCodes(c.utf8), c.codes) << c.codes;
    }
}

// The README shows the table the code has, so the two cannot drift apart.
TEST(SdlKeys, ReadmeShowsTheKeyTable) {
    std::ifstream readme(VELMORA_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "README.md";
    std::stringstream text;
    text << readme.rdbuf();
    EXPECT_NE(text.str().find(sdlKeyTableMarkdown()), std::string::npos)
        << "README.md should contain, exactly:\n"
        << sdlKeyTableMarkdown();
}

} // namespace
