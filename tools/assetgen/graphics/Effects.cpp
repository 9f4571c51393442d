// Shots, blood, glows, particles and crosshairs. Most of these are tinted or drawn additively by the
// game, so they are painted in white or light tones and let the tint bring the colour.
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrava::assetgen {

namespace {

// Hermite ease: x below edge0 gives 0, x above edge1 gives 1, and an S curve runs between. For
// edges 0.85 and 1.15 with x at 1.0, t is 0.5 and the result is 0.5.
double SmoothStep(double edge0, double edge1, double x) {
  double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Writes straight colour with the given alpha into one pixel (replacing what is there).
void PutPixel(Canvas& canvas, int x, int y, Rgba colour, double alpha) {
  std::uint8_t* p = canvas.Pixel(x, y);
  // Clamping first keeps every byte within 0..255, even when a caller passes a summed alpha above
  // 1, as the ring painter can.
  alpha = std::clamp(alpha, 0.0, 1.0);
  // Colour bytes are stored already multiplied by alpha, in blue, green, red, alpha order. White
  // at alpha 0.5 becomes 128, 128, 128, 128 after the +0.5 rounding.
  p[0] = static_cast<std::uint8_t>(colour.b * alpha * 255 + 0.5);
  p[1] = static_cast<std::uint8_t>(colour.g * alpha * 255 + 0.5);
  p[2] = static_cast<std::uint8_t>(colour.r * alpha * 255 + 0.5);
  p[3] = static_cast<std::uint8_t>(alpha * 255 + 0.5);
}

// ---- shots (x is the direction of flight) -----------------------------------------------------

void PaintFlameShot(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  // Layers go from a wide dim orange body to a small near-white core. Each layer is centred
  // further right, so the hottest part sits at the leading edge in the direction of flight.
  EllipseGlow(cr, w * 0.55, h / 2, w * 0.5, h * 0.48, Hex(0xff4a10, 0.85));
  // A fixed seed gives the same five flame tongues each time the asset is generated.
  Rng rng(3);
  for (int i = 0; i < 5; ++i) {
    EllipseGlow(cr, rng.Uniform(w * 0.2, w * 0.6), rng.Uniform(h * 0.25, h * 0.75), w * 0.3, h * 0.18,
                Hex(0xff8a20, 0.7));
  }
  EllipseGlow(cr, w * 0.62, h / 2, w * 0.3, h * 0.3, Hex(0xffd060, 0.95));
  EllipseGlow(cr, w * 0.68, h / 2, w * 0.16, h * 0.14, Hex(0xfffbe0, 1.0));
}

// Half the width serves as both centre coordinates and the outer radius, so a square canvas is
// expected, as the 16 x 16 and 8 x 8 entries give. The inner glows shift 0.5 and 1 pixel right to
// lean the hot core forward.
void PaintPlasmaBall(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double c = canvas.width() / 2.0;
  Glow(cr, c, c, c, Hex(0xbfbfbf, 0.8));
  Glow(cr, c + 0.5, c, c * 0.55, Hex(0xffffff, 0.95));
  Glow(cr, c + 1, c, c * 0.25, Hex(0xffffff, 1.0));
}

// A bright crescent wave front with a glowing tail: reads as a fast energy bolt.
void PaintCrescentShot(Canvas& canvas, int arcs) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  EllipseGlow(cr, w * 0.45, h / 2, w * 0.5, h * 0.5, Hex(0xb0b0b0, 0.55));
  for (int i = 0; i < arcs; ++i) {
    // Each further arc sits 0.35 of the width behind the last. On the 16-wide rifle shot the first
    // front is at 13.6 and the second at 8, each with its back 6.4 pixels behind.
    double front = w * (0.85 - i * 0.35);
    double back = front - w * 0.4;
    // Both control points lie on the front, so the curve bulges forward between the top and bottom
    // ends at the back. The first pass lays a wide soft halo and the second a thin white core over
    // it.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, back, h * 0.06);
      cairo_curve_to(cr, front, h * 0.25, front, h * 0.75, back, h * 0.94);
      SetColour(cr, pass == 0 ? Hex(0xdcdcdc, 0.6) : Hex(0xffffff, 1.0));
      cairo_set_line_width(cr, pass == 0 ? w * 0.32 : w * 0.13);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
  EllipseGlow(cr, w * 0.6, h / 2, w * 0.25, h * 0.18, Hex(0xffffff, 0.9));
}

// ---- blood -------------------------------------------------------------------------------------

struct Blob {
  double x, y, r;
};

// Builds the splash as circles drawn from one generator seeded with seed: a jittered core,
// overlapping lobes around it, rays of droplets and loose specks.
std::vector<Blob> SplashBlobs(double w, double h, std::uint32_t seed) {
  Rng rng(seed);
  std::vector<Blob> blobs;
  double cx = w / 2 + rng.Uniform(-6, 6), cy = h / 2 + rng.Uniform(-6, 6);
  // The core radius is 15 to 20 percent of the shorter side; on a 152 x 150 splash that is 22.5 to
  // 30 pixels.
  double core = std::min(w, h) * rng.Uniform(0.15, 0.2);
  blobs.push_back({cx, cy, core});
  int lobes = rng.Int(4, 8);
  for (int i = 0; i < lobes; ++i) {
    double a = rng.Uniform(0, 2 * M_PI), d = core * rng.Uniform(0.5, 1.0);
    blobs.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d, core * rng.Uniform(0.35, 0.6)});
  }
  // Rays of shrinking droplets thrown outwards.
  int rays = rng.Int(8, 14);
  for (int i = 0; i < rays; ++i) {
    double a = rng.Uniform(0, 2 * M_PI);
    double d = core * 0.8, r = core * rng.Uniform(0.22, 0.4);
    double limit = std::min(w, h) * 0.47;
    // A ray stops once a droplet would pass 47 percent of the shorter side or its radius falls to
    // 1.2 pixels. Radii shrink by 0.72 to 0.9 every step, so the loop always ends.
    while (d + r < limit && r > 1.2) {
      blobs.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d, r});
      // Gaps of 0.9 to 2.2 radii let some droplets overlap and others stand apart.
      d += r * rng.Uniform(0.9, 2.2);
      r *= rng.Uniform(0.72, 0.9);
    }
  }
  // Ten specks of radius 1.2 to 3.2 are scattered 25 to 44 percent of the shorter side from the
  // centre, independent of the rays.
  for (int i = 0; i < 10; ++i) {
    double a = rng.Uniform(0, 2 * M_PI), d = std::min(w, h) * rng.Uniform(0.25, 0.44);
    blobs.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d, rng.Uniform(1.2, 3.2)});
  }
  return blobs;
}

