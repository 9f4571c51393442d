// Text measuring and drawing: lines, pen advance with spacing and kerning, and the per-glyph
// corner pipeline (italic slant, bend along an arc, rotation with perspective).
#include "gfx/TextLayout.h"

#include <cmath>
#include <numbers>

#include "platform/Utf8.h"

namespace kestrava::gfx {

namespace {

constexpr char16_t kNewline = 10;
constexpr int kSpace = 32;

// Returns the code unit after i, or 0 past the end. It is the right-hand character for kerning, so
// the last unit of a text is kerned against 0.
char16_t NextUnit(std::u16string_view text, std::size_t i) { return i + 1 < text.size() ? text[i + 1] : 0; }

// The pen advance of a character that has a glyph, before kerning; screen pixels.
float Advance(const Typeface& typeface, const Character& glyph, float size) {
  // Spacing is added before scaling, so it is in unscaled pixels. Example: width 10 and spacing 2
  // at size 1.5 give 18.
  return (static_cast<float>(glyph.outlay.width) + typeface.spacing) * size;
}

struct GlyphCorners {
  Point3 p[4];  // top-left, top-right, bottom-right, bottom-left; relative to the text origin
};

// The top edge starts at the pen plus the scaled outlay offset and is source.width·size long. The
// bottom corners move left by height·slant, so a positive slant leans the top to the right.
// Example: a 20-pixel glyph at slant 0.2 has its bottom edge 4 pixels left of its top edge. Every
// z is 0.
GlyphCorners SlantedCell(const Character& glyph, float penX, float penY, float size, float slant) {
  GlyphCorners g;
  const float height = static_cast<float>(glyph.source.height) * size;
  g.p[0] = {penX + static_cast<float>(glyph.outlay.x) * size, penY + static_cast<float>(glyph.outlay.y) * size, 0};
  g.p[1] = {g.p[0].x + static_cast<float>(glyph.source.width) * size, g.p[0].y, 0};
  g.p[2] = {g.p[1].x - height * slant, g.p[1].y + height, 0};
  g.p[3] = {g.p[0].x - height * slant, g.p[2].y, 0};
  return g;
}

// Turns the glyph rigidly by the arc angle of the pen position after it (e) on the circle of
// radius R − lineTop around (0, R). A line top on the centre has no defined angle: drawn unbent.
void Bend(GlyphCorners& g, float radius, float penAfter, float lineTop) {
  const float arcRadius = radius - lineTop;
  if (arcRadius == 0) return;
  // Angle is arc length over radius. Example: penAfter 100 on an arcRadius of 200 gives 0.5
  // radians.
  const float theta = penAfter / arcRadius;
  const float cosT = std::cos(theta), sinT = std::sin(theta);
  for (Point3& corner : g.p) {
    // Corners are taken relative to the point (penAfter, 0). That point lands at (R·sinθ,
    // R·(1−cosθ)), on the circle of radius R around (0, R). Every corner keeps its offset from it,
    // turned by θ.
    const float dx = corner.x - penAfter, dy = corner.y;
    corner.x = dx * cosT - dy * sinT + radius * sinT;
    corner.y = dx * sinT + dy * cosT - radius * (cosT - 1);
  }
}

// Only the first two columns of m are read, because corners arrive with z 0. Depth is the third
// row plus kPerspectiveDistance (400), and x, y are scaled by 400/depth. With the identity, depth
// is 400 and x, y stay unchanged. The depth is kept in z.
void RotateAndProject(GlyphCorners& g, const Matrix3& m) {
  for (Point3& corner : g.p) {
    const float depth = m[2][0] * corner.x + m[2][1] * corner.y + kPerspectiveDistance;
    const float x = (m[0][0] * corner.x + m[0][1] * corner.y) * kPerspectiveDistance / depth;
    const float y = (m[1][0] * corner.x + m[1][1] * corner.y) * kPerspectiveDistance / depth;
    corner = {x, y, depth};
  }
}

// A corner whose depth reaches 0 divides by zero in RotateAndProject. Glyphs with any non-finite
// coordinate are skipped, but the pen still advances past them.
bool IsFinite(const GlyphCorners& g) {
  for (const Point3& corner : g.p) {
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z)) return false;
  }
  return true;
}

