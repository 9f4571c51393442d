// The full-screen pictures: menu background 56, briefing picture 58, red damage screen 59 and the
// loading picture 60 with the title art.
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kestrava::assetgen {

namespace {

// Hermite ease: t is x's position between the edges, clamped to [0, 1], then shaped to 3t² - 2t³.
// With edges 0.45 and 0.85, x = 0.65 gives t = 0.5 and a result of 0.5, and x below 0.45 gives 0.
double SmoothStep(double edge0, double edge1, double x) {
  double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Deep space: a dark gradient, nebula clouds by noise, then stars of a few sizes.
void SpaceBackdrop(Canvas& canvas, Rgba nebulaA, Rgba nebulaB, double nebulaStrength, std::uint32_t seed) {
  int w = canvas.width(), h = canvas.height();
  // The pixel loop writes the buffer directly, so it sits between Flush here and MarkDirty below;
  // cairo drawing resumes only after MarkDirty.
  canvas.Flush();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Two noise fields at different scales with different seeds and an x offset, so the two
      // nebula colours form separate clouds.
      double n1 = Fbm(x / 260.0, y / 260.0, 5, seed);
      double n2 = Fbm(x / 180.0 + 5, y / 180.0, 5, seed + 17);
      // Noise below 0.45 leaves no nebula; the power of 1.5 sharpens the cloud edges before
      // nebulaStrength scales them.
      double a = std::pow(SmoothStep(0.45, 0.85, n1), 1.5) * nebulaStrength;
      double b = std::pow(SmoothStep(0.5, 0.9, n2), 1.5) * nebulaStrength * 0.8;
      // Base darkens toward the top: row 0 is 0x05070d and the bottom row nears 0x0a1220.
      Rgba base = Mix(Hex(0x05070d), Hex(0x0a1220), static_cast<double>(y) / h);
      // The nebula colours are added on top, so overlapping clouds can pass 1.0; the min below
      // clips each channel.
      double r = base.r + nebulaA.r * a + nebulaB.r * b;
      double g = base.g + nebulaA.g * a + nebulaB.g * b;
      double bl = base.b + nebulaA.b * a + nebulaB.b * b;
      std::uint8_t* p = canvas.Pixel(x, y);
      // Bytes are written as blue, green, red, alpha; alpha is 255 so the colour needs no
      // premultiplying.
      p[0] = static_cast<std::uint8_t>(std::min(1.0, bl) * 255);
      p[1] = static_cast<std::uint8_t>(std::min(1.0, g) * 255);
      p[2] = static_cast<std::uint8_t>(std::min(1.0, r) * 255);
      p[3] = 255;
    }
  }
  canvas.MarkDirty();
  cairo_t* cr = canvas.cr();
  Rng rng(seed);
  // 900 faint stars. Cubing a uniform number pushes most toward 0, dim and bluish: u = 0.5 gives b
  // = 0.125 and alpha 0.34.
  for (int i = 0; i < 900; ++i) {
    double x = rng.Uniform(0, w), y = rng.Uniform(0, h), b = std::pow(rng.Uniform(), 3);
    // Flooring snaps each star to whole pixels so it fills one pixel instead of smearing over
    // four.
    FillRect(cr, std::floor(x), std::floor(y), 1, 1, WithAlpha(Mix(Hex(0xaac8ff), Hex(0xffffff), b), 0.25 + b * 0.75));
  }
  // 40 bright stars with a 3 to 7 pixel glow and a white core centred on the point. The Rng
  // sequence carries on from the 900 faint stars, so changing that count moves these too.
  for (int i = 0; i < 40; ++i) {
    double x = rng.Uniform(0, w), y = rng.Uniform(0, h);
    Glow(cr, x, y, rng.Uniform(3, 7), Hex(0xcfe0ff, 0.8));
    FillRect(cr, x - 0.5, y - 0.5, 1.2, 1.2, Hex(0xffffff));
  }
}

// A lit sphere with banded, cratered surface; light from the upper right, cold blue atmosphere rim.
constexpr double kHaloReach = 180;  // pixels; the halo has faded below one level there

// The pixel box is the disc plus kHaloReach on each side, clipped to the canvas. Loading screen:
// cx 250, radius 520 gives x0 = max(0, -450) = 0 and x1 = min(1024, 950) = 950.
void Planet(Canvas& canvas, double cx, double cy, double radius, Rgba land, Rgba shade, std::uint32_t seed) {
  int x0 = std::max(0, static_cast<int>(cx - radius - kHaloReach)),
      x1 = std::min(canvas.width(), static_cast<int>(cx + radius + kHaloReach));
  int y0 = std::max(0, static_cast<int>(cy - radius - kHaloReach)),
      y1 = std::min(canvas.height(), static_cast<int>(cy + radius + kHaloReach));
  canvas.Flush();
  // Light direction, almost unit length: toward the right, up (y grows downward) and toward the
  // viewer.
  const double lx = 0.55, ly = -0.45, lz = 0.7;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Offsets from the centre in radii, measured at pixel centres; d2 < 1 means the pixel lies
      // on the disc.
      double dx = (x + 0.5 - cx) / radius, dy = (y + 0.5 - cy) / radius;
      double d2 = dx * dx + dy * dy;
      std::uint8_t* p = canvas.Pixel(x, y);
      // The existing backdrop pixel is read back so the halo can blend over it.
      Rgba out{p[2] / 255.0, p[1] / 255.0, p[0] / 255.0, 1};
      if (d2 < 1) {
        // dz is the sphere's depth at this point; light is the clamped dot product of that surface
        // normal with the light direction.
        double dz = std::sqrt(1 - d2);
        double light = std::max(0.0, dx * lx + dy * ly + dz * lz);
        // u wraps the surface by angle around the vertical axis; v divides by dz, floored at 0.2
        // so the stretch near the rim stays finite.
        double u = std::atan2(dx, dz) * 2.2, v = dy / std::max(0.2, dz) * 0.9;
        double n = Fbm(u * 3 + 7, v * 3 + dy * 4, 5, seed);
        double bands = 0.5 + 0.5 * std::sin(dy * 14 + n * 5);
        Rgba surface = Mix(shade, land, n * 0.7 + bands * 0.3);
        double lit = std::pow(light, 0.8);
        out = Mix(Hex(0x020305), surface, lit);
        // Rim grows as (1 - dz)³ toward the edge and is stronger on the lit side.
        double rim = std::pow(1 - dz, 3) * (0.3 + light);
        out = Mix(out, Hex(0x6ab8ff), std::min(1.0, rim * 0.9));
      } else {
        double d = std::sqrt(d2);
        // Outside the disc the halo falls by a factor of e every 24 pixels beyond the rim, starts
        // at 0.75 and leans toward the light, floored at 0.15 on the far side.
        double halo = std::exp(-(d - 1) * radius / 24.0) * 0.75 * std::max(0.15, dx * lx + dy * ly + 0.6);
        if (halo < 0.002) continue;  // leave the backdrop untouched, or the loop's box would show
        out = Mix(out, Hex(0x4a9ae8), std::min(1.0, halo));
      }
      // Adding 0.5 rounds to the nearest level; the alpha byte keeps the backdrop's 255.
      p[0] = static_cast<std::uint8_t>(out.b * 255 + 0.5);
      p[1] = static_cast<std::uint8_t>(out.g * 255 + 0.5);
      p[2] = static_cast<std::uint8_t>(out.r * 255 + 0.5);
    }
  }
  canvas.MarkDirty();
}

