/*
 * Paints the pieces that the tileset rows combine: decals drawn straight onto a cairo context over
 * a floor that is already painted, whole-tile painters that take a Canvas, and halves or quarters
 * of pieces larger than one tile. Most whole-tile painters start from a floor plate; PaintGround
 * and Starfield lay their own base. Painters that write pixels directly flush the canvas first and
 * mark it dirty afterwards, so they can be mixed with cairo drawing before and after them.
 * Everything is laid out for a 32 x 32 tile, and shapes that cross a tile edge meet it at fixed
 * coordinates so neighbouring copies join.
 */
#include "TileParts.h"

#include "Surfaces.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kestrava::assetgen::tiles {

// ---- small decals laid over a finished floor -------------------------------------------------

void ShadowFrom(cairo_t* cr, bool north, bool west, bool cornerOnly) {
  // Darkens a strip from one edge. The linear gradient runs from 0.62 black at (x0, y0) to clear
  // at (x1, y1). Cairo pads gradients with their end colours, so cairo_paint over the whole canvas
  // darkens only the first 11 pixels.
  auto band = [&](double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.62);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  };
  if (north) band(0, 0, 0, 11);
  // With both edges set the two bands overlap, so the top-left corner ends up darker than either
  // edge alone.
  if (west) band(0, 0, 11, 0);
  if (cornerOnly) {
    // Radial fade from the top-left corner pixel out to radius 12, for a tile that touches a wall
    // only at its corner.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 12);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  }
}

void HazardBand(cairo_t* cr, bool top, bool bottom, bool left, bool right) {
  // Width of each band; bands on adjacent sides overlap in the corner they share.
  constexpr double kBand = 8;
  auto stripes = [&](double x, double y, double w, double h) {
    HazardStripes(cr, x, y, w, h, 4, palette::kHazardYellow, palette::kHazardBlack);
    // A 12% black wash over the stripes mutes them against the floor.
    FillRect(cr, x, y, w, h, WithAlpha(Hex(0x000000), 0.12));
  };
  if (top) stripes(0, 0, kTile, kBand);
  if (bottom) stripes(0, kTile - kBand, kTile, kBand);
  if (left) stripes(0, 0, kBand, kTile);
  if (right) stripes(kTile - kBand, 0, kBand, kTile);
}

void PaintedLine(cairo_t* cr, bool horizontal, bool dashed) {
  // A dashed line steps 16 pixels and draws dashes at 3..13 and 19..29. Its 6-pixel gaps keep the
  // same rhythm across tile joins: 29 to 35, which is 3 in the next tile. A solid line runs the
  // loop once at full tile length.
  for (double s = 0; s < kTile; s += dashed ? 16 : kTile) {
    double length = dashed ? 10 : kTile;
    if (horizontal) {
      // The 4-pixel line lies at 14..18, centred on the tile, so horizontal and vertical lines
      // cross in the middle.
      FillRect(cr, s + (dashed ? 3 : 0), 14, length, 4, WithAlpha(palette::kHazardYellow, 0.85));
    } else {
      FillRect(cr, 14, s + (dashed ? 3 : 0), 4, length, WithAlpha(palette::kHazardYellow, 0.85));
    }
  }
}

void PaintedArrow(cairo_t* cr, double angle, Rgba colour) {
  // SavedState undoes the translate and rotate on return, so callers keep their own transform.
  SavedState saved(cr);
  cairo_translate(cr, 16, 16);
  cairo_rotate(cr, angle);
  // Arrow outline around the tile centre: tip at y -11, head 18 wide, shaft 7 wide down to y 10.
  // The rotation turns it about the centre.
  cairo_move_to(cr, 0, -11);
  cairo_line_to(cr, 9, -1);
  cairo_line_to(cr, 3.5, -1);
  cairo_line_to(cr, 3.5, 10);
  cairo_line_to(cr, -3.5, 10);
  cairo_line_to(cr, -3.5, -1);
  cairo_line_to(cr, -9, -1);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
}

