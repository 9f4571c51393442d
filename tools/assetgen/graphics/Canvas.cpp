/*
 * Implements the drawing toolkit over cairo: colour arithmetic, the Canvas that owns one ARGB32
 * surface and its context, a seeded hash that drives both the xorshift generator and the value
 * noise, and the path, fill, glow, text and pixel helpers. Most helpers draw through a cairo_t and
 * leave their colour, line width or path state on it; the ones that change the transform or clip
 * wrap that in SavedState. Direct pixel work (AddGrain, MultiplyAlpha) brackets its edits with
 * Flush and MarkDirty, so cairo's drawing and the raw bytes stay in step.
 */
#include "Canvas.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace kestrava::assetgen {

Rgba Mix(Rgba from, Rgba to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

// Channels are clamped after scaling, so brightening saturates: red 0.7 times 1.8 is 1.26, kept as
// 1.0.
Rgba Scale(Rgba colour, double factor) {
  return {std::clamp(colour.r * factor, 0.0, 1.0), std::clamp(colour.g * factor, 0.0, 1.0),
          std::clamp(colour.b * factor, 0.0, 1.0), colour.a};
}

Rgba WithAlpha(Rgba colour, double alpha) {
  colour.a = alpha;
  return colour;
}

// Antialiasing is set once on the context, so every later drawing on this canvas inherits it.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

// The source is left with null pointers, which the destructor's checks skip, so only one Canvas
// ever frees a surface and context pair.
Canvas::Canvas(Canvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)),
      width_(other.width_),
      height_(other.height_) {}

// Swapping hands this canvas's old surface to other, which frees it when other is destroyed.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
  std::swap(surface_, other.surface_);
  std::swap(cr_, other.cr_);
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  return *this;
}

// The row offset uses cairo's stride, which may exceed width times 4; there is no bounds check, so
// x and y must lie inside the canvas.
std::uint8_t* Canvas::Pixel(int x, int y) {
  return cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_) + x * 4;
}

void Canvas::Flush() { cairo_surface_flush(surface_); }
void Canvas::MarkDirty() { cairo_surface_mark_dirty(surface_); }

void Canvas::WritePng(const std::string& path) const {
  // Drawing may still be pending on the surface; flushing makes the file show all of it.
  cairo_surface_flush(surface_);
  if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

// Deterministic: equal inputs always give the same value, which keeps every seeded picture
// identical from run to run.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h = a * 0x85ebca6bu ^ (b + 0x7f4a7c15u) * 0xc2b2ae35u ^ (c + 0x165667b1u) * 0x27d4eb2fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Xorshift with shifts 13, 17 and 5; a zero state would stay zero for ever, which the
// constructor's "| 1" rules out.
std::uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Dividing by 2^32 keeps the fraction in [0, 1), so the result reaches low but never high.
double Rng::Uniform(double low, double high) { return low + (high - low) * (Next() / 4294967296.0); }

// Inclusive by taking the modulo of the span plus one: Int(3, 5) is 3 plus Next() modulo 3, so 3,
// 4 or 5.
int Rng::Int(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1)); }

namespace {

// Divides by 2^32 - 1, so corner values cover 0..1 inclusive; negative coordinates wrap when cast
// but still hash consistently.
double Lattice(int x, int y, std::uint32_t seed) {
  return Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) / 4294967295.0;
}

// Smoothstep 3t^2 - 2t^3 has zero slope at 0 and 1, so neighbouring noise cells join without
// creases; t 0.5 stays 0.5.
double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

// Bilinear blend of the four surrounding lattice values with smoothed fractions; floor rather than
// truncation keeps negatives in the right cell, e.g. x -0.3 gives ix -1 and a fraction of 0.7.
double ValueNoise(double x, double y, std::uint32_t seed) {
  int ix = static_cast<int>(std::floor(x));
  int iy = static_cast<int>(std::floor(y));
  double fx = Smooth(x - ix);
  double fy = Smooth(y - iy);
  double top = Lattice(ix, iy, seed) + (Lattice(ix + 1, iy, seed) - Lattice(ix, iy, seed)) * fx;
  double bottom = Lattice(ix, iy + 1, seed) + (Lattice(ix + 1, iy + 1, seed) - Lattice(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

// Each octave adds finer noise at half the weight with its own seed offset by 101; dividing by the
// summed weights keeps the result in 0..1 (3 octaves: total 0.875). At least one octave is needed,
// or the division is 0/0.
double Fbm(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, weight = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + i * 101u) * weight;
    total += weight;
    // A factor just off 2 keeps the lattice points of successive octaves from lining up.
    x *= 2.03;
    y *= 2.03;
    weight *= 0.5;
  }
  return sum / total;
}

void SetColour(cairo_t* cr, Rgba colour) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a); }

