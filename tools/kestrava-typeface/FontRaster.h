// Rasterising a TrueType font (FreeType) into a typeface: one glyph image with a cell per
// character, the character table and the font's kerning pairs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TypefaceContent.h"

namespace kestrava::typeface_tool {

struct RasterOptions {
  std::string fontPath;
  int pixelSize = 16;
  int first = 32, last = 255;  // character codes
  std::vector<int> skip;       // codes left out
  std::vector<int> duplicate;  // codes listed a second time, with a second cell of the same glyph
  int margin = 10;             // cell margin around the line box: Outlay X = Y = −margin
  int lineHeight = 0;          // pixels; 0 takes the font's own line spacing
  int kerningPairs = -1;       // the strongest pairs kept; −1 keeps all
  float outline = 0;           // radius of a dark edge around each glyph, pixels
  float glow = 0;              // radius of a soft light halo, pixels
  int imageWidth = 1024;       // glyph image width, pixels
};

// The error text on failure.
std::optional<std::string> RasterizeFont(const RasterOptions& options, TypefaceContent& content);

}  // namespace kestrava::typeface_tool
