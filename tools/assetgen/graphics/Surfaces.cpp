/*
 * Paints the tile and prop textures (floor plates, tread plates, grates, wall blocks in several
 * styles, crates and barrels), plus a noise-shaped stain used to wear floors. Each tile painter
 * reads the canvas size and layers cairo drawing from back to front: base fill or gradient,
 * AddGrain, detail, and for plates and walls the seams and bolts last so their edges stay crisp.
 * Random detail comes from an Rng built from the seed, so a seed always yields the same tile, and
 * the order of draws decides which random numbers each detail gets. PaintStain instead blends into
 * the pixel buffer directly between Flush and MarkDirty.
 */
#include "Surfaces.h"

#include <algorithm>
#include <cmath>

namespace kestrava::assetgen {

namespace {

// Same ease as in the screen code: 0 below edge0, 1 above edge1, smooth between.
double SmoothStep(double edge0, double edge1, double x) {
  double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Dark seam on the bottom and right edges, light lip on the top and left: tiles laid side by side
// read as separate plates, which also hides where their noise meets.
void PlateSeams(cairo_t* cr, double w, double h, Rgba base) {
  // The top and left lips are lighter versions of base; the seams are a solid outer row plus a
  // faint second row inside.
  FillRect(cr, 0, 0, w, 1, WithAlpha(Scale(base, 1.7), 0.55));
  FillRect(cr, 0, 0, 1, h, WithAlpha(Scale(base, 1.5), 0.45));
  FillRect(cr, 0, h - 1, w, 1, WithAlpha(palette::kSeam, 0.95));
  FillRect(cr, w - 1, 0, 1, h, WithAlpha(palette::kSeam, 0.95));
  FillRect(cr, 1, h - 2, w - 2, 1, WithAlpha(palette::kSeam, 0.35));
  FillRect(cr, w - 2, 1, 1, h - 2, WithAlpha(palette::kSeam, 0.35));
}

// Each scratch is 3 to 9 pixels long, within ±0.6 rad of horizontal or of vertical. It draws from
// the caller's Rng, so the count shifts every later draw.
void Scratches(cairo_t* cr, double w, double h, int count, Rgba base, Rng& rng) {
  for (int i = 0; i < count; ++i) {
    double x = rng.Uniform(2, w - 2), y = rng.Uniform(2, h - 2);
    double angle = rng.Uniform(-0.6, 0.6) + (rng.Int(0, 1) ? 0 : M_PI / 2);
    double length = rng.Uniform(3, 9);
    StrokeLine(cr, x, y, x + std::cos(angle) * length, y + std::sin(angle) * length, 0.6,
               WithAlpha(Scale(base, 2.2), rng.Uniform(0.12, 0.3)));
  }
}

// Bolts at inset from each corner; the far ones use -1 so they mirror on the pixel grid: w 32,
// inset 3.5 gives x 3.5 and 27.5. A dark square offset down-right shadows each rivet.
void CornerBolts(cairo_t* cr, double w, double h, double inset, Rgba base) {
  for (double x : {inset, w - inset - 1}) {
    for (double y : {inset, h - inset - 1}) {
      FillRect(cr, x - 1.2, y + 0.2, 2.6, 2.6, WithAlpha(palette::kSeam, 0.5));
      Rivet(cr, x, y, 1.3, Scale(base, 1.5));
    }
  }
}

void WallOutline(cairo_t* cr, double w, double h, Rgba top) {
  FillRect(cr, 0, 0, w, h, Scale(top, 0.55));
  BevelRect(cr, 0, 0, w, h, 3, Scale(top, 1.45), Scale(top, 0.5));
  SetColour(cr, WithAlpha(palette::kSeam, 1));
  cairo_set_line_width(cr, 1);
  // The half-pixel offset puts the 1-pixel outline on whole pixels.
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  cairo_stroke(cr);
}

// Details fill the area 5 pixels in from each side. Only Panel, Window and Cracked draw from rng.
void WallInner(cairo_t* cr, WallStyle style, double w, double h, Rng& rng) {
  const double x = 5, y = 5, iw = w - 10, ih = h - 10;
  switch (style) {
    case WallStyle::Plain:
      StrokeLine(cr, w / 2, y, w / 2, y + ih, 1, WithAlpha(palette::kSeam, 0.55));
      StrokeLine(cr, x, h / 2, x + iw, h / 2, 1, WithAlpha(palette::kSeam, 0.55));
      break;
    case WallStyle::Hazard:
      HazardStripes(cr, x - 1, y - 1, iw + 2, ih + 2, 4.5, palette::kHazardYellow, palette::kHazardBlack);
      break;
    case WallStyle::Light:
      FillRect(cr, x, h / 2 - 3, iw, 6, Hex(0x0b1a26));
      FillRect(cr, x + 1, h / 2 - 1.5, iw - 2, 3, Hex(0xbfeaff));
      Glow(cr, w / 2, h / 2, w * 0.55, WithAlpha(palette::kColdBlue, 0.55));
      break;
    case WallStyle::Vent:
      // Four slats 5 pixels apart, each a dark gap with a light lower lip.
      for (int i = 0; i < 4; ++i) {
        FillRect(cr, x + 2, y + 2 + i * 5, iw - 4, 2.5, Hex(0x07090c));
        FillRect(cr, x + 2, y + 4.5 + i * 5, iw - 4, 0.8, WithAlpha(Hex(0x9aa8b8), 0.5));
      }
      break;
    case WallStyle::Panel: {
      FillRect(cr, x, y, iw, ih * 0.55, Hex(0x061018));
      FillRect(cr, x + 1, y + 1, iw - 2, ih * 0.55 - 2, Hex(0x0e3a4c));
      for (int i = 0; i < 3; ++i) {
        // Three readout lines of random length, 6 to iw - 5.
        FillRect(cr, x + 2, y + 2.5 + i * 3, rng.Uniform(6, iw - 5), 1, WithAlpha(palette::kCyan, 0.85));
      }
      Rgba lights[] = {Hex(0x4cff6a), Hex(0xffb020), Hex(0xff3b3b)};
      for (int i = 0; i < 3; ++i) {
        Glow(cr, x + 4 + i * 7, y + ih * 0.8, 3, lights[i]);
        FillRect(cr, x + 3 + i * 7, y + ih * 0.8 - 1, 2, 2, Scale(lights[i], 1.2));
      }
      break;
    }
    // A dark pane with 9 stars; the glare band is clipped to the pane so it stays off the frame.
    case WallStyle::Window: {
      FillRect(cr, x - 1, y - 1, iw + 2, ih + 2, Hex(0x020409));
      for (int i = 0; i < 9; ++i) {
        double sx = rng.Uniform(x, x + iw), sy = rng.Uniform(y, y + ih);
        FillRect(cr, sx, sy, 1, 1, WithAlpha(Hex(0xdfefff), rng.Uniform(0.4, 1.0)));
      }
      SavedState saved(cr);
      cairo_rectangle(cr, x - 1, y - 1, iw + 2, ih + 2);
      cairo_clip(cr);
      SetColour(cr, WithAlpha(Hex(0x9fd8ff), 0.18));
      cairo_move_to(cr, x - 1, y + 8);
      cairo_line_to(cr, x + 8, y - 1);
      cairo_line_to(cr, x + 14, y - 1);
      cairo_line_to(cr, x - 1, y + 14);
      cairo_fill(cr);
      break;
    }
    case WallStyle::Cracked:
      SetColour(cr, WithAlpha(palette::kSeam, 0.9));
      cairo_set_line_width(cr, 0.9);
      cairo_move_to(cr, x, y + 4);
      // The crack zigzags across in five steps at random heights, then a branch drops to the
      // bottom edge.
      for (int i = 1; i <= 5; ++i) cairo_line_to(cr, x + i * iw / 5, y + rng.Uniform(2, ih - 2));
      cairo_stroke(cr);
      cairo_move_to(cr, x + iw * 0.4, y + ih * 0.5);
      cairo_line_to(cr, x + iw * 0.55, y + ih);
      cairo_stroke(cr);
      break;
    case WallStyle::Sign: {
      // Warning triangle filling the inner area, with an exclamation mark: bar then dot.
      double cx = w / 2, top = y + 1, bottom = y + ih - 1;
      cairo_move_to(cr, cx, top);
      cairo_line_to(cr, x + iw - 1, bottom);
      cairo_line_to(cr, x + 1, bottom);
      cairo_close_path(cr);
      SetColour(cr, palette::kHazardYellow);
      cairo_fill_preserve(cr);
      SetColour(cr, palette::kHazardBlack);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      FillRect(cr, cx - 1, top + 6, 2, 8, palette::kHazardBlack);
      FillRect(cr, cx - 1, bottom - 4, 2, 2, palette::kHazardBlack);
      break;
    }
  }
}

}  // namespace

void PaintFloorPlate(Canvas& canvas, Rgba base, double wear, std::uint32_t seed) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  Rng rng(seed);
  VerticalGradient(cr, 0, 0, w, h, Scale(base, 1.08), Scale(base, 0.92));
  for (int i = 0; i < 5; ++i) {
    double y = rng.Uniform(1, h - 1);
    FillRect(cr, 0, y, w, 0.5, WithAlpha(Scale(base, 1.6), 0.08));
  }
  AddGrain(canvas, 0, 0, canvas.width(), canvas.height(), 0.22, 7, seed);
  if (wear > 0) {
    if (wear > 0.4) {
      PaintStain(canvas, rng.Uniform(8, w - 8), rng.Uniform(8, h - 8), w * 0.3 * wear, WithAlpha(Hex(0x0a0c0e), 0.35),
                 seed + 3);
    }
    Scratches(cr, w, h, static_cast<int>(wear * 12), base, rng);
  }
  PlateSeams(cr, w, h, base);
  CornerBolts(cr, w, h, 3.5, base);
}

// A 5 × 5 grid of raised lozenges 6.2 pixels apart, odd rows shifted 3.1, angles alternating ±45°.
void PaintTreadPlate(Canvas& canvas, Rgba base, std::uint32_t seed) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  VerticalGradient(cr, 0, 0, w, h, Scale(base, 1.05), Scale(base, 0.9));
  AddGrain(canvas, 0, 0, canvas.width(), canvas.height(), 0.15, 6, seed);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      double cx = 4 + column * 6.2 + (row % 2) * 3.1, cy = 4 + row * 6.2;
      double angle = ((row + column) % 2 == 0) ? M_PI / 4 : -M_PI / 4;
      // The transform is scoped to one lozenge, so the scaled circles become 5.2 × 1.8 ellipses: a
      // shadow nudged by (0.25, 0.35), then the highlight.
      SavedState saved(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, angle);
      cairo_scale(cr, 2.6, 0.9);
      cairo_arc(cr, 0.25, 0.35, 1, 0, 2 * M_PI);
      SetColour(cr, WithAlpha(palette::kSeam, 0.6));
      cairo_fill(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      SetColour(cr, Scale(base, 1.55));
      cairo_fill(cr);
    }
  }
  PlateSeams(cr, w, h, base);
}

