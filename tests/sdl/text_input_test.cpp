// Which text input of the window reaches the shell: the text of a key that types, and text
// that comes without a key of its own (an input method, a composed letter), but not the text
// that comes with a key mapped otherwise (Alt+X is 0, 45 and not also "x").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/dos.h"
#include "host/sdl_state.h"
#include "pc/machine.h"

namespace {

struct Input {
    Uint32 type;      // SDL_KEYDOWN, SDL_KEYUP or SDL_TEXTINPUT
    SDL_Keycode key;  // the key of a key event
    Uint16 modifiers; // its modifiers
    const char* text; // the UTF-8 text of a text input
};

SDL_Event eventOf(const Input& input) {
    SDL_Event event{};
    event.type = input.type;
    if (input.type == SDL_TEXTINPUT) {
        snprintf(event.text.text, sizeof event.text.text, "%s", input.text);
    } else {
        event.key.keysym.sym = input.key;
        event.key.keysym.mod = input.modifiers;
    }
    return event;
}

std::vector<int> keysRead() {
    std::vector<int> codes;
    while (!machineKeyQueueEmpty()) {
        codes.push_back(dosReadKey());
    }
    return codes;
}

TEST(SdlTextInput, TextOfKeysThatTypeAndTextWithoutAKey) {
    const struct {
        const char* what;          // the case
        std::vector<Input> inputs; // what the window gets, in order
        std::vector<int> codes;    // what the shell reads
    } cases[] = {
        {"a letter",
         {{SDL_KEYDOWN, SDLK_a, 0, ""}, {SDL_TEXTINPUT, 0, 0, "a"}, {SDL_KEYUP, SDLK_a, 0, ""}},
         {'a'}},
        {"Alt+X and the text X11 gives with it",
         {{SDL_KEYDOWN, SDLK_x, KMOD_LALT, ""},
          {SDL_TEXTINPUT, 0, 0, "x"},
          {SDL_KEYUP, SDLK_x, KMOD_LALT, ""}},
         {0, 45}},
        {"a letter with no key after F1",
         {{SDL_KEYDOWN, SDLK_F1, 0, ""}, {SDL_KEYUP, SDLK_F1, 0, ""}, {SDL_TEXTINPUT, 0, 0, "é"}},
         {0, 59, 0x82}},
        {"a letter from a key SDL cannot name",
         {{SDL_KEYDOWN, SDLK_UNKNOWN, 0, ""}, {SDL_TEXTINPUT, 0, 0, "é"}},
         {0x82}},
        {"Ctrl+1 and its text",
         {{SDL_KEYDOWN, SDLK_1, KMOD_LCTRL, ""}, {SDL_TEXTINPUT, 0, 0, "1"}},
         {}},
        {"a letter with no key after Alt+X",
         {{SDL_KEYDOWN, SDLK_x, KMOD_LALT, ""},
          {SDL_TEXTINPUT, 0, 0, "x"},
          {SDL_TEXTINPUT, 0, 0, "£"}},
         {0, 45, 0x9C}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        machineReset();
        sdlFrontEndReset();
        for (const Input& input : c.inputs) {
            sdlHandleEvent(eventOf(input));
        }
        EXPECT_EQ(keysRead(), c.codes);
    }
    sdlFrontEndReset();
    machineReset();
}

} // namespace