// Leaves colour as the context's source for any drawing that follows.
void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgba colour) {
  SetColour(cr, colour);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The radius is capped at half the shorter side, so an oversized radius yields a capsule instead
// of overlapping arcs; the new sub-path keeps a line from joining the previous point.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  radius = std::min({radius, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Cuts each corner at 45 degrees, cut pixels along both edges, giving an eight-point outline.
void ChamferRectPath(cairo_t* cr, double x, double y, double w, double h, double cut) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + cut, y);
  cairo_line_to(cr, x + w - cut, y);
  cairo_line_to(cr, x + w, y + cut);
  cairo_line_to(cr, x + w, y + h - cut);
  cairo_line_to(cr, x + w - cut, y + h);
  cairo_line_to(cr, x + cut, y + h);
  cairo_line_to(cr, x, y + h - cut);
  cairo_line_to(cr, x, y + cut);
  cairo_close_path(cr);
}

// Fills and consumes the current path; the gradient runs in user space from y0 to y1, and cairo's
// default padding gives points above y0 the top colour and below y1 the bottom one.
void FillPathVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom) {
  cairo_rectangle(cr, x, y, w, h);
  FillPathVertical(cr, y, y + h, top, bottom);
}

void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba colour) {
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

namespace {

// Falloff exp(-4 d^2) resampled into gradient stops, so the edge reaches zero exactly.
void AddGlowStops(cairo_pattern_t* pattern, Rgba colour) {
  // Subtracting exp(-4) and rescaling makes falloff exactly 1 at the centre and 0 at the rim; at d
  // 0.5 it is (0.368 - 0.018) / 0.982, about 0.356, times the colour's alpha.
  constexpr int kStops = 16;
  for (int i = 0; i <= kStops; ++i) {
    double d = static_cast<double>(i) / kStops;
    double falloff = (std::exp(-4.0 * d * d) - std::exp(-4.0)) / (1.0 - std::exp(-4.0));
    cairo_pattern_add_color_stop_rgba(pattern, d, colour.r, colour.g, colour.b, colour.a * falloff);
  }
}

}  // namespace

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgba colour) {
  EllipseGlow(cr, cx, cy, radius, radius, colour);
}

