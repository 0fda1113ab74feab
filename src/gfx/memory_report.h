// "Not enough memory." from code below the message boxes that show it (the font loader): the
// widgets register their box here when they are linked in, and the report shows nothing until.
#pragma once

#include "state/shell_state.h"

struct MouseState; // input/pointer state

void reportOutOfMemory(MouseState* mouse); // through outOfMemoryReport, when there is one
