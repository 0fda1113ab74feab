// The look settings: one palette index per part of the screen, the video mode, the glyph height
// and the font names, in shell.look (state/look.h). "setup.ini" sets them at start-up
// (apps/settings.cpp); everything that draws reads them.
#pragma once

#include "state/shell_state.h"