// Metaball field: 1 at a blob's radius, shading by depth gives a wet, darker middle.
void PaintSplash(Canvas& canvas, Rgba light, Rgba dark, std::uint32_t seed) {
  double w = canvas.width(), h = canvas.height();
  std::vector<Blob> blobs = SplashBlobs(w, h, seed);
  // Raw byte writes run between Flush and MarkDirty, the order every per-pixel painter here keeps.
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      double field = 0;
      for (const Blob& b : blobs) {
        double dx = x + 0.5 - b.x, dy = y + 0.5 - b.y;
        // Each blob adds (r squared over distance squared) squared, which is exactly 1 on its rim.
        // The 0.01 keeps a pixel centre on a blob centre from dividing by zero.
        double q = b.r * b.r / (dx * dx + dy * dy + 0.01);
        field += q * q;  // fourth power: drops merge only where they nearly touch
      }
      // Centred noise scaled by 0.5 nudges the field, so edges wobble instead of tracing perfect
      // circles.
      double edgeNoise = (Fbm(x / 9.0, y / 9.0, 3, seed) - 0.5) * 0.5;
      // Coverage ramps from 0 at field 0.85 to 1 at 1.15, putting the edge near each blob's
      // radius. Pixels with no coverage are skipped and keep what the canvas already holds.
      double coverage = SmoothStep(0.85, 1.15, field + edgeNoise);
      if (coverage <= 0) continue;
      // Depth rises between field 1 and 30, so only the heavily overlapped middle darkens. Colour
      // moves up to 80 percent toward dark, plus speckle of at most 0.08 from a 32-bit hash scaled
      // by 4294967295. Alpha runs from 0.82 at the rim to 1 in the middle.
      double depth = SmoothStep(1.0, 30.0, field);
      Rgba colour = Mix(light, dark, depth * 0.8 + (Hash(x, y, seed) / 4294967295.0) * 0.08);
      PutPixel(canvas, x, y, colour, coverage * (0.82 + depth * 0.18));
    }
  }
  canvas.MarkDirty();
}