void Cable(cairo_t* cr, double y, Rgba colour) {
  // Drawn in three strokes: a dark shadow 1.5 below, the cable body, and a thin brightened
  // highlight 0.6 above. Each curve starts at x 0 and ends at x 32 at the same height y, so a row
  // of cable tiles forms one continuous line.
  SetColour(cr, WithAlpha(Hex(0x000000), 0.5));
  cairo_set_line_width(cr, 3.2);
  cairo_move_to(cr, 0, y + 1.5);
  cairo_curve_to(cr, 10, y - 4 + 1.5, 22, y + 5 + 1.5, 32, y + 1.5);
  cairo_stroke(cr);
  SetColour(cr, colour);
  cairo_set_line_width(cr, 2.4);
  cairo_move_to(cr, 0, y);
  cairo_curve_to(cr, 10, y - 4, 22, y + 5, 32, y);
  cairo_stroke(cr);
  SetColour(cr, WithAlpha(Scale(colour, 2.0), 0.6));
  cairo_set_line_width(cr, 0.7);
  cairo_move_to(cr, 0, y - 0.6);
  cairo_curve_to(cr, 10, y - 4.6, 22, y + 4.4, 32, y - 0.6);
  cairo_stroke(cr);
}

void Scorch(Canvas& canvas, std::uint32_t seed) {
  // Two concentric stains on different seeds, so the darker inner splat does not trace the outer
  // outline.
  PaintStain(canvas, 16, 16, 12, WithAlpha(Hex(0x050505), 0.75), seed);
  PaintStain(canvas, 16, 16, 6, WithAlpha(Hex(0x000000), 0.5), seed + 1);
}

void BulletHoles(cairo_t* cr, std::uint32_t seed) {
  // Four holes placed within 6..26, so the 2.6-radius rim stays inside the tile.
  Rng rng(seed);
  for (int i = 0; i < 4; ++i) {
    double x = rng.Uniform(6, 26), y = rng.Uniform(6, 26);
    cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
    SetColour(cr, Hex(0x060708));
    cairo_fill(cr);
    // The rim covers angles pi to 1.5 pi, the upper-left quarter in cairo's y-down space, giving a
    // highlight lit from the top left.
    cairo_arc(cr, x, y, 2.6, M_PI, 1.5 * M_PI);
    SetColour(cr, WithAlpha(Hex(0xb8c4d0), 0.5));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

void SectorNumber(cairo_t* cr, int number) {
  // Single digits get a leading zero, so 7 prints as 07.
  std::string text = (number < 10 ? "0" : "") + std::to_string(number);
  DrawText(cr, text, 16, 22, 15, WithAlpha(palette::kHazardYellow, 0.7), true, 0);
  FillRect(cr, 6, 25, 20, 1.5, WithAlpha(palette::kHazardYellow, 0.6));
}

// ---- ground that is not metal ------------------------------------------------------------------

void PaintGround(Canvas& canvas, Rgba base, double roughness, std::uint32_t seed) {
  // Direct pixel writes need cairo's pending drawing flushed first and the surface marked dirty
  // afterwards. Without that, cairo could work from stale content.
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // Noise in absolute tile space would need a neighbour; a fixed period of 32 keeps tiles seamless.
      double n = Fbm(x / 8.0, y / 8.0, 4, seed);
      // A per-pixel hash scaled from the full 32-bit range to 0..1, for fine grain.
      double fine = Hash(x, y, seed) / 4294967295.0;
      // The shade centres on 0.72 plus half the noise, and roughness widens the grain: fine 0.9
      // with roughness 0.2 adds 0.08. The clamps below stop bright results from wrapping past 255.
      double shade = 0.72 + n * 0.5 + (fine - 0.5) * roughness;
      std::uint8_t* p = canvas.Pixel(x, y);
      // Channels are stored blue, green, red, alpha. Alpha is set to 255, so the colour needs no
      // premultiplying.
      p[0] = static_cast<std::uint8_t>(std::clamp(base.b * shade * 255, 0.0, 255.0));
      p[1] = static_cast<std::uint8_t>(std::clamp(base.g * shade * 255, 0.0, 255.0));
      p[2] = static_cast<std::uint8_t>(std::clamp(base.r * shade * 255, 0.0, 255.0));
      p[3] = 255;
    }
  }
  canvas.MarkDirty();
}