// A dark well with a cold glow under slats every 3.5 pixels, each with a bright top edge.
void PaintGrate(Canvas& canvas, Rgba frame, std::uint32_t seed) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  FillRect(cr, 0, 0, w, h, frame);
  AddGrain(canvas, 0, 0, canvas.width(), canvas.height(), 0.15, 5, seed);
  FillRect(cr, 3, 3, w - 6, h - 6, Hex(0x04070b));
  Glow(cr, w / 2, h / 2, w * 0.45, WithAlpha(palette::kColdBlue, 0.35));
  for (double y = 4; y < h - 4; y += 3.5) {
    FillRect(cr, 3, y, w - 6, 1.6, Scale(frame, 1.1));
    FillRect(cr, 3, y, w - 6, 0.6, WithAlpha(Scale(frame, 1.9), 0.6));
  }
  BevelRect(cr, 2, 2, w - 4, h - 4, 1, WithAlpha(palette::kSeam, 0.8), WithAlpha(Scale(frame, 1.6), 0.6));
  PlateSeams(cr, w, h, frame);
  CornerBolts(cr, w, h, 1.5, frame);
}

void PaintWallBlock(Canvas& canvas, WallStyle style, std::uint32_t seed) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  Rgba top = Hex(0x56636f);
  Rng rng(seed);
  WallOutline(cr, w, h, top);
  VerticalGradient(cr, 3, 3, w - 6, h - 6, Scale(top, 1.08), Scale(top, 0.88));
  AddGrain(canvas, 3, 3, canvas.width() - 6, canvas.height() - 6, 0.16, 6, seed);
  BevelRect(cr, 4, 4, w - 8, h - 8, 1, WithAlpha(palette::kSeam, 0.7), WithAlpha(Scale(top, 1.6), 0.7));
  WallInner(cr, style, w, h, rng);
  // Bolts are left off the Hazard and Window styles.
  if (style != WallStyle::Hazard && style != WallStyle::Window) CornerBolts(cr, w, h, 2.2, top);
}