struct DrawSettings {
  float x, y;  // origin
  int alpha;
  int color;
  float size;
  float slant;  // tan(italic)
};

void DrawGlyph(platform::Platform& platform, const Typeface& typeface, const Character& glyph, const GlyphCorners& g,
               const DrawSettings& settings) {
  const TypefaceData& data = *typeface.data;
  // This is the z part of the cross product of the top edge and the left edge. An unturned cell
  // gives width·height > 0, and a negative value means rotation has turned the glyph over.
  const float cross = (g.p[1].x - g.p[0].x) * (g.p[3].y - g.p[0].y) - (g.p[1].y - g.p[0].y) * (g.p[3].x - g.p[0].x);
  const bool mirrored = cross < 0;
  // A single quad per TypefaceData is rewritten with each glyph's texture, colour and corners just
  // before it is drawn.
  platform::QuadCorners& corners = platform.Corners(data.quad);
  const auto sx = static_cast<float>(glyph.source.x), sy = static_cast<float>(glyph.source.y);
  const auto sw = static_cast<float>(glyph.source.width), sh = static_cast<float>(glyph.source.height);
  // When the glyph is turned over, v runs from the bottom up and the corners are fed in reverse
  // order (3, 2, 1, 0). Each point still gets its own texel while the vertex winding stays the
  // same.
  if (mirrored) {
    SetQuadTexture(corners, data.textureWidth, data.textureHeight, sx, sy + sh, sw, -sh);
  } else {
    SetQuadTexture(corners, data.textureWidth, data.textureHeight, sx, sy, sw, sh);
  }
  SetQuadColor(corners, settings.color);
  for (int i = 0; i < 4; ++i) {
    const Point3& corner = g.p[mirrored ? 3 - i : i];
    platform::QuadVertex& vertex = corners[static_cast<std::size_t>(i)];
    vertex.x = settings.x + corner.x;
    vertex.y = settings.y + corner.y;
    vertex.z = corner.z;
  }
  platform.DrawQuad(data.quad, 0, 0, settings.alpha);
}

// Draws one line's count code units from position with the pen at line top penY.
void DrawLine(platform::Platform& platform, const Typeface& typeface, std::u16string_view text, std::size_t position,
              int count, float penY, const DrawSettings& settings) {
  const TypefaceData& data = *typeface.data;
  float penX = 0;
  // The count includes the newline. Units without a character entry are neither drawn nor
  // advanced.
  for (std::size_t i = position; i < position + static_cast<std::size_t>(count); ++i) {
    const Character* glyph = FindCharacter(data, text[i]);
    if (glyph == nullptr) continue;
    GlyphCorners g = SlantedCell(*glyph, penX, penY, settings.size, settings.slant);
    const float advance = Advance(typeface, *glyph, settings.size);
    // The bend angle comes from the pen position after the glyph, not before it.
    if (typeface.bendRadius != 0) Bend(g, typeface.bendRadius, penX + advance, penY);
    RotateAndProject(g, typeface.rotation);
    if (IsFinite(g)) DrawGlyph(platform, typeface, *glyph, g, settings);
    // Kerning against the next unit is scaled by size and added after the glyph is drawn.
    penX += advance + static_cast<float>(KerningAmount(data, text[i], NextUnit(text, i))) * settings.size;
  }
}

}  // namespace

void WidenText(std::string_view text, std::u16string& out) { platform::Utf8ToUtf16(text, out); }

