// "Not enough memory." from code below the message boxes that show it (the font loader): the
// report goes through shell.hooks.outOfMemoryReport, the widgets' box once installShellHooks
// set it, and shows nothing until.
#pragma once

#include "state/shell_state.h"

struct MouseState; // input/pointer state

void reportOutOfMemory(MouseState* mouse); // through outOfMemoryReport, when there is one
