// The window's own keys: the defaults, the user's from velmora.conf over them, and the names
// velmora.conf and the README write them with.
#include <SDL.h>

#include <vector>

#include "host/hotkey.h"
#include "host/sdl_keys.h"
#include "text/text_helpers.h"

namespace {

// bindDefaults copies just the hotkey into the live list; the meaning serves the README table
// alone.
struct DefaultHotkey {
    Hotkey hotkey;       // the key and its action
    const char* meaning; // as the README says it (empty: a second key of an action above)
};
const DefaultHotkey DEFAULT_HOTKEYS[] = {
    {{ACTION_FULLSCREEN, SDLK_f, HOTKEY_CTRL | HOTKEY_ALT}, "full screen on and off"},
    {{ACTION_FULLSCREEN, SDLK_RETURN, HOTKEY_ALT}, "full screen on and off, as inside DOSBox"},
    {{ACTION_SCREENSHOT, SDLK_s, HOTKEY_CTRL | HOTKEY_ALT},
     "screenshot of the emulated screen: `velmora-YYYYMMDD-HHMMSS.png` in the screenshot "
     "folder (`~/Pictures/velmora`)"},
    {{ACTION_GRAB, SDLK_g, HOTKEY_CTRL | HOTKEY_ALT},
     "release the keyboard grab (the host's own Alt+Tab works again); press again to grab"},
    {{ACTION_SCALING, SDLK_i, HOTKEY_CTRL | HOTKEY_ALT},
     "next scaling: integer, sharp, fill (always at 4:3)"},
};

// Indexed by HotkeyAction. hotkeyActionNamed turns a position back into the action, so the order
// must follow the enum's values, and the words must be lower case because they are compared with
// lowered input.
const char* const ACTION_NAMES[] = {"fullscreen", "screenshot", "grab", "scaling"};

std::vector<Hotkey> bound; // the keys in force; empty until bound: the defaults

void bindDefaults() {
    bound.clear();
    for (const DefaultHotkey& row : DEFAULT_HOTKEYS) {
        bound.push_back(row.hotkey);
    }
}

// Folds SDL's left and right modifier bits into one bit each. Num Lock and Caps Lock are dropped
// here, so a lock left on does not keep a hotkey from matching.
uint8_t heldModifiers(uint16_t modifiers) {
    return uint8_t(((modifiers & KMOD_CTRL) != 0 ? HOTKEY_CTRL : 0) |
                   ((modifiers & KMOD_ALT) != 0 ? HOTKEY_ALT : 0) |
                   ((modifiers & KMOD_SHIFT) != 0 ? HOTKEY_SHIFT : 0));
}

KeyActionKind kindOf(HotkeyAction action) {
    switch (action) {
    case ACTION_FULLSCREEN:
        return HOTKEY_FULLSCREEN;
    case ACTION_SCREENSHOT:
        return HOTKEY_SCREENSHOT;
    case ACTION_GRAB:
        return HOTKEY_GRAB;
    case ACTION_SCALING:
        return HOTKEY_SCALING;
    }
    return KEY_NONE;
}

} // namespace

// Case does not matter. When no name matches, *action keeps its old value.
bool hotkeyActionNamed(const std::string& name, HotkeyAction* action) {
    const std::string word = lowered(name);
    for (size_t i = 0; i < sizeof ACTION_NAMES / sizeof ACTION_NAMES[0]; ++i) {
        if (word == ACTION_NAMES[i]) {
            *action = HotkeyAction(i);
            return true;
        }
    }
    return false;
}

