// Host keys to BIOS key codes: the one table of what each key gives the shell, and the host
// hotkeys that the window keeps for itself.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/hotkey.h"

enum KeyActionKind : uint8_t {
    KEY_NONE,          // nothing reaches the shell (a modifier alone, an unmapped combination)
    KEY_TEXT,          // a printable key: its character arrives as SDL text input, which knows
                       // the host's layout; `code` is what a US layout gives
    KEY_CHARACTER,     // the character code `code`
    KEY_EXTENDED,      // an extended key: 0, then the scan code `code`
    KEY_BREAK,         // Ctrl+Break
    HOTKEY_FULLSCREEN, // window / full screen (Ctrl+Alt+F, Alt+Enter)
    HOTKEY_SCREENSHOT, // PNG of the emulated screen into the screenshot folder (Ctrl+Alt+S)
    HOTKEY_GRAB,       // release the keyboard grab, or take it again (Ctrl+Alt+G)
    HOTKEY_SCALING,    // the next scaling mode: integer, sharp, fill (Ctrl+Alt+I)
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

// A key of the table by its README name ("F11", "Enter", "PgUp", a letter), any case;
// SDLK_UNKNOWN for another name.
SDL_Keycode sdlKeyNamed(const std::string& name);
std::string sdlKeyName(SDL_Keycode key); // the README's name of a key of the table

// --- sdl_hotkeys.cpp: which keys are the window's own ---------------------------------------
// The default keys, with the user's own from velmora.conf over them: a key of the user's
// replaces every default key of its action and is no other action's.
void sdlBindHotkeys(const std::vector<Hotkey>& own);
// True when the key with these modifiers is one of the window's own, with its action.
bool sdlHotkeyFor(SDL_Keycode key, uint16_t modifiers, KeyActionKind* kind);
std::string sdlHotkeyTableMarkdown(); // the default keys as the README lists them

// The key table as Markdown, for the README (a test keeps the two in step).
std::string sdlKeyTableMarkdown();