// Scaling by rx and ry stretches both the unit circle and its radial pattern into the ellipse; a
// zero radius would make the matrix singular, hence the early return. SavedState undoes the
// translate and scale.
void EllipseGlow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba colour) {
  if (rx <= 0 || ry <= 0) return;
  SavedState saved(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  AddGlowStops(pattern, colour);
  cairo_set_source(cr, pattern);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

// Fills the whole rectangle with a, then adds parallelogram bands of b, each stripe wide and
// leaning h to the right, every 2 stripe. Starting the first band at -h - 2 stripe plus phase
// reaches past the left edge so the lower-left corner is covered too; with w 40, h 10 and stripe
// 5, bands start at -20, -10, ... up to 40, all filled at once and clipped.
void HazardStripes(cairo_t* cr, double x, double y, double w, double h, double stripe, Rgba a, Rgba b, double phase) {
  SavedState saved(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  FillRect(cr, x, y, w, h, a);
  SetColour(cr, b);
  double span = w + h;
  for (double s = -h - 2 * stripe + phase; s < span; s += 2 * stripe) {
    cairo_move_to(cr, x + s, y + h);
    cairo_line_to(cr, x + s + stripe, y + h);
    cairo_line_to(cr, x + s + stripe + h, y);
    cairo_line_to(cr, x + s + h, y);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

// Two six-sided border strips of width depth: the light one along the left and top edges, the dark
// one along the right and bottom, meeting on diagonals at the top-right and bottom-left corners.
// The interior is not painted.
void BevelRect(cairo_t* cr, double x, double y, double w, double h, double depth, Rgba light, Rgba dark) {
  SetColour(cr, light);
  cairo_move_to(cr, x, y + h);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w - depth, y + depth);
  cairo_line_to(cr, x + depth, y + depth);
  cairo_line_to(cr, x + depth, y + h - depth);
  cairo_close_path(cr);
  cairo_fill(cr);
  SetColour(cr, dark);
  cairo_move_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x + depth, y + h - depth);
  cairo_line_to(cr, x + w - depth, y + h - depth);
  cairo_line_to(cr, x + w - depth, y + depth);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The gradient's inner circle sits up-left of centre by 0.4 radius, giving a highlight there; both
// stops keep the base alpha.
void Rivet(cairo_t* cr, double x, double y, double radius, Rgba base) {
  cairo_pattern_t* pattern = cairo_pattern_create_radial(x - radius * 0.4, y - radius * 0.4, 0, x, y, radius);
  Rgba hi = Scale(base, 1.8);
  Rgba lo = Scale(base, 0.45);
  cairo_pattern_add_color_stop_rgba(pattern, 0, hi.r, hi.g, hi.b, base.a);
  cairo_pattern_add_color_stop_rgba(pattern, 1, lo.r, lo.g, lo.b, base.a);
  cairo_set_source(cr, pattern);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

namespace {

// Cairo's simple font API selects the family by name; fontconfig resolves the actual face, which
// is why ReleaseGraphicsLibraries also shuts fontconfig down.
void SelectFace(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

}  // namespace

// The whole string's advance plus letterSpacing for each gap between bytes, n - 1 gaps: "ABC" with
// spacing 2 gets 4 extra. Counts are of bytes, not UTF-8 characters.
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold, double letterSpacing) {
  SelectFace(cr, size, bold);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  double spacing = text.empty() ? 0.0 : letterSpacing * static_cast<double>(text.size() - 1);
  return extents.x_advance + spacing;
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgba colour, bool bold, int align,
              double letterSpacing) {
  double width = TextWidth(cr, text, size, bold, letterSpacing);
  // Uses the spaced width, so centred and right-aligned spaced text lands where TextWidth
  // predicts.
  double start = align < 0 ? x : align == 0 ? x - width / 2 : x - width;
  SetColour(cr, colour);
  if (letterSpacing == 0.0) {
    cairo_move_to(cr, start, y);
    cairo_show_text(cr, text.c_str());
    return;
  }
  // With spacing, each byte is drawn alone and the pen advances by its own advance plus the
  // spacing, matching TextWidth's sum.
  double pen = start;
  for (char ch : text) {
    char glyph[2] = {ch, 0};
    cairo_move_to(cr, pen, y);
    cairo_show_text(cr, glyph);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, glyph, &extents);
    pen += extents.x_advance + letterSpacing;
  }
}

// The area is clipped to the canvas. The factor is 1 + amount times (0.6 fine + 1.4 coarse), both
// terms in -0.5..0.5, so it stays within 1 ± amount. Channels are premultiplied, so each is capped
// at the pixel's alpha: alpha 128, channel 120, factor 1.2 gives 144, stored as 128.
void AddGrain(Canvas& canvas, int x, int y, int w, int h, double amount, double scale, std::uint32_t seed) {
  canvas.Flush();
  for (int py = std::max(0, y); py < std::min(canvas.height(), y + h); ++py) {
    for (int px = std::max(0, x); px < std::min(canvas.width(), x + w); ++px) {
      double fine = Hash(px, py, seed) / 4294967295.0 - 0.5;
      double coarse = Fbm(px / scale, py / scale, 3, seed + 7) - 0.5;
      double factor = 1.0 + amount * (fine * 0.6 + coarse * 1.4);
      std::uint8_t* p = canvas.Pixel(px, py);
      for (int c = 0; c < 3; ++c) {
        p[c] = static_cast<std::uint8_t>(std::clamp(p[c] * factor, 0.0, static_cast<double>(p[3])));
      }
    }
  }
  canvas.MarkDirty();
}

// The scale maps the source's full size onto w by h; alpha fades the whole picture, and SavedState
// restores the source and matrix afterwards.
void Blit(cairo_t* cr, const Canvas& source, double x, double y, double w, double h, double alpha) {
  SavedState saved(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / source.width(), h / source.height());
  cairo_set_source_surface(cr, source.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint_with_alpha(cr, alpha);
}

void ReleaseGraphicsLibraries() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace kestrava::assetgen