void Pebbles(cairo_t* cr, Rgba base, int count, double size, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double x = rng.Uniform(3, 29), y = rng.Uniform(3, 29), r = rng.Uniform(size * 0.5, size);
    // Each pebble is a shadow disc shifted down-right by 0.35 r, then a body with a radial
    // gradient whose bright focus sits up-left.
    cairo_arc(cr, x + r * 0.35, y + r * 0.35, r, 0, 2 * M_PI);
    SetColour(cr, WithAlpha(Hex(0x000000), 0.4));
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, 0, x, y, r);
    Rgba hi = Scale(base, 1.5), lo = Scale(base, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void Creep(Canvas& canvas, double coverage, std::uint32_t seed) {
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      double n = Fbm(x / 7.0, y / 7.0, 4, seed);
      // Edge is the blend weight: growth starts where noise rises above 1 - coverage, and six
      // times that excess reaches full cover. With coverage 0.45, n 0.6 gives 0.3 and n from about
      // 0.717 up gives 1. Coverage 1 or more puts full weight on every pixel.
      double edge = coverage >= 1 ? 1.0 : std::clamp((n - (1.0 - coverage)) * 6.0, 0.0, 1.0);
      if (edge <= 0) continue;
      // Veins are the thin bands where a second noise lies within 0.04 of 0.5; there the colour
      // mixes 55% toward acid.
      double vein = std::abs(Fbm(x / 5.0, y / 5.0, 3, seed + 9) - 0.5) < 0.04 ? 1.0 : 0.0;
      Rgba c = Mix(Scale(kCreep, 0.7 + n * 0.8), palette::kAcid, vein * 0.55);
      std::uint8_t* p = canvas.Pixel(x, y);
      // The growth is blended over the existing colour by edge; alpha is left as it was.
      double keep = 1.0 - edge;
      p[0] = static_cast<std::uint8_t>(p[0] * keep + c.b * 255 * edge);
      p[1] = static_cast<std::uint8_t>(p[1] * keep + c.g * 255 * edge);
      p[2] = static_cast<std::uint8_t>(p[2] * keep + c.r * 255 * edge);
    }
  }
  canvas.MarkDirty();
}

// Open space. The variants share the same dark base and fade their extras out before the tile's
// edge, so that a random mix of them reads as one sky.
void Starfield(Canvas& canvas, Sky sky, std::uint32_t seed) {
  cairo_t* cr = canvas.cr();
  FillRect(cr, 0, 0, kTile, kTile, Hex(0x03050b));
  Rng rng(seed);
  if (sky == Sky::Haze) {
    Glow(cr, 16, 16, 16, WithAlpha(Hex(0x2a2060), 0.22));
    Glow(cr, 19, 13, 10, WithAlpha(Hex(0x184a70), 0.16));
  }
  for (int i = 0; i < 12; ++i) {
    double x = rng.Uniform(0, 32), y = rng.Uniform(0, 32);
    double b = rng.Uniform(0.25, 0.9);
    // Stars snap to whole pixels so each stays a single sharp dot.
    FillRect(cr, std::floor(x), std::floor(y), 1, 1, WithAlpha(Hex(0xe8f2ff), b));
  }
  if (sky == Sky::BrightStar) {
    // The bright star stays within 9..23, so its 7-pixel glow and 6-pixel rays end inside the
    // tile.
    double x = rng.Uniform(9, 23), y = rng.Uniform(9, 23);
    Glow(cr, x, y, 7, Hex(0xbfd8ff, 0.7));
    EllipseGlow(cr, x, y, 6, 0.8, Hex(0xffffff, 0.8));
    EllipseGlow(cr, x, y, 0.8, 6, Hex(0xffffff, 0.8));
  }
}