void PaintCrate(Canvas& canvas, Rgba paint, std::uint32_t seed) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  // A soft shadow to the lower right grounds the crate on the floor.
  RoundedRectPath(cr, 2.5, 2.5, w - 2.5, h - 2.5, 2);
  SetColour(cr, WithAlpha(Hex(0x000000), 0.45));
  cairo_fill(cr);
  FillRect(cr, 1, 1, w - 3, h - 3, Scale(paint, 0.6));
  VerticalGradient(cr, 3, 3, w - 7, h - 7, Scale(paint, 1.1), Scale(paint, 0.85));
  AddGrain(canvas, 1, 1, canvas.width() - 3, canvas.height() - 3, 0.25, 4, seed);
  BevelRect(cr, 1, 1, w - 3, h - 3, 2, Scale(paint, 1.35), Scale(paint, 0.45));
  SetColour(cr, Scale(paint, 0.55));
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, 4, 4);
  cairo_line_to(cr, w - 6, h - 6);
  cairo_move_to(cr, w - 6, 4);
  cairo_line_to(cr, 4, h - 6);
  cairo_stroke(cr);
  SetColour(cr, Scale(paint, 1.25));
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, 4, 3.2);
  cairo_line_to(cr, w - 5, h - 6.8);
  cairo_stroke(cr);
  FillRect(cr, w / 2 - 4, h / 2 - 2, 8, 4, Hex(0x101214, 0.85));
  FillRect(cr, w / 2 - 3, h / 2 - 1, 6, 2, palette::kHazardYellow);
  // Bolts use a box 2 smaller so they sit on the face, which stops short of the shadow.
  CornerBolts(cr, w - 2, h - 2, 2.5, Scale(paint, 0.9));
}