// Light, slightly desaturated red: reads as blood untinted and keeps a strong green channel for the
// green tint the game lays over alien blood.
constexpr Rgba kBloodLight = Hex(0xe07868);
constexpr Rgba kBloodDark = Hex(0xb85850);

// ---- glows and particles -------------------------------------------------------------------------

void PaintSoftGlow(Canvas& canvas) {
  // The radius is half the width, so on a square canvas the glow reaches the edges. The same
  // painter serves 45, 47 and 76 at their own sizes.
  double c = canvas.width() / 2.0;
  Glow(canvas.cr(), c, canvas.height() / 2.0, c, Hex(0xffffff, 1.0));
}

// A broad 75 percent glow sits under a full-strength core of 40 percent radius.
void PaintHotSpark(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double c = canvas.width() / 2.0;
  Glow(cr, c, c, c, Hex(0xffffff, 0.75));
  Glow(cr, c, c, c * 0.4, Hex(0xffffff, 1.0));
}

// A beam from the top-left corner: turned about that corner it sweeps like a siren light.
void PaintCornerBeam(Canvas& canvas) {
  double w = canvas.width();
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      double px = x + 0.5, py = y + 0.5;
      // Distance is measured from the top-left corner in widths. The angle stays within 0 to pi/2
      // because both coordinates are positive.
      double d = std::sqrt(px * px + py * py) / w;
      double angle = std::atan2(py, px);  // 0 .. pi/2; the beam is centred at pi/4
      // Gaussian falloff of 0.32 radians around the diagonal. The fade reaches zero at 1.35
      // widths, just short of a square's far corner at about 1.41.
      double spread = std::exp(-std::pow((angle - M_PI / 4) / 0.32, 2));
      double fade = std::max(0.0, 1.0 - d / 1.35);
      // Worked example: on the diagonal at d 0.5, spread is 1 and fade squared is 0.397. The
      // corner boost of 1 + 0.8e^-4 = 1.015 gives alpha 0.403; near the corner the boost
      // approaches 1.8 before the clamp at 1.
      double alpha = std::min(1.0, spread * fade * fade * (1.0 + 0.8 * std::exp(-d * 8)));
      PutPixel(canvas, x, y, Hex(0xffffff), alpha);
    }
  }
  canvas.MarkDirty();
}

// A soft round glow plus two thin crossed ellipses, one wide and one tall, make a four-pointed
// star, topped by a small bright centre.
void PaintStarSparkle(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double c = canvas.width() / 2.0;
  Glow(cr, c, c, c * 0.6, Hex(0xffffff, 0.6));
  EllipseGlow(cr, c, c, c, c * 0.12, Hex(0xffffff, 1.0));
  EllipseGlow(cr, c, c, c * 0.12, c, Hex(0xffffff, 1.0));
  Glow(cr, c, c, c * 0.2, Hex(0xffffff, 1.0));
}

void PaintSmokePuff(Canvas& canvas, std::uint32_t seed) {
  double w = canvas.width(), h = canvas.height();
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // Coordinates are scaled to -1..1 across the canvas and the noise period to 18 percent of
      // its size, so the 32 and 120 pixel puffs share one look.
      double dx = (x + 0.5 - w / 2) / (w / 2), dy = (y + 0.5 - h / 2) / (h / 2);
      double d = std::sqrt(dx * dx + dy * dy);
      double n = Fbm(x / (w * 0.18), y / (h * 0.18), 4, seed);
      // Noise moves the soft edge, which fades between radius 0.35 and 1, in or out. For noise in
      // 0..1 it also scales alpha between 0.55 and 1 and shades the colour from grey to white.
      double alpha = (1.0 - SmoothStep(0.35, 1.0, d + (n - 0.5) * 0.5)) * (0.55 + n * 0.45);
      PutPixel(canvas, x, y, Mix(Hex(0x9a9a9a), Hex(0xffffff), n), alpha);
    }
  }
  canvas.MarkDirty();
}

