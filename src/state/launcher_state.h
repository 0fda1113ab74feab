// What the launcher keeps around a program's run, and the shortcut records. Owner: launcher.
#pragma once

#include <cstdint>

#include "dos/dos.h"

constexpr uint16_t RUN_NOTHING = 0xFFFF; // lastRunResult: the program was not found, nothing ran

struct Shortcut; // launcher/shortcut.h

struct LauncherState {
    const char* pathVariable = nullptr;         // "PATH" where the environment holds it, or null
    InterruptVector savedBreakVector = nullptr; // INT 23h vector DOS had before breakHandler
    InterruptVector savedCriticalVector =
        nullptr;                          // INT 24h vector DOS had before criticalErrorHandler
    uint16_t savedDrive = 0;              // drive (1 = A) current before runProgram switched
    uint16_t lastRunResult = RUN_NOTHING; // EXEC's result in the last runProgram (0 ran)
    // The critical-error box's text; the handler runs inside DOS, so nothing is allocated.
    char criticalMessage[100] = {};
    bool toldUnconfined = false; // the warning that programs run unconfined was shown
};

struct ShortcutList {
    Shortcut* shortcuts = nullptr; // shortcutCount records, in directory search order
    uint16_t shortcutCount = 0;    // records in use
};
