/*
 * Draws a sample text with the program's own text drawing on the headless platform and saves it as
 * a picture. A first draw only records quads, and DrawnBounds finds their extreme corners. The
 * records are then cleared, and the text is drawn again, shifted so that the lowest corner lands
 * at the padding. The screen is cleared to the background colour before that second draw, and the
 * screenshot is taken at the measured size.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/TextLayout.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::typeface_tool {

namespace {

// Starts inverted so that the first corner sets every bound; with no quads the bounds stay
// inverted, and RenderSample refuses that case before using them.
struct Bounds {
  float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
};

Bounds DrawnBounds(const platform::HeadlessPlatform& platform) {
  Bounds bounds;
  for (const auto& quad : platform.DrawnQuads()) {
    for (const auto& corner : quad.corners) {
      bounds.minX = std::min(bounds.minX, corner.x);
      bounds.minY = std::min(bounds.minY, corner.y);
      bounds.maxX = std::max(bounds.maxX, corner.x);
      bounds.maxY = std::max(bounds.maxY, corner.y);
    }
  }
  return bounds;
}

}  // namespace

std::optional<std::string> RenderSample(const RenderOptions& options) {
  platform::HeadlessPlatform platform;
  gfx::TypefaceRegistry registry(platform);
  const std::optional<int> id = gfx::LoadTypeface(registry, -1, options.typefacePath);
  if (!id) return "cannot read typeface " + options.typefacePath;
  if (gfx::FindTypeface(registry, *id)->data->quad == 0)
    return "typeface " + options.typefacePath + " has no glyph image";
  gfx::SetTypefaceBend(registry, *id, options.bend);
  gfx::RotateTypeface(registry, *id, options.rotate, 0, 0);
  const auto draw = [&](float x, float y) {
    gfx::DrawTypefaceText(registry, *id, x, y, options.text, 255, options.color, options.size, options.italic);
  };
  // A first pass finds the extent of the drawn glyph cells; the picture is sized to hold them.
  draw(0, 0);
  const Bounds bounds = DrawnBounds(platform);
  // Checked before the bounds are used, since an empty record leaves them inverted.
  if (platform.DrawnQuads().empty()) return "the typeface draws nothing for this text";
  platform.ClearRecords();
  const auto pad = static_cast<float>(options.padding);
  // Example: corners from x = -3 to x = 97 with padding 16 give ceil(100 + 32) = 132 pixels.
  const float extentX = std::ceil(bounds.maxX - bounds.minX + 2 * pad);
  const float extentY = std::ceil(bounds.maxY - bounds.minY + 2 * pad);
  // Written as a negated <= so that a NaN extent is refused too.
  if (!(extentX <= 8192 && extentY <= 8192)) return "the drawn text is too large for a picture (8192 pixels at most)";
  const int width = static_cast<int>(extentX), height = static_cast<int>(extentY);
  platform.SetFilter(platform::Filter::Linear);  // as in the game once its images are loaded
  platform.ClearScreen(options.background);
  platform.BeginQuadPass();
  // Shifting by pad minus the lowest corner puts the leftmost and topmost corners at the padding.
  draw(pad - bounds.minX, pad - bounds.minY);
  platform.EndQuadPass();
  if (!platform.SaveScreenshot(options.outputPath, width, height)) return "cannot write " + options.outputPath;
  return std::nullopt;
}

}  // namespace kestrava::typeface_tool