void PaintRing(Canvas& canvas, double thickness) {
  double w = canvas.width(), h = canvas.height();
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      double dx = (x + 0.5 - w / 2) / (w / 2), dy = (y + 0.5 - h / 2) / (h / 2);
      double d = std::sqrt(dx * dx + dy * dy);
      // A Gaussian band centred at 0.78 of the half-size, with thickness as its width, plus a
      // faint 0.15 fill fading to 0 by 0.8. At d 0.78 the sum is about 1.0; sums over 1 are
      // clamped in PutPixel.
      double alpha = std::exp(-std::pow((d - 0.78) / thickness, 2)) + 0.15 * (1 - SmoothStep(0.0, 0.8, d));
      // Pixels at or beyond normalised radius 1 are written fully transparent, cutting the image
      // to the inscribed ellipse.
      PutPixel(canvas, x, y, Hex(0xffffff), alpha * (d < 1 ? 1 : 0));
    }
  }
  canvas.MarkDirty();
}

void PaintExplosion(Canvas& canvas, std::uint32_t seed) {
  double w = canvas.width(), h = canvas.height();
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      double dx = (x + 0.5 - w / 2) / (w / 2), dy = (y + 0.5 - h / 2) / (h / 2);
      double d = std::sqrt(dx * dx + dy * dy);
      double angle = std::atan2(dy, dx);
      // The edge radius varies with angle through ValueNoise sampled along the angle, from 0.75 to
      // 1.0 for noise in 0..1, giving ragged spikes.
      double spikes = 0.75 + 0.25 * ValueNoise(angle * 4 + 10, 0.5, seed);
      double n = Fbm(x / 22.0, y / 22.0, 4, seed + 1);
      // Alpha is 1 inside radius 0.2 and falls to 0 at the spike radius. Fbm roughens that edge by
      // up to 0.175 either way for noise in 0..1.
      double alpha = 1.0 - SmoothStep(0.2, spikes, d + (n - 0.5) * 0.35);
      // White-hot at the centre, fully orange by d 0.625, where 1 - 1.6d reaches 0. Beyond d 0.4
      // red is mixed in, less where noise is high, so the rim darkens unevenly.
      Rgba colour = Mix(Hex(0xffc060), Hex(0xfffbe8), std::clamp(1 - d * 1.6, 0.0, 1.0));
      colour = Mix(colour, Hex(0xd04010), std::clamp(d - 0.4, 0.0, 1.0) * (1 - n));
      PutPixel(canvas, x, y, colour, alpha);
    }
  }
  canvas.MarkDirty();
}

// ---- crosshairs -------------------------------------------------------------------------------

