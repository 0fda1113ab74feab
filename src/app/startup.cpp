// The entry routine: start-up in its fixed order, the main loop, and the way back to DOS.
#include "app/main_loop.h"
#include "app/shell.h"
#include "apps/clock.h"
#include "apps/settings.h"
#include "desktop/desktop.h"
#include "dos/dos.h"
#include "fileman/clipboard.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "launcher/shortcut.h"
#include "wm/window.h"

namespace {

constexpr uint8_t TEXT_MODE = 3; // 80 x 25 colour text, what DOS gets back

void startShell() {
    // 1. Nothing pending for the first pass of the loop.
    shell.mainLoop.pendingEvent = noEvent();
    shell.mainLoop.pendingKey = 0;

    // 2. The loop counts idle seconds from changes of this value.
    DosTime now{};
    dosGetTime(&now);
    shell.mainLoop.lastSeconds = now.second;

    // 3-4. Settings first: they pick the mode and which font file to load.
    readSettings();
    loadFont(shell.look.normalFontName, &shell.screen.normalFont);

    // 5-6. Keep DOS's own handlers so programs we run, and the exit, can have them back.
    shell.launcher.savedCriticalVector = dosGetVector(INT_CRITICAL);
    dosSetVector(INT_CRITICAL, criticalErrorHandler);
    shell.launcher.savedBreakVector = dosGetVector(INT_BREAK);
    dosSetVector(INT_BREAK, breakHandler);

    // 7-8. The screen, and the PATH where the environment holds it (not copied).
    setVideoMode(shell.look.videoModeSetting);
    shell.launcher.pathVariable = dosGetEnv("PATH");

    // 9-11. Desktop state. A shortage while reading shortcuts keeps those read so far.
    loadShortcuts();
    initDesktop();
    shell.clipboard.clipboardMode = CLIP_EMPTY;
    shell.mainLoop.idleSeconds = 0;

    // 12. The first full picture.
    redrawDesktop();
    redrawWindows();

    // 13-16. The pointer is saved before the clock window draws, then shown on top of it.
    shell.pointer.loopMouse = initPointer();
    if (shell.pointer.loopMouse != nullptr) {
        updatePointer(shell.pointer.loopMouse, shell.screen.videoMemory, PTR_SAVE);
    }
    createClockWindow();
    updatePointer(shell.pointer.loopMouse, shell.screen.videoMemory, PTR_DRAW);
}

void stopShell() {
    setVideoMode(TEXT_MODE);
    dosSetVector(INT_BREAK, shell.launcher.savedBreakVector);
    dosSetVector(INT_CRITICAL, shell.launcher.savedCriticalVector);
}

} // namespace

int shellMain() {
    installShellHooks();
    startShell();
    runMainLoop();
    stopShell();
    return 0;
}
