// Measuring and drawing text with a typeface. Lines break only at newlines (code 10). Texts are
// UTF-16 code units, or UTF-8 (the program's 8-bit text), decoded strictly.
#pragma once

#include <string_view>

#include "gfx/Typeface.h"

namespace kestrava::gfx {

inline constexpr float kPerspectiveDistance = 400.0f;

struct LineMeasure {
  int count = 0;       // code units of the line, its newline included
  float width = 0.0f;  // pen advance, screen pixels
};

struct TextSize {
  float width = 0.0f;   // widest line
  float height = 0.0f;  // sum of the line heights
};

// One line from position; lineHeight becomes the space character's line height times size (kept
// when there is no space character; 0 at the end of the text).
LineMeasure MeasureTextLine(const Typeface& typeface, std::u16string_view text, std::size_t position, float size,
                            float& lineHeight);
// size −65535 uses the typeface's size.
TextSize MeasureText(TypefaceRegistry& registry, int id, std::u16string_view text, float size = kKeep);
TextSize MeasureText(TypefaceRegistry& registry, int id, std::string_view text, float size = kKeep);
float TypefaceTextWidth(TypefaceRegistry& registry, int id, std::string_view text, float size = kKeep);
float TypefaceTextHeight(TypefaceRegistry& registry, int id, std::string_view text, float size = kKeep);
float TypefaceTextWidth(TypefaceRegistry& registry, int id, std::u16string_view text, float size = kKeep);
float TypefaceTextHeight(TypefaceRegistry& registry, int id, std::u16string_view text, float size = kKeep);

// Origin (the first line's top-left pen position) at x, y. The keep values use the typeface's own
// transparency, colour, size and italic.
void DrawTypefaceText(TypefaceRegistry& registry, int id, float x, float y, std::u16string_view text,
                      int transparency = kKeepInt, int color = kKeepInt, float size = kKeep, float italic = kKeep);
void DrawTypefaceText(TypefaceRegistry& registry, int id, float x, float y, std::string_view text,
                      int transparency = kKeepInt, int color = kKeepInt, float size = kKeep, float italic = kKeep);

// The UTF-16 code units of a UTF-8 text, into out; each ill-formed sequence becomes U+FFFD.
void WidenText(std::string_view text, std::u16string& out);

}  // namespace kestrava::gfx
