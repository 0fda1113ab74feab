// The look settings: one palette index per part of the screen, the video mode and the font
// names. "setup.ini" sets them at start-up (app/settings.cpp); everything that draws reads them.
#pragma once

#include "state/shell_state.h"
#include <cstdint>