// A radial gradient from clear at 0.35 h to black at strength alpha at 0.72 w, painted over the
// whole canvas. At 1024 × 768 the corners lie 640 pixels out, about 79% of the way, so they never
// reach full strength.
void Vignette(Canvas& canvas, double strength) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, w * 0.72);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Stripes first, then darkened by 35% black, then 2-pixel dark edges top and bottom.
void HazardBar(cairo_t* cr, double y, double w, double h) {
  HazardStripes(cr, 0, y, w, h, 14, palette::kHazardYellow, palette::kHazardBlack);
  FillRect(cr, 0, y, w, h, Hex(0x000000, 0.35));
  FillRect(cr, 0, y, w, 2, Hex(0x0a0c0e));
  FillRect(cr, 0, y + h - 2, w, 2, Hex(0x0a0c0e));
}

// q picks the corner: odd q is the right side, q < 2 the top. sx and sy point both arms inward, so
// q = 3 draws the bottom-right L going left and up. All four Ls share one path and one stroke.
void CornerBrackets(cairo_t* cr, double x, double y, double w, double h, double size, Rgba colour) {
  SetColour(cr, colour);
  cairo_set_line_width(cr, 3);
  for (int q = 0; q < 4; ++q) {
    double cx = q % 2 ? x + w : x, cy = q < 2 ? y : y + h;
    double sx = q % 2 ? -1 : 1, sy = q < 2 ? 1 : -1;
    cairo_move_to(cr, cx, cy + sy * size);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + sx * size, cy);
  }
  cairo_stroke(cr);
}

