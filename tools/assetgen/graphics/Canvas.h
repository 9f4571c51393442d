// The small drawing toolkit shared by every picture family: an RGBA canvas over cairo, colours,
// deterministic noise and the recurring shapes of the art style (bevelled plates, hazard stripes,
// rivets, soft glows, chamfered sci-fi frames).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace kestrava::assetgen {

// Straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB as written in art tools (not the game's 0xBBGGRR).
constexpr Rgba Hex(std::uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}
Rgba Mix(Rgba from, Rgba to, double t);
Rgba Scale(Rgba colour, double factor);  // brightness, alpha kept
Rgba WithAlpha(Rgba colour, double alpha);

// Palette of the art direction, shared so that every family agrees.
namespace palette {
inline constexpr Rgba kSteelDark = Hex(0x1b2128);
inline constexpr Rgba kSteel = Hex(0x2c343d);
inline constexpr Rgba kSteelLight = Hex(0x4a5663);
inline constexpr Rgba kSeam = Hex(0x0c0f13);
inline constexpr Rgba kHazardYellow = Hex(0xf2b41c);
inline constexpr Rgba kHazardBlack = Hex(0x15171a);
inline constexpr Rgba kColdBlue = Hex(0x4fb6ff);
inline constexpr Rgba kCyan = Hex(0x38f2ff);
inline constexpr Rgba kUiSteel = Hex(0x3d5a78);
inline constexpr Rgba kUiSteelDark = Hex(0x16222f);
inline constexpr Rgba kAcid = Hex(0x8cff2a);
inline constexpr Rgba kAcidDark = Hex(0x2f6e12);
inline constexpr Rgba kBlood = Hex(0xb01818);
}  // namespace palette

// An ARGB32 cairo image with its context. Owns both.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Premultiplied B G R A bytes of pixel (x, y); call Flush() before and MarkDirty() after edits.
  std::uint8_t* Pixel(int x, int y);
  void Flush();
  void MarkDirty();

  // Throws std::runtime_error naming the path when the file can't be written.
  void WritePng(const std::string& path) const;

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// Saves the context state for one scope.
class SavedState {
 public:
  explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~SavedState() { cairo_restore(cr_); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  cairo_t* cr_;
};

// Deterministic randomness: everything is seeded, nothing reads the clock.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(Hash(seed, 0x9e3779b9u) | 1u) {}
  std::uint32_t Next();
  double Uniform(double low = 0.0, double high = 1.0);
  int Int(int low, int high);  // inclusive

 private:
  std::uint32_t state_;
};
double ValueNoise(double x, double y, std::uint32_t seed);        // smooth, 0..1
double Fbm(double x, double y, int octaves, std::uint32_t seed);  // 0..1

// Paths and fills.
void SetColour(cairo_t* cr, Rgba colour);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgba colour);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void ChamferRectPath(cairo_t* cr, double x, double y, double w, double h, double cut);
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom);
void FillPathVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba colour);

// A gaussian-like round light (alpha falls off smoothly to 0 at radius).
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgba colour);
// Same falloff stretched into an ellipse.
void EllipseGlow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba colour);

// Diagonal stripes clipped to the rectangle; phase shifts them along the diagonal.
void HazardStripes(cairo_t* cr, double x, double y, double w, double h, double stripe, Rgba a, Rgba b,
                   double phase = 0.0);
// A raised metal plate: light top-left edge, dark bottom-right edge.
void BevelRect(cairo_t* cr, double x, double y, double w, double h, double depth, Rgba light, Rgba dark);
void Rivet(cairo_t* cr, double x, double y, double radius, Rgba base);

// Text with the DejaVu faces; x, y is the anchor, align -1 left, 0 centre, 1 right, y the baseline.
void DrawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgba colour, bool bold,
              int align = -1, double letterSpacing = 0.0);
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold, double letterSpacing = 0.0);

// Per-pixel brightness variation of an area, multiplied into colour (alpha untouched).
void AddGrain(Canvas& canvas, int x, int y, int w, int h, double amount, double scale, std::uint32_t seed);
// Multiplies every pixel's alpha by a mask function's value in 0..1.
template <typename MaskFn>
void MultiplyAlpha(Canvas& canvas, MaskFn mask) {
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      double m = mask(x, y);
      std::uint8_t* p = canvas.Pixel(x, y);
      for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(p[c] * m + 0.5);
    }
  }
  canvas.MarkDirty();
}

// Draws another canvas scaled into a rectangle (smooth filtering).
void Blit(cairo_t* cr, const Canvas& source, double x, double y, double w, double h, double alpha = 1.0);

// Frees the process-wide caches of cairo and fontconfig (fonts, patterns), so that a leak checker
// sees only real leaks. Call once at exit, after the last Canvas is gone.
void ReleaseGraphicsLibraries();

}  // namespace kestrava::assetgen
