// The window front end's state: one record for the window, the frame, the input in flight and
// the idle counter. Only the sdl_* files see it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/sdl_font.h"
#include "pc/frontend.h"

// A change of the host mouse, waiting until the shell can see it on its own.
struct MouseChange {
    bool buttons = false;    // true: `buttonBits` is the new button state; false: a move
    int x = 0;               // move: host pointer column, in window coordinates
    int y = 0;               // move: host pointer row, in window coordinates
    uint16_t buttonBits = 0; // buttons: bit 0 left, bit 1 right
};

// How the 4:3 picture fills the window: whole multiples with black borders; sharp: a whole
// multiple scaled smoothly to the largest 4:3 rectangle; fill: that rectangle, nearest pixel.
enum ScalingMode : uint8_t { SCALING_INTEGER, SCALING_SHARP, SCALING_FILL };

struct SdlFrontEnd {
    SDL_Window* window = nullptr;          // the one window, null while closed
    SDL_Renderer* renderer = nullptr;      // its renderer
    SDL_Texture* texture = nullptr;        // streaming texture of the adapter's frame
    int textureWidth = 0;                  // texture width in pixels (the frame's)
    int textureHeight = 0;                 // texture height in pixels
    std::vector<uint8_t> frame;            // the adapter's frame as RGBA, as last rendered
    bool frameChanged = false;             // the adapter changed since the frame was rendered
    bool presentWanted = false;            // the window needs the picture again (exposed, resized)
    uint64_t lastPresentMs = 0;            // SDL ticks of the last present, in milliseconds
    SDL_Texture* sharpTexture = nullptr;   // sharp scaling: the frame at a whole multiple
    int sharpWidth = 0;                    // its size in pixels
    int sharpHeight = 0;                   //
    ScalingMode scaling = SCALING_INTEGER; // how the picture fills the window
    bool fullscreen = false;               // covering the desktop
    bool rememberWindow = false;           // the window's state is saved at exit
    SDL_Rect windowed = {};                // client area of the window when last not full screen
    std::string screenshotFolder;          // where the hotkey's PNGs go
    bool keyboardGrab = true;              // the keyboard is grabbed while the window has focus
    bool showOnly = false;                 // a script feeds the input; the window only shows
    bool mouse = false;                    // a mouse driver answers: the host pointer is fed to it
    bool textExpected = true;              // false: the next text input is a key's mapped otherwise
    uint16_t hostButtons = 0;              // host buttons held over the window: bit 0 left, 1 right
    bool pointerKnown = false;             // the host pointer has been over the window
    int pointerX = 0;                      // its last column given to the shell, window coordinates
    int pointerY = 0;                      // its last row given to the shell, window coordinates
    int askedX = 0;                        // adapter column last asked of the driver for it, pixels
    int askedY = 0;                        // adapter row last asked of the driver for it, pixels
    int settledX = 0;                      // column the driver took for that ask (clamped), pixels
    int settledY = 0;                      // row the driver took for that ask (clamped), pixels
    std::deque<MouseChange> mouseQueue;    // changes the shell has not been given yet
    bool buttonsUnread = false;            // a button change was given and not yet read
    uint32_t buttonReadsAtChange = 0;      // the driver's button reads when it was given
    bool moveUnread = false;               // a move was given and its counters not yet read
    uint32_t motionReadsAtMove = 0;        // the driver's counters reads when it was given
    uint16_t givenButtons = 0;             // the buttons last given to the driver
    bool stepAfterPress = false;           // a press was given: the next move starts with one step
    bool stepUnread = false;               // that step was given and its counters not yet read
    uint32_t emptyPolls = 0;               // polls in a row that found nothing to do
    bool cursorShown = true;               // text mode: the blinking cursor is in its visible half
    uint64_t cursorToggleMs = 0;           // SDL ticks when the cursor blinks next, in milliseconds
    bool hasGlyphs = false;                // `glyphs` holds the console font
    uint8_t glyphs[CONSOLE_FONT_BYTES] = {}; // the text screen's 8 x 16 glyphs
    SDL_AudioDeviceID audio = 0;             // the speaker's audio device, 0 when silent
    bool audioPaused = false;                // paused while the speaker is silent
    uint32_t audioBeepsSeen = 0;             // the speaker's switch-on count at the last look
    uint64_t audioSoundMs = 0;               // SDL ticks when the speaker last sounded
    bool quitRequested = false;              // closed while a program ran: the run ends after it
};

extern SdlFrontEnd sdl; // the window front end; reset by sdlFrontEndReset

void sdlFrontEndReset(); // everything closed, default settings
// Closing the window: the run ends here, the outputs are written and the process exits with
// status 3 (the shell was still running).
[[noreturn]] void sdlQuit();

// --- sdl_window.cpp: the window and the picture --------------------------------------------
struct Options;
bool sdlWindowOpen(const Options& options); // false with a message when SDL has no display
void sdlWindowClose();                      // saves the window's state first when it is remembered
void sdlWindowMoved(); // the window was moved or resized: kept as its place out of full screen
// Presents the frame when it changed (or the window asks) and a frame's time has passed.
// True when something was presented.
bool sdlPresentIfDue();
// How long a waiting poll may sleep before the next present or blink, at most `longest`.
uint32_t sdlMsUntilPresent(uint32_t longest);
void sdlRetitle(); // the title names the program, the mode and the grab
void sdlToggleFullscreen();
void sdlToggleScaling();
void sdlToggleGrab();
void sdlTakeScreenshot();                  // velmora-YYYYMMDD-HHMMSS.png in the screenshot folder
bool sdlSetWindowIcon(SDL_Window* window); // sdl_icon.cpp: the program's icon on the window
// The adapter pixel under a window point (in SDL window coordinates).
void sdlAdapterPoint(int windowX, int windowY, int* x, int* y);

// --- sdl_input.cpp: host input to the emulated keyboard and mouse --------------------------
// Handles one event; true when it gave the shell input or changed what it shows.
bool sdlHandleEvent(const SDL_Event& event);
bool sdlFeedMouse();  // gives the shell the next mouse change it can see; true when it did
void sdlReleaseAll(); // focus lost: every key and button up

// --- sdl_audio.cpp: the speaker ------------------------------------------------------------
void sdlAudioOpen(); // silent when there is no audio device
void sdlAudioClose();
void sdlAudioFollowSpeaker(); // paused while the speaker is silent, playing when it sounds

// --- sdl_program_window.cpp: a program's window in the shell's window's place -------------
bool sdlProgramWindowBegin(ProgramWindow* place); // false without a window a person uses
void sdlProgramWindowStarted(int pid);
void sdlProgramWindowPoll(); // hides the shell's window once the program's is shown
void sdlProgramWindowEnd();  // the shell's window back as it was, with its sound
bool sdlProgramWindowOver(); // a smaller program picture is over the shell's window, shown
