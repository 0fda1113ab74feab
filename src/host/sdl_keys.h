// Host keys to BIOS key codes: the one table of what each key gives the shell, and the host
// hotkeys that the window keeps for itself.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

enum KeyActionKind : uint8_t {
    KEY_NONE,          // nothing reaches the shell (a modifier alone, an unmapped combination)
    KEY_TEXT,          // a printable key: its character arrives as SDL text input, which knows
                       // the host's layout; `code` is what a US layout gives
    KEY_CHARACTER,     // the character code `code`
    KEY_EXTENDED,      // an extended key: 0, then the scan code `code`
    KEY_BREAK,         // Ctrl+Break
    HOTKEY_FULLSCREEN, // Ctrl+Alt+F: window / full screen
    HOTKEY_SCREENSHOT, // Ctrl+Alt+S: PNG of the emulated screen into the current folder
    HOTKEY_GRAB,       // Ctrl+Alt+G: release the keyboard grab, or take it again
    HOTKEY_SCALING,    // Ctrl+Alt+I: integer scaling / fill the window
};

struct KeyAction {
    KeyActionKind kind = KEY_NONE; // what the key does
    uint8_t code = 0;              // character code or scan code, by kind
};

// What a key press gives, from the layout's key code and the modifier state (KMOD_* bits).
// AltGr (KMOD_MODE) is not Alt: it makes text.
KeyAction sdlKeyAction(SDL_Keycode key, uint16_t modifiers);

// The codes of SDL's text input (UTF-8) in CP437; characters CP437 lacks and broken
// sequences are left out.
std::string sdlTypedCodes(const char* utf8);

// The key table as Markdown, for the README (a test keeps the two in step).
std::string sdlKeyTableMarkdown();