void PaintBarrel(Canvas& canvas, Rgba paint, bool hazard, std::uint32_t seed) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  // r leaves 2.5 pixels of margin; the shadow disc is offset 1.5 down-right.
  double cx = w / 2 - 0.5, cy = h / 2 - 0.5, r = std::min(w, h) / 2 - 2.5;
  cairo_arc(cr, cx + 1.5, cy + 1.5, r + 0.5, 0, 2 * M_PI);
  SetColour(cr, WithAlpha(Hex(0x000000), 0.45));
  cairo_fill(cr);
  // The gradient starts off-centre toward the upper left, giving a lit top.
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
  Rgba hi = Scale(paint, 1.45), lo = Scale(paint, 0.55);
  cairo_pattern_add_color_stop_rgb(body, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(body, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  AddGrain(canvas, 0, 0, canvas.width(), canvas.height(), 0.18, 4, seed);
  if (hazard) {
    SavedState saved(cr);
    // The reversed inner arc makes the inner disc a hole under the default winding rule, so the
    // stripes clip to a ring between 0.68 r and 0.92 r.
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * M_PI);
    cairo_arc_negative(cr, cx, cy, r * 0.68, 2 * M_PI, 0);
    cairo_clip(cr);
    HazardStripes(cr, 0, 0, w, h, 3, palette::kHazardYellow, palette::kHazardBlack);
  }
  for (double ring : {0.95, 0.62}) {
    cairo_arc(cr, cx, cy, r * ring, 0, 2 * M_PI);
    SetColour(cr, WithAlpha(palette::kSeam, 0.7));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  Rivet(cr, cx + r * 0.3, cy - r * 0.25, 2.0, Scale(paint, 0.9));
  FillRect(cr, cx - r * 0.45, cy + r * 0.2, 3, 1.5, WithAlpha(palette::kSeam, 0.8));
}

// The box spans 1.6 radii, covering wobble up to 1.45 for noise up to 1. Alpha keeps colour.a out
// to d = 0.75 and fades to 0 at d = 1.
void PaintStain(Canvas& canvas, double cx, double cy, double radius, Rgba colour, std::uint32_t seed) {
  canvas.Flush();
  int x0 = std::max(0, static_cast<int>(cx - radius * 1.6)),
      x1 = std::min(canvas.width(), static_cast<int>(cx + radius * 1.6) + 1);
  int y0 = std::max(0, static_cast<int>(cy - radius * 1.6)),
      y1 = std::min(canvas.height(), static_cast<int>(cy + radius * 1.6) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double wobble = 0.55 + 0.9 * Fbm(x / (radius * 0.45) + 3.1, y / (radius * 0.45), 3, seed);
      double d = std::sqrt(dx * dx + dy * dy) / (radius * wobble);
      double alpha = colour.a * (1.0 - SmoothStep(0.75, 1.0, d));
      if (alpha <= 0) continue;
      std::uint8_t* p = canvas.Pixel(x, y);
      double inverse = 1.0 - alpha;
      // Blends source-over into the existing bytes: alpha 0.35, colour 10 over 200 gives 3.5 + 130
      // + 0.5, stored as 134.
      p[0] = static_cast<std::uint8_t>(colour.b * 255 * alpha + p[0] * inverse + 0.5);
      p[1] = static_cast<std::uint8_t>(colour.g * 255 * alpha + p[1] * inverse + 0.5);
      p[2] = static_cast<std::uint8_t>(colour.r * 255 * alpha + p[2] * inverse + 0.5);
      p[3] = static_cast<std::uint8_t>(255 * alpha + p[3] * inverse + 0.5);
    }
  }
  canvas.MarkDirty();
}

}  // namespace kestrava::assetgen