// Thick strokes: the game shrinks crosshair 34 to 13 .. 30 pixels and tints it.
void PaintReticle(Canvas& canvas, double lineScale, bool brackets) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  // r is 0.36 of the shorter side: 46.1 on the 132 x 128 crosshairs. Their spokes then reach
  // 1.32r, about 60.8 pixels, inside the 64-pixel half height.
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.36;
  Rgba dark = Hex(0x000000, 0.55);
  // Two passes draw the same shapes. The first is 55 percent black and 5 pixels wider; the second
  // is white on top, so a dark rim surrounds every white line.
  for (int pass = 0; pass < 2; ++pass) {
    Rgba colour = pass == 0 ? dark : Hex(0xffffff);
    double extra = pass == 0 ? 5 : 0;
    SetColour(cr, colour);
    cairo_set_line_width(cr, 9 * lineScale + extra);
    if (brackets) {
      for (int q = 0; q < 4; ++q) {
        SavedState saved(cr);
        cairo_translate(cr, cx, cy);
        // Each quadrant draws one corner bracket, an L with legs of 0.55r meeting at (-r, -r),
        // turned a quarter turn per quadrant about the centre. The state is restored after each
        // one.
        cairo_rotate(cr, q * M_PI / 2);
        cairo_move_to(cr, -r, -r * 0.45);
        cairo_line_to(cr, -r, -r);
        cairo_line_to(cr, -r * 0.45, -r);
        cairo_stroke(cr);
      }
    } else {
      for (int q = 0; q < 4; ++q) {
        // Without brackets, four arcs of 1.1 radians each are centred on the diagonals.
        double a = q * M_PI / 2 + M_PI / 4;
        cairo_arc(cr, cx, cy, r, a - 0.55, a + 0.55);
        cairo_stroke(cr);
      }
    }
    cairo_set_line_width(cr, 8 * lineScale + extra);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Four spokes along the axes run from 0.45r to 1.32r and are stroked together with round caps.
    // The cap setting stays in force into the second pass.
    for (int q = 0; q < 4; ++q) {
      double a = q * M_PI / 2;
      cairo_move_to(cr, cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45);
      cairo_line_to(cr, cx + std::cos(a) * (r * 1.32), cy + std::sin(a) * (r * 1.32));
    }
    cairo_stroke(cr);
    // The centre dot has radius 6 x lineScale, 2.5 pixels larger in the dark pass.
    cairo_arc(cr, cx, cy, 6 * lineScale + extra / 2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

}  // namespace

void AddEffectGraphics(Catalogue& catalogue) {
  catalogue.push_back({3, 16, 32, "flame shot", PaintFlameShot});
  catalogue.push_back({4, 16, 16, "alien shot", PaintPlasmaBall});
  catalogue.push_back({5, 8, 8, "spark shot", PaintPlasmaBall});
  catalogue.push_back({6, 8, 16, "bolt", [](Canvas& c) { PaintCrescentShot(c, 1); }});
  catalogue.push_back({7, 16, 32, "rifle shot", [](Canvas& c) { PaintCrescentShot(c, 2); }});
  // Numbers 18 to 29 are twelve splashes. Number 19 alone is 141 x 146; the rest are 152 x 150.
  for (int n = 18; n <= 29; ++n) {
    int w = n == 19 ? 141 : 152, h = n == 19 ? 146 : 150;
    // Each number hashes to its own seed. The lambda captures n by value, so each entry keeps its
    // own number after the loop.
    catalogue.push_back({n, w, h, "blood", [n](Canvas& c) { PaintSplash(c, kBloodLight, kBloodDark, Hash(n, 18)); }});
  }
  // The two green splashes use their numbers as seeds and paint their own greens.
  catalogue.push_back({30, 16, 11, "green blood", [](Canvas& c) { PaintSplash(c, Hex(0x9cff40), Hex(0x3c8a10), 30); }});
  catalogue.push_back({31, 57, 55, "green blood", [](Canvas& c) { PaintSplash(c, Hex(0x9cff40), Hex(0x3c8a10), 31); }});
  catalogue.push_back({34, 132, 128, "crosshair", [](Canvas& c) { PaintReticle(c, 1.25, false); }});
  catalogue.push_back({35, 132, 128, "crosshair", [](Canvas& c) { PaintReticle(c, 0.8, true); }});
  catalogue.push_back({36, 121, 121, "cursor", [](Canvas& c) { PaintReticle(c, 1.1, true); }});
  catalogue.push_back({45, 32, 32, "light", PaintSoftGlow});
  catalogue.push_back({46, 32, 32, "light corner", PaintCornerBeam});
  catalogue.push_back({47, 64, 64, "light big", PaintSoftGlow});
  catalogue.push_back({75, 32, 32, "spark", PaintHotSpark});
  catalogue.push_back({76, 32, 32, "soft glow", PaintSoftGlow});
  catalogue.push_back({77, 32, 32, "sparkle", PaintStarSparkle});
  catalogue.push_back({78, 32, 32, "puff", [](Canvas& c) { PaintSmokePuff(c, 78); }});
  catalogue.push_back({79, 32, 32, "ring", [](Canvas& c) { PaintRing(c, 0.1); }});
  catalogue.push_back({80, 120, 120, "smoke", [](Canvas& c) { PaintSmokePuff(c, 80); }});
  catalogue.push_back({81, 100, 100, "shockwave", [](Canvas& c) { PaintRing(c, 0.07); }});
  catalogue.push_back({82, 199, 182, "explosion", [](Canvas& c) { PaintExplosion(c, 82); }});
}

}  // namespace kestrava::assetgen