LineMeasure MeasureTextLine(const Typeface& typeface, std::u16string_view text, std::size_t position, float size,
                            float& lineHeight) {
  // Past the end, the line has count 0, which is what stops MeasureText.
  if (position >= text.size()) {
    lineHeight = 0;
    return {};
  }
  const TypefaceData& data = *typeface.data;
  // Without a space character, lineHeight keeps the value it had from the previous line or from
  // the caller.
  if (const Character* space = FindCharacter(data, kSpace))
    lineHeight = static_cast<float>(space->outlay.height) * size;
  LineMeasure line;
  for (std::size_t i = position; i < text.size(); ++i) {
    // The count rises before the newline test, so the newline belongs to its line. Example:
    // "ab\ncd" from 0 gives count 3, and the next line starts at 3.
    ++line.count;
    if (text[i] == kNewline) break;
    if (const Character* glyph = FindCharacter(data, text[i])) {
      line.width +=
          Advance(typeface, *glyph, size) + static_cast<float>(KerningAmount(data, text[i], NextUnit(text, i))) * size;
    }
  }
  return line;
}

// An unknown id measures as zero. A trailing newline adds no empty line: "ab\n" is one line of
// count 3, and then position 3 returns count 0.
TextSize MeasureText(TypefaceRegistry& registry, int id, std::u16string_view text, float size) {
  const Typeface* typeface = FindTypeface(registry, id);
  if (typeface == nullptr) return {};
  if (size == kKeep) size = typeface->size;
  TextSize measured;
  float lineHeight = 0;
  for (std::size_t position = 0;;) {
    const LineMeasure line = MeasureTextLine(*typeface, text, position, size, lineHeight);
    if (line.count == 0) break;
    measured.width = std::max(measured.width, line.width);
    measured.height += lineHeight;
    position += static_cast<std::size_t>(line.count);
  }
  return measured;
}

TextSize MeasureText(TypefaceRegistry& registry, int id, std::string_view text, float size) {
  // The converted text lives in registry.scratch and replaces any earlier conversion held there.
  WidenText(text, registry.scratch);
  return MeasureText(registry, id, std::u16string_view(registry.scratch), size);
}

float TypefaceTextWidth(TypefaceRegistry& registry, int id, std::string_view text, float size) {
  return MeasureText(registry, id, text, size).width;
}

float TypefaceTextHeight(TypefaceRegistry& registry, int id, std::string_view text, float size) {
  return MeasureText(registry, id, text, size).height;
}

float TypefaceTextWidth(TypefaceRegistry& registry, int id, std::u16string_view text, float size) {
  return MeasureText(registry, id, text, size).width;
}

float TypefaceTextHeight(TypefaceRegistry& registry, int id, std::u16string_view text, float size) {
  return MeasureText(registry, id, text, size).height;
}

void DrawTypefaceText(TypefaceRegistry& registry, int id, float x, float y, std::u16string_view text, int transparency,
                      int color, float size, float italic) {
  const Typeface* typeface = FindTypeface(registry, id);
  if (typeface == nullptr) return;
  // The keep values are resolved before the empty-text and no-image checks.
  if (transparency == kKeepInt) transparency = typeface->transparency;
  if (color == kKeepInt) color = typeface->color;
  if (size == kKeep) size = typeface->size;
  if (italic == kKeep) italic = typeface->italic;
  if (text.empty() || typeface->data->quad == 0) return;
  // Italic degrees become a horizontal slant per pixel of height. Example: 45° gives tan 45° = 1.
  const DrawSettings settings{x, y, transparency, color, size, std::tan(italic * std::numbers::pi_v<float> / 180.0f)};
  float penY = 0, lineHeight = 0;
  // position is below the text size here, so each line has count ≥ 1 and the loop always advances.
  // penY grows by each line's height.
  for (std::size_t position = 0; position < text.size();) {
    const LineMeasure line = MeasureTextLine(*typeface, text, position, size, lineHeight);
    DrawLine(registry.platform, *typeface, text, position, line.count, penY, settings);
    penY += lineHeight;
    position += static_cast<std::size_t>(line.count);
  }
}

void DrawTypefaceText(TypefaceRegistry& registry, int id, float x, float y, std::string_view text, int transparency,
                      int color, float size, float italic) {
  WidenText(text, registry.scratch);
  DrawTypefaceText(registry, id, x, y, std::u16string_view(registry.scratch), transparency, color, size, italic);
}

}  // namespace kestrava::gfx