// ---- bigger pieces split over several tiles ------------------------------------------------

// A 64 x 64 landing circle; quadrant 0..3 = top-left, top-right, bottom-left, bottom-right.
void LandingPad(Canvas& canvas, int quadrant, std::uint32_t seed) {
  PaintFloorPlate(canvas, kHangar, 0.3, seed);
  cairo_t* cr = canvas.cr();
  SavedState saved(cr);
  // Moves the pad centre to the tile corner this quadrant shares with the other three. Quadrant 0
  // puts it at (32, 32), the bottom-right corner; quadrant 3 puts it at (0, 0). The rings of
  // radius 27 and 21 then fit within each quarter.
  cairo_translate(cr, quadrant % 2 == 0 ? 32 : 0, quadrant < 2 ? 32 : 0);
  cairo_set_line_width(cr, 4);
  SetColour(cr, WithAlpha(palette::kHazardYellow, 0.85));
  cairo_arc(cr, 0, 0, 27, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.5);
  cairo_arc(cr, 0, 0, 21, 0, 2 * M_PI);
  cairo_stroke(cr);
  // The "H" of the pad, drawn in pad coordinates so that it splits cleanly.
  SetColour(cr, WithAlpha(Hex(0xe8eef4), 0.85));
  cairo_rectangle(cr, -10, -11, 4.5, 22);
  cairo_rectangle(cr, 5.5, -11, 4.5, 22);
  cairo_rectangle(cr, -6, -2, 12, 4);
  cairo_fill(cr);
}

// A 64 x 32 cargo container; half 0 left, 1 right.
void Container(Canvas& canvas, int half, std::uint32_t seed) {
  PaintFloorPlate(canvas, kFloorDark, 0.2, seed);
  cairo_t* cr = canvas.cr();
  SavedState saved(cr);
  // Half 1 shifts the 64-wide drawing left by 32 to show its right part. The label box at 28..36
  // spans the split.
  cairo_translate(cr, half == 0 ? 0 : -32, 0);
  Rgba paint = Hex(0x2d5a8a);
  // The shadow is offset 2 from the body, which runs from x 2 to 62.
  RoundedRectPath(cr, 4, 4, 60, 26, 1.5);
  SetColour(cr, WithAlpha(Hex(0x000000), 0.45));
  cairo_fill(cr);
  FillRect(cr, 2, 2, 60, 26, Scale(paint, 0.6));
  // Ribs every 4 pixels, each with a thin highlighted left edge.
  for (double x = 4; x < 60; x += 4) {
    FillRect(cr, x, 3, 2, 24, Scale(paint, 1.05));
    FillRect(cr, x, 3, 0.7, 24, WithAlpha(Scale(paint, 1.7), 0.5));
  }
  BevelRect(cr, 2, 2, 60, 26, 1.5, Scale(paint, 1.4), Scale(paint, 0.4));
  FillRect(cr, 28, 10, 8, 10, Hex(0xe8eef4, 0.85));
  DrawText(cr, "K7", 32, 18, 7, Hex(0x1b2128), true, 0);
}

// ---- tech on the floor --------------------------------------------------------------------------

