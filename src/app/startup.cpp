// The entry routine: start-up in its fixed order, the main loop, and the way back to DOS.
#include "app/main_loop.h"
#include "app/settings.h"
#include "app/shell.h"
#include "apps/clock.h"
#include "desktop/desktop.h"
#include "fileman/clipboard.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "launcher/shortcut.h"
#include "platform/dos.h"
#include "wm/window.h"

namespace {

constexpr uint8_t TEXT_MODE = 3; // 80 x 25 colour text, what DOS gets back

void startShell() {
    // 1. Nothing pending for the first pass of the loop.
    pendingEvent = noEvent();
    pendingKey = 0;

    // 2. The loop counts idle seconds from changes of this value.
    DosTime now{};
    dosGetTime(&now);
    lastSeconds = now.second;

    // 3-4. Settings first: they pick the mode and which font file to load.
    readSettings();
    loadFont(normalFontName, &NormalFont);

    // 5-6. Keep DOS's own handlers so programs we run, and the exit, can have them back.
    savedCriticalVector = dosGetVector(INT_CRITICAL);
    dosSetVector(INT_CRITICAL, criticalErrorHandler);
    savedBreakVector = dosGetVector(INT_BREAK);
    dosSetVector(INT_BREAK, breakHandler);

    // 7-8. The screen, and the PATH where the environment holds it (not copied).
    setVideoMode(VideoModeSetting);
    pathVariable = dosGetEnv("PATH");

    // 9-11. Desktop state. A shortage while reading shortcuts keeps those read so far.
    loadShortcuts();
    initDesktop();
    clipboardMode = CLIP_EMPTY;
    idleSeconds = 0;

    // 12. The first full picture.
    redrawDesktop();
    redrawWindows();

    // 13-16. The pointer is saved before the clock window draws, then shown on top of it.
    loopMouse = initPointer();
    if (loopMouse != nullptr) {
        updatePointer(loopMouse, VideoMemory, PTR_SAVE);
    }
    createClockWindow();
    updatePointer(loopMouse, VideoMemory, PTR_DRAW);
}

void stopShell() {
    setVideoMode(TEXT_MODE);
    dosSetVector(INT_BREAK, savedBreakVector);
    dosSetVector(INT_CRITICAL, savedCriticalVector);
}

} // namespace

int shellMain() {
    startShell();
    runMainLoop();
    stopShell();
    return 0;
}
