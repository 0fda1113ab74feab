// Narrowing five-column glyphs to four, so they take the width class of four columns.
#pragma once

#include "fontconv/fon.h"

// When the glyph's inked columns span exactly five, takes one column out: either drops an
// inner column or merges two neighbours into one, whichever hurts the shape least (a lone
// stroke lost counts double, a gap between two strokes closed once), and gives true. Other
// glyphs stay as they are.
bool condenseGlyph(GlyphRows* rows);
