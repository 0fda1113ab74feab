// The window's own keys: what they do and which key does it, as velmora.conf's [keys] names
// them. Key codes are SDL's, kept as plain integers so the options need no SDL header.
#pragma once

#include <cstdint>
#include <string>

enum HotkeyAction : uint8_t {
    ACTION_FULLSCREEN, // window / full screen
    ACTION_SCREENSHOT, // PNG of the emulated screen into the screenshot folder
    ACTION_GRAB,       // release the keyboard grab, or take it again
    ACTION_SCALING,    // the next scaling mode: integer, sharp, fill
};

constexpr uint8_t HOTKEY_CTRL = 1;  // Ctrl held (either one)
constexpr uint8_t HOTKEY_ALT = 2;   // Alt held (either one; AltGr is not Alt)
constexpr uint8_t HOTKEY_SHIFT = 4; // Shift held (either one)

struct Hotkey {
    HotkeyAction action = ACTION_FULLSCREEN; // what it does
    int32_t key = 0;                         // SDL key code of the layout (letters lower case)
    uint8_t modifiers = 0;                   // HOTKEY_* bits held with it, exactly these
};

// The action a [keys] line names ("fullscreen", "screenshot", "grab", "scaling"), any case;
// false for another word.
bool hotkeyActionNamed(const std::string& name, HotkeyAction* action);

// A key written as the README writes it: modifiers and a key joined by '+' ("F11",
// "Ctrl+Alt+F", "Alt+Enter"). False with the reason for text that names no key.
bool parseHotkey(const std::string& text, int32_t* key, uint8_t* modifiers, std::string* error);

// The key as the README writes it ("Ctrl+Alt+F").
std::string hotkeyName(int32_t key, uint8_t modifiers);