// Reads text such as "Ctrl+Alt+F": the '+' at 4 ends "ctrl", the one at 8 ends "alt", and the rest
// from 9 on is the key. A key without modifiers is accepted. After a false return *modifiers may
// hold the parts read so far, so the caller must not use the results.
bool parseHotkey(const std::string& text, int32_t* key, uint8_t* modifiers, std::string* error) {
    *modifiers = 0;
    size_t start = 0;
    // Every part before the last '+' is a modifier; a lone "+" would be no key at all.
    for (size_t plus = text.find('+'); plus != std::string::npos && plus + 1 < text.size();
         plus = text.find('+', start)) {
        const std::string word = lowered(text.substr(start, plus - start));
        uint8_t bit = word == "ctrl"    ? HOTKEY_CTRL
                      : word == "alt"   ? HOTKEY_ALT
                      : word == "shift" ? HOTKEY_SHIFT
                                        : 0;
        // A repeated modifier is refused like an unknown word, and so is the empty word before a
        // leading '+'.
        if (bit == 0 || (*modifiers & bit) != 0) {
            *error = "'" + word + "' in '" + text + "' is not Ctrl, Alt or Shift once";
            return false;
        }
        *modifiers |= bit;
        start = plus + 1;
    }
    *key = sdlKeyNamed(text.substr(start));
    if (*key == SDLK_UNKNOWN) {
        *error = "no key '" + text.substr(start) +
                 "' (want a letter, F1 to F12, Enter, Esc, "
                 "Tab, Space, ... as the README's key table names them)";
        return false;
    }
    return true;
}

// Writes the modifiers in a fixed order whatever order they were read in: "shift+alt+f1" comes
// back as "Alt+Shift+F1".
std::string hotkeyName(int32_t key, uint8_t modifiers) {
    std::string name;
    name += (modifiers & HOTKEY_CTRL) != 0 ? "Ctrl+" : "";
    name += (modifiers & HOTKEY_ALT) != 0 ? "Alt+" : "";
    name += (modifiers & HOTKEY_SHIFT) != 0 ? "Shift+" : "";
    return name + sdlKeyName(key);
}

// Starts again from the defaults, so a second call does not add to the first. A default goes when
// an own key has its action or its exact key combination: one own key for full screen removes both
// Ctrl+Alt+F and Alt+Enter, while Alt+Enter given to the screenshot removes Ctrl+Alt+S and
// Alt+Enter but leaves Ctrl+Alt+F.
void sdlBindHotkeys(const std::vector<Hotkey>& own) {
    bindDefaults();
    std::vector<Hotkey> kept;
    for (const Hotkey& hotkey : bound) {
        bool replaced = false;
        for (const Hotkey& mine : own) {
            replaced = replaced || mine.action == hotkey.action ||
                       (mine.key == hotkey.key && mine.modifiers == hotkey.modifiers);
        }
        if (!replaced) {
            kept.push_back(hotkey);
        }
    }
    kept.insert(kept.end(), own.begin(), own.end());
    bound = kept;
}

// The modifiers must match exactly: Ctrl+Alt+Shift+F is not Ctrl+Alt+F. The first match in the
// list wins, and *kind is left alone when there is none.
bool sdlHotkeyFor(SDL_Keycode key, uint16_t modifiers, KeyActionKind* kind) {
    if (bound.empty()) {
        bindDefaults();
    }
    const uint8_t held = heldModifiers(modifiers);
    for (const Hotkey& hotkey : bound) {
        if (hotkey.key == key && hotkey.modifiers == held) {
            *kind = kindOf(hotkey.action);
            return true;
        }
    }
    return false;
}

// Built from the defaults, not from the keys in force, so the README text does not depend on a
// user's settings.
std::string sdlHotkeyTableMarkdown() {
    // The leading newline gives the blank line Markdown needs between the text before and a table.
    std::string out = "\n| Window key | `[keys]` action | Does |\n|---|---|---|\n";
    for (const DefaultHotkey& row : DEFAULT_HOTKEYS) {
        out += "| " + hotkeyName(row.hotkey.key, row.hotkey.modifiers) + " | `" +
               ACTION_NAMES[row.hotkey.action] + "` | " + row.meaning + " |\n";
    }
    return out;
}