void Pipes(cairo_t* cr, int shape) {
  auto pipe = [&](double x0, double y0, double x1, double y1) {
    // Three passes per pipe: a shadow shifted 1.5, the body, and a thin highlight shifted -1.3.
    // Butt caps end each pass exactly at its end point, so pipes that meet the tile edge at 0 or
    // 32 join the next tile.
    for (int pass = 0; pass < 3; ++pass) {
      double width = pass == 0 ? 7 : pass == 1 ? 5.5 : 1.5;
      Rgba colour = pass == 0 ? Hex(0x000000, 0.5) : pass == 1 ? Hex(0x6c7a88) : Hex(0xc8d4e0, 0.7);
      double shift = pass == 0 ? 1.5 : pass == 2 ? -1.3 : 0;
      SetColour(cr, colour);
      cairo_set_line_width(cr, width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      cairo_move_to(cr, x0 + shift, y0 + shift);
      cairo_line_to(cr, x1 + shift, y1 + shift);
      cairo_stroke(cr);
    }
  };
  if (shape == 0) {
    pipe(0, 10, 32, 10);
    pipe(0, 21, 32, 21);
  } else if (shape == 1) {
    pipe(10, 0, 10, 32);
    pipe(21, 0, 21, 32);
  } else {
    pipe(0, 16, 16, 16);
    pipe(16, 16, 16, 32);
    FillRect(cr, 11, 11, 10, 10, Hex(0x56636f));
    BevelRect(cr, 11, 11, 10, 10, 1.5, Hex(0x8896a4), Hex(0x2a3038));
  }
}

void Fan(Canvas& canvas, std::uint32_t seed) {
  PaintFloorPlate(canvas, kFloorDark, 0.1, seed);
  cairo_t* cr = canvas.cr();
  cairo_arc(cr, 16, 16, 13, 0, 2 * M_PI);
  SetColour(cr, Hex(0x05080c));
  cairo_fill(cr);
  Glow(cr, 16, 16, 12, WithAlpha(palette::kColdBlue, 0.3));
  // Five blades, 72 degrees apart. The SavedState in each pass resets the transform before the
  // next rotation.
  for (int i = 0; i < 5; ++i) {
    SavedState saved(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, i * 2 * M_PI / 5);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 4, -3, 10, -4, 12, -1);
    cairo_line_to(cr, 2, 2);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x5d6a78));
    cairo_fill(cr);
  }
  Rivet(cr, 16, 16, 3, Hex(0x6c7a88));
  // The rim is stroked last so it covers the blade tips.
  cairo_arc(cr, 16, 16, 13, 0, 2 * M_PI);
  SetColour(cr, Hex(0x7d8a98));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void Pad(Canvas& canvas, Rgba light, std::uint32_t seed) {
  PaintFloorPlate(canvas, kFloorDark, 0.0, seed);
  cairo_t* cr = canvas.cr();
  ChamferRectPath(cr, 3, 3, 26, 26, 6);
  SetColour(cr, Hex(0x0b1118));
  cairo_fill(cr);
  Glow(cr, 16, 16, 14, WithAlpha(light, 0.7));
  // The outline follows the filled chamfered square, half a pixel further in.
  ChamferRectPath(cr, 3.5, 3.5, 25, 25, 6);
  SetColour(cr, light);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_arc(cr, 16, 16, 6, 0, 2 * M_PI);
  SetColour(cr, WithAlpha(Hex(0xffffff), 0.7));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void Console(Canvas& canvas, std::uint32_t seed) {
  PaintFloorPlate(canvas, kFloorDark, 0.1, seed);
  cairo_t* cr = canvas.cr();
  // The shadow at (4, 5) sits down-right of the body at (3, 3).
  RoundedRectPath(cr, 4, 5, 26, 24, 2);
  SetColour(cr, WithAlpha(Hex(0x000000), 0.5));
  cairo_fill(cr);
  FillRect(cr, 3, 3, 26, 24, Hex(0x3b4652));
  BevelRect(cr, 3, 3, 26, 24, 1.5, Hex(0x6c7a88), Hex(0x1b2128));
  FillRect(cr, 6, 6, 20, 11, Hex(0x06141c));
  Glow(cr, 16, 11, 12, WithAlpha(palette::kCyan, 0.35));
  // Three screen lines of growing length: 8, 11 and 14 pixels.
  for (int i = 0; i < 3; ++i) FillRect(cr, 8, 8 + i * 3, 8 + i * 3, 1, WithAlpha(palette::kCyan, 0.9));
  Rgba keys[] = {Hex(0x4cff6a), Hex(0xffb020), Hex(0xff3b3b), Hex(0x4fb6ff)};
  for (int i = 0; i < 4; ++i) FillRect(cr, 7 + i * 5, 20, 3, 3, keys[i]);
}

}  // namespace kestrava::assetgen::tiles
