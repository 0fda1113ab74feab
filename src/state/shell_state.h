// Every piece of the shell's mutable state, in one record per owner: the one instance `shell`
// is what resetShell sets back to its load-time values. Lower layers see the records of the
// layers above only as the plain data they hold; each record's header names its owner.
#pragma once

#include "state/apps_state.h"
#include "state/desktop_state.h"
#include "state/fileman_state.h"
#include "state/launcher_state.h"
#include "state/look.h"
#include "state/main_loop_mail.h"
#include "state/pointer.h"
#include "state/screen.h"
#include "state/shell_hooks.h"
#include "state/window_list.h"

struct ShellState {
    Look look;                    // gfx reads, the settings reader writes
    SaverSettings settings;       // the settings reader writes, the main loop reads
    Screen screen;                // gfx
    Pointer pointer;              // input
    WindowList windows;           // wm and widgets
    MessageBoxLog messageBoxes;   // widgets
    LauncherState launcher;       // launcher
    ShortcutList shortcutList;    // launcher
    ClockState clock;             // apps
    TextViewerState textViewer;   // apps
    Clipboard clipboard;          // fileman
    FileManagerState fileManager; // fileman
    DesktopState desktop;         // desktop
    MainLoopMail mainLoop;        // app
    ShellHooks hooks;             // set by installShellHooks
};

extern ShellState shell;
