// Glyphs drawn as text art, replacing those of a font for codes where ours read better.
//
//   # a comment
//   glyph 0x69            code (decimal, 0x hex, or one character in quotes: 'i')
//   .                     then one line per row: '#' set, '.' clear, at most 8 columns,
//   #                     every row of a glyph as wide as its first
//   ...
#pragma once

#include <map>
#include <string>

#include "fontconv/fon.h"

// Parses art text for glyphs of `height` rows into `glyphs` by code (33 to 254). False with
// a reason (and its line) for anything malformed.
bool parseGlyphArt(const std::string& text, int height, std::map<int, GlyphRows>* glyphs,
                   std::string* error);
bool readGlyphArtFile(const std::string& path, int height, std::map<int, GlyphRows>* glyphs,
                      std::string* error);