struct Module {
  double x, y, w, h;
};

// A station in orbit: dark hull modules with a cold rim light on their upper edges, solar wings,
// lit windows and a warning beacon.
void Station(cairo_t* cr, double x, double y, double scale, std::uint32_t seed) {
  // Everything below is in station units centred on (x, y) and scaled by scale.
  SavedState saved(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // The two wings end where the truss drawn at -160 .. 160 begins.
  const Module wings[] = {{-250, -14, 90, 30}, {160, -14, 90, 30}};
  for (const Module& m : wings) {
    FillRect(cr, m.x, m.y, m.w, m.h, Hex(0x0c1a33));
    // Cell lines every 9 units across each wing, with one line across the middle.
    for (double gx = m.x + 2; gx < m.x + m.w; gx += 9) FillRect(cr, gx, m.y, 1, m.h, Hex(0x3a6ab0, 0.7));
    FillRect(cr, m.x, m.y + m.h / 2, m.w, 1, Hex(0x3a6ab0, 0.7));
    FillRect(cr, m.x, m.y, m.w, 1, Hex(0x9fc8ff, 0.8));
  }
  FillRect(cr, -160, -3, 320, 6, Hex(0x0b1119));
  // The main body comes first; the others stack upward to the spire at -128, with one module
  // below.
  const Module hull[] = {{-150, -12, 300, 26}, {-46, -56, 92, 46}, {-10, -128, 20, 74},
                         {-118, -36, 40, 26},  {84, -30, 50, 20},  {-30, 14, 60, 18}};
  for (const Module& m : hull) {
    VerticalGradient(cr, m.x, m.y, m.w, m.h, Hex(0x1a2430), Hex(0x06090d));
    FillRect(cr, m.x, m.y, m.w, 1.5, Hex(0x8fc8ff, 0.85));
    // A faint right edge under the bright top edge gives each module a second lit side.
    FillRect(cr, m.x + m.w - 1.5, m.y, 1.5, m.h, Hex(0x4a7aa8, 0.5));
  }
  // A mast from the spire's top at -128 up to -160, topped by the red beacon.
  StrokeLine(cr, 0, -128, 0, -160, 2, Hex(0x1a2430));
  Glow(cr, 0, -160, 10, Hex(0xff3030, 0.9));
  FillRect(cr, -1, -161, 2, 2, Hex(0xffd0d0));
  Rng rng(seed);
  for (int i = 0; i < 60; ++i) {
    // Windows go only on modules picked by rng.Int(0, 4), inset 3 to 5 units from their edges.
    const Module& m = hull[rng.Int(0, 4)];
    double wx = rng.Uniform(m.x + 3, m.x + m.w - 5), wy = rng.Uniform(m.y + 4, m.y + m.h - 3);
    // A nonzero rng.Int(0, 5) picks cold blue, zero picks warm, so most windows are blue.
    FillRect(cr, std::floor(wx), std::floor(wy), 2, 1,
             WithAlpha(rng.Int(0, 5) ? Hex(0x9fdcff) : Hex(0xffd080), rng.Uniform(0.5, 1)));
  }
  // The engine glow sits below the station, a white core over a wider blue halo.
  EllipseGlow(cr, 0, 40, 30, 12, Hex(0x4fb6ff, 0.8));
  EllipseGlow(cr, 0, 38, 12, 5, Hex(0xffffff, 0.9));
}

// The title in slanted heavy capitals: metal fill, cyan rim, soft glow and a hazard underline.
void TitleArt(cairo_t* cr, double cx, double baseline, double size) {
  const std::string title = "KESTRAVA";
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  double spacing = size * 0.08;
  // The font is set before measuring. The factor 1.12 matches the skew matrix's horizontal
  // stretch, so centring uses the drawn width.
  double width = TextWidth(cr, title, size, true, spacing) * 1.12;
  SavedState saved(cr);
  cairo_translate(cr, cx - width / 2, baseline);
  cairo_matrix_t skew;
  // x' = 1.12x - 0.18y: points above the baseline (negative y) move right, so a point 100 units up
  // shifts 18 units and the letters lean forward.
  cairo_matrix_init(&skew, 1.12, 0, -0.18, 1, 0, 0);
  cairo_transform(cr, &skew);
  double pen = 0;
  // Glyphs are laid one by one so spacing can go between them; pen ends as the unskewed title
  // width, reused for the underline.
  for (char ch : title) {
    char glyph[2] = {ch, 0};
    cairo_move_to(cr, pen, 0);
    cairo_text_path(cr, glyph);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, glyph, &extents);
    pen += extents.x_advance + spacing;
  }
  // The outline is copied so the same path can be replayed for every glow pass, the dark border,
  // the fill and the rim.
  cairo_path_t* path = cairo_copy_path(cr);
  // Glow: the outline stroked wide and faint several times.
  for (int i = 5; i >= 1; --i) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    SetColour(cr, WithAlpha(palette::kColdBlue, 0.07));
    // Widths run from 45 down to 9 at 7% alpha each; the overlaps build up brightest near the
    // letters.
    cairo_set_line_width(cr, i * 9.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  SetColour(cr, Hex(0x02060a));
  cairo_set_line_width(cr, 8);
  // The 8-pixel dark stroke is kept and the fill goes over it, so only its outer half shows as a
  // border.
  cairo_stroke_preserve(cr);
  // From cap height (-0.75 size) down to the baseline; the jump between stops 0.45 and 0.5 makes a
  // hard chrome horizon.
  cairo_pattern_t* metal = cairo_pattern_create_linear(0, -size * 0.75, 0, 0);
  cairo_pattern_add_color_stop_rgb(metal, 0.0, 0.93, 0.96, 1.0);
  cairo_pattern_add_color_stop_rgb(metal, 0.45, 0.62, 0.70, 0.80);
  cairo_pattern_add_color_stop_rgb(metal, 0.5, 0.28, 0.34, 0.42);
  cairo_pattern_add_color_stop_rgb(metal, 1.0, 0.45, 0.55, 0.66);
  cairo_set_source(cr, metal);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(metal);
  SetColour(cr, palette::kCyan);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_path_destroy(path);
  // Drawn inside the skewed transform so it slants with the letters. At size 112: 13.44 below the
  // baseline, 10.08 tall, stripes 6.72 wide.
  HazardStripes(cr, 0, size * 0.12, pen, size * 0.09, size * 0.06, palette::kHazardYellow, palette::kHazardBlack);
}

// Order matters: the planet reads the backdrop's pixels, the vignette darkens backdrop, planet and
// station, and the title, bars and text go on after so they keep full strength.
void PaintLoadingScreen(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  SpaceBackdrop(canvas, Hex(0x2a4a8a), Hex(0x5a2a6a), 0.55, 60);
  // The centre is below the 768-pixel canvas, so only the top of the planet shows.
  Planet(canvas, 250, 900, 520, Hex(0xc8643a), Hex(0x4a1a10), 61);
  Station(cr, 640, 560, 1.1, 62);
  Vignette(canvas, 0.7);
  TitleArt(cr, w / 2, 240, 112);
  DrawText(cr, "ALIEN  CONTAINMENT  PROTOCOL", w / 2, 300, 22, Hex(0x9fd8ff), true, 0, 5);
  HazardBar(cr, 0, w, 22);
  HazardBar(cr, h - 22, w, 22);
  CornerBrackets(cr, 40, 50, w - 80, h - 100, 40, WithAlpha(palette::kCyan, 0.6));
  DrawText(cr, "ESTABLISHING UPLINK", 64, h - 44, 13, WithAlpha(palette::kCyan, 0.7), true, -1, 3);
  DrawText(cr, "K-7 OUTPOST // SECTOR 04", w - 64, h - 44, 13, WithAlpha(palette::kCyan, 0.7), true, 1, 3);
}

void PaintMenuBackground(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  SpaceBackdrop(canvas, Hex(0x1a3a6a), Hex(0x3a1a4a), 0.35, 56);
  // Centre at 1.45 h, 1113.6 on a 768-pixel canvas, so the disc's top at 493.6 shows as an arc in
  // the lower right.
  Planet(canvas, w * 0.78, h * 1.45, 620, Hex(0x8a4a2e), Hex(0x2a0c08), 57);
  // Faint console grid: reads as a tactical screen without competing with the menu.
  for (double x = 0; x < w; x += 32) FillRect(cr, x, 0, 1, h, Hex(0x4fb6ff, 0.035));
  for (double y = 0; y < h; y += 32) FillRect(cr, 0, y, w, 1, Hex(0x4fb6ff, 0.035));
  // Dark scanlines every 3 pixels over the grid.
  for (double y = 0; y < h; y += 3) FillRect(cr, 0, y, w, 1, Hex(0x000000, 0.12));
  Vignette(canvas, 0.8);
  CornerBrackets(cr, 24, 24, w - 48, h - 48, 32, WithAlpha(palette::kUiSteel, 0.7));
}

void PaintBriefing(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  SpaceBackdrop(canvas, Hex(0x3a2a5a), Hex(0x1a4a4a), 0.5, 58);
  Planet(canvas, w * 0.62, h * 0.5, 300, Hex(0x7cb83a), Hex(0x1a3a10), 59);
  Station(cr, w * 0.3, h * 0.78, 0.8, 63);
  Vignette(canvas, 0.75);
  HazardBar(cr, h - 22, w, 22);
  CornerBrackets(cr, 40, 40, w - 80, h - 100, 40, WithAlpha(palette::kCyan, 0.6));
  DrawText(cr, "TARGET: XR-9 \"GREENHOLD\"  //  HOSTILE BIOMASS DETECTED", 64, 84, 16, WithAlpha(palette::kCyan, 0.8),
           true, -1, 2);
}

// Red with clear middle and strong edges: the game fades it in over the scene when the player is hit.
void PaintRedScreen(Canvas& canvas) {
  // Every pixel is overwritten, so nothing drawn before survives. The colour is premultiplied by
  // alpha as cairo's ARGB32 format expects.
  double w = canvas.width(), h = canvas.height();
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // Offsets run from -1 to 1 across the canvas. Weighting dx by 0.8 makes the fade elliptical;
      // a corner gives d ≈ 1.34, full alpha and dark red.
      double dx = (x + 0.5 - w / 2) / (w / 2), dy = (y + 0.5 - h / 2) / (h / 2);
      double d = std::sqrt(dx * dx * 0.8 + dy * dy);
      double veins = Fbm(x / 90.0, y / 90.0, 4, 59);
      // The centre keeps 0.06 alpha; vein noise shifts alpha by up to ±0.125 before clamping.
      double alpha = std::clamp(0.06 + SmoothStep(0.2, 1.25, d) * 0.94 + (veins - 0.5) * 0.25, 0.0, 1.0);
      Rgba colour = Mix(Hex(0xd01010), Hex(0x600000), SmoothStep(0.6, 1.3, d));
      std::uint8_t* p = canvas.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(colour.b * alpha * 255);
      p[1] = static_cast<std::uint8_t>(colour.g * alpha * 255);
      p[2] = static_cast<std::uint8_t>(colour.r * alpha * 255);
      p[3] = static_cast<std::uint8_t>(alpha * 255);
    }
  }
  canvas.MarkDirty();
}

}  // namespace

// Four 1024 × 768 entries, each with its number, name and paint function.
void AddScreenGraphics(Catalogue& catalogue) {
  catalogue.push_back({56, 1024, 768, "menu background", PaintMenuBackground});
  catalogue.push_back({58, 1024, 768, "briefing", PaintBriefing});
  catalogue.push_back({59, 1024, 768, "red screen", PaintRedScreen});
  catalogue.push_back({60, 1024, 768, "loading", PaintLoadingScreen});
}

}  // namespace kestrava::assetgen
