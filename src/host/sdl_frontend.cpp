// The window front end's seam with the PC: every input poll of the shell pumps the window's
// events, feeds the keyboard and mouse, presents a changed frame and, when the shell spins
// with nothing to do, sleeps a little.
#include "host/sdl_frontend.h"

#include <algorithm>
#include <cstdio>
#include <sys/time.h>

#include "host/options.h"
#include "host/run.h"
#include "host/sdl_keys.h"
#include "host/sdl_state.h"
#include "pc/frontend.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "vga/video.h"

SdlFrontEnd sdl;

namespace {

constexpr uint32_t IDLE_POLLS = 16; // empty polls in a row before the shell counts as idle
// How long an idle poll waits at most while a program runs: its end and its output come
// without a window event. Host input ends the wait at once.
constexpr uint32_t IDLE_SLEEP_MS = 16;
// Otherwise the shell does nothing by itself before its clock's next second (the clock, the
// screen saver); a frame due or the cursor's blink ends the wait sooner.
constexpr uint32_t SECOND_MS = 1000;
// A shell waiting for a key draws nothing meanwhile: the wait ends with host input, a due
// frame or the cursor's blink.
constexpr uint32_t BLOCKED_SLEEP_MS = 500;

// Every event waiting; true when one of them gave input or changed the picture.
bool pumpEvents() {
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        any = sdlHandleEvent(event) || any;
    }
    return any;
}

// Waits for host events for at most `ms`, handling them; true when one gave input. The wait
// reads the display once; what came with it is taken without reading it again.
bool waitEvents(uint32_t ms) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, int(ms))) {
        return false;
    }
    bool any = sdlHandleEvent(event);
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        any = sdlHandleEvent(event) || any;
    }
    return any;
}

// Milliseconds until the shell's clock shows its next second, at least 1. A fixed clock
// stands still in a window.
uint32_t msUntilNextSecond() {
    if (machineClockFixed()) {
        return SECOND_MS;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    return uint32_t(SECOND_MS - now.tv_usec / 1000);
}

bool keyboardHasInput() {
    return !machineKeyQueueEmpty();
}

void windowPoll(PollKind kind, bool blocking) {
    // 1. What the host sent. A shell spinning with nothing to do waits for it a little (host
    //    input ends the wait at once); a busy one only looks.
    bool idle = !blocking && sdl.emptyPolls >= IDLE_POLLS;
    uint32_t longest = kind == POLL_CHILD ? IDLE_SLEEP_MS : msUntilNextSecond();
    bool busy = idle ? waitEvents(std::max<uint32_t>(sdlMsUntilPresent(longest), 1)) : pumpEvents();
    sdlAudioFollowSpeaker();
    if (sdl.quitRequested && !machineChildRunning()) {
        sdlQuit();
    }
    if (kind == POLL_CHILD) {
        sdlProgramWindowPoll();
    }
    // 2. The mouse changes the shell can see now, and the frame: between two input polls the
    //    shell has finished its drawing.
    busy = sdlFeedMouse() || busy;
    busy = sdlPresentIfDue() || busy;
    // 3. The shell waits for a key: nothing else happens until one comes, so wait with it,
    //    presenting the frame and blinking the cursor meanwhile.
    if (blocking) {
        while (!keyboardHasInput()) {
            bool input = waitEvents(std::max<uint32_t>(sdlMsUntilPresent(BLOCKED_SLEEP_MS), 1));
            sdlFeedMouse();
            sdlPresentIfDue();
            if (input) {
                break; // a break or a window change: the DOS layer looks again
            }
        }
        busy = true;
    }
    sdl.emptyPolls = busy ? 0 : std::min(sdl.emptyPolls + 1, IDLE_POLLS);
}

void windowModeChanged(uint8_t) {
    sdl.frameChanged = true;
    sdlRetitle();
}

const FrontEnd windowFrontEnd = {windowPoll, windowModeChanged, sdlProgramWindowBegin,
                                 sdlProgramWindowStarted, sdlProgramWindowEnd};

bool openWindow(const Options& options, bool showOnly) {
    sdlFrontEndReset();
    sdl.showOnly = showOnly;
    sdl.keyboardGrab = !showOnly; // only a window a person types into takes the keyboard
    sdlBindHotkeys(options.hotkeys);
    if (!sdlWindowOpen(options)) {
        return false;
    }
    // The text screen's glyphs from Debian's console font.
    sdl.hasGlyphs = sdlLoadConsoleFont(CONSOLE_FONT_PATH, sdl.glyphs);
    if (sdl.hasGlyphs) {
        adapterSetTextFont(sdl.glyphs);
    } else {
        std::fprintf(stderr, "velmora: no text font %s\n", CONSOLE_FONT_PATH);
    }
    // The shell draws its own pointer where the host pointer is; the host's is hidden.
    sdl.mouse = mouseDriverPresent() && !showOnly;
    SDL_ShowCursor(sdl.mouse ? SDL_DISABLE : SDL_ENABLE);
    if (!showOnly) {
        sdlAudioOpen();
    }
    return true;
}

void closeWindow() {
    platformSetFrontEnd(nullptr);
    sdlAudioClose();
    sdlWindowClose();
    SDL_Quit();
}

} // namespace

void sdlFrontEndReset() {
    sdl.mouseQueue.clear();
    sdl.frame.clear();
    sdl.window = nullptr;
    sdl.renderer = nullptr;
    sdl.texture = nullptr;
    sdl.textureWidth = sdl.textureHeight = 0;
    sdl.frameChanged = false;
    sdl.presentWanted = false;
    sdl.lastPresentMs = 0;
    sdl.sharpTexture = nullptr;
    sdl.sharpWidth = sdl.sharpHeight = 0;
    sdl.scaling = SCALING_INTEGER;
    sdl.rememberWindow = false;
    sdl.windowed = {};
    sdl.screenshotFolder.clear();
    sdl.fullscreen = false;
    sdl.keyboardGrab = true;
    sdl.showOnly = false;
    sdl.mouse = false;
    sdl.textExpected = true;
    sdl.hostButtons = 0;
    sdl.pointerKnown = false;
    sdl.pointerX = sdl.pointerY = 0;
    sdl.askedX = sdl.askedY = 0;
    sdl.settledX = sdl.settledY = 0;
    sdl.buttonsUnread = false;
    sdl.buttonReadsAtChange = 0;
    sdl.moveUnread = false;
    sdl.motionReadsAtMove = 0;
    sdl.givenButtons = 0;
    sdl.stepAfterPress = false;
    sdl.stepUnread = false;
    sdl.emptyPolls = 0;
    sdl.cursorShown = true;
    sdl.cursorToggleMs = 0;
    sdl.hasGlyphs = false;
    sdl.audio = 0;
    sdl.audioPaused = false;
    sdl.audioBeepsSeen = 0;
    sdl.audioSoundMs = 0;
    sdl.quitRequested = false;
}

void sdlQuit() {
    closeWindow();
    runEndWhileShellRuns();
}

int runSdlFrontEnd(const Options& options, int (*shellEntry)()) {
    if (!openWindow(options, false)) {
        return EXIT_BAD_OPTIONS;
    }
    // A person at the window ends programs: --exec-timeout is for scripted runs.
    machineSetExecTimeout(0);
    platformSetFrontEnd(&windowFrontEnd);
    int status = shellEntry();
    closeWindow();
    return status;
}

bool sdlShowOpen(const Options& options) {
    return openWindow(options, true);
}

void sdlShowFrame() {
    pumpEvents();
    sdlPresentIfDue();
}

void sdlShowClose() {
    closeWindow();
}
