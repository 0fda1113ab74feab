// The headless front end: every input poll of the shell goes to the script runner.
#include <cstdio>

#include "host/headless.h"
#include "host/run.h"
#include "host/script.h"
#include "host/sdl_font.h"
#include "pc/frontend.h"
#include "vga/video.h"

namespace {

void (*headlessShowFrame)() = nullptr; // --show: presents the frame at every poll

void headlessPoll(PollKind kind, bool blocking) {
    if (headlessShowFrame) {
        headlessShowFrame();
    }
    ScriptResult result = scriptPoll(kind, blocking);
    if (result == SCRIPT_STUCK) {
        std::fprintf(stderr, "velmora: script %s\n", scriptStuckReason().c_str());
    }
    if (result != SCRIPT_GO_ON) {
        runEndWhileShellRuns();
    }
}

// No window to retitle on a mode change: the adapter sets the driver's limits itself.
const FrontEnd headlessFrontEnd = {headlessPoll, nullptr};

} // namespace

int runHeadless(void (*showFrame)()) {
    headlessShowFrame = showFrame;
    // Screenshots of the text screen show its characters in the console font, as the window
    // does; without the font they show blank cells.
    static uint8_t glyphs[CONSOLE_FONT_BYTES];
    if (sdlLoadConsoleFont(CONSOLE_FONT_PATH, glyphs)) {
        adapterSetTextFont(glyphs);
    }
    return runShell(&headlessFrontEnd);
}
