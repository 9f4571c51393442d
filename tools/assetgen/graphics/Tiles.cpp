// The tileset (graphic 37): 13 x 12 tiles of 32 x 32 pixels. Tile t sits in column (t - 1) mod 13 and
// row (t - 1) div 13. assets/art/tileset.md lists what each number shows, for the map's author.
#include "Catalogue.h"
#include "Surfaces.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kestrava::assetgen {

namespace {

constexpr int kTile = 32;
constexpr int kColumns = 13;
constexpr int kRows = 12;

using TilePainter = std::function<void(Canvas&, std::uint32_t seed)>;

constexpr Rgba kFloor = Hex(0x2b333c);
constexpr Rgba kFloorDark = Hex(0x22282f);
constexpr Rgba kHangar = Hex(0x3a4048);
constexpr Rgba kRust = Hex(0x3d2f28);
constexpr Rgba kLab = Hex(0x8c98a4);
constexpr Rgba kMars = Hex(0x6e3b26);
constexpr Rgba kCreep = Hex(0x2c4a16);

// ---- small decals laid over a finished floor -------------------------------------------------

void ShadowFrom(cairo_t* cr, bool north, bool west, bool cornerOnly) {
  auto band = [&](double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.62);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  };
  if (north) band(0, 0, 0, 11);
  if (west) band(0, 0, 11, 0);
  if (cornerOnly) {
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 12);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  }
}

void HazardBand(cairo_t* cr, bool top, bool bottom, bool left, bool right) {
  constexpr double kBand = 8;
  auto stripes = [&](double x, double y, double w, double h) {
    HazardStripes(cr, x, y, w, h, 4, palette::kHazardYellow, palette::kHazardBlack);
    FillRect(cr, x, y, w, h, WithAlpha(Hex(0x000000), 0.12));
  };
  if (top) stripes(0, 0, kTile, kBand);
  if (bottom) stripes(0, kTile - kBand, kTile, kBand);
  if (left) stripes(0, 0, kBand, kTile);
  if (right) stripes(kTile - kBand, 0, kBand, kTile);
}

void PaintedLine(cairo_t* cr, bool horizontal, bool dashed) {
  for (double s = 0; s < kTile; s += dashed ? 16 : kTile) {
    double length = dashed ? 10 : kTile;
    if (horizontal) {
      FillRect(cr, s + (dashed ? 3 : 0), 14, length, 4, WithAlpha(palette::kHazardYellow, 0.85));
    } else {
      FillRect(cr, 14, s + (dashed ? 3 : 0), 4, length, WithAlpha(palette::kHazardYellow, 0.85));
    }
  }
}

void PaintedArrow(cairo_t* cr, double angle, Rgba colour) {
  SavedState saved(cr);
  cairo_translate(cr, 16, 16);
  cairo_rotate(cr, angle);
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
  PaintStain(canvas, 16, 16, 12, WithAlpha(Hex(0x050505), 0.75), seed);
  PaintStain(canvas, 16, 16, 6, WithAlpha(Hex(0x000000), 0.5), seed + 1);
}

void BulletHoles(cairo_t* cr, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < 4; ++i) {
    double x = rng.Uniform(6, 26), y = rng.Uniform(6, 26);
    cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
    SetColour(cr, Hex(0x060708));
    cairo_fill(cr);
    cairo_arc(cr, x, y, 2.6, M_PI, 1.5 * M_PI);
    SetColour(cr, WithAlpha(Hex(0xb8c4d0), 0.5));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

void SectorNumber(cairo_t* cr, int number) {
  std::string text = (number < 10 ? "0" : "") + std::to_string(number);
  DrawText(cr, text, 16, 22, 15, WithAlpha(palette::kHazardYellow, 0.7), true, 0);
  FillRect(cr, 6, 25, 20, 1.5, WithAlpha(palette::kHazardYellow, 0.6));
}

// ---- ground that is not metal ------------------------------------------------------------------

void PaintGround(Canvas& canvas, Rgba base, double roughness, std::uint32_t seed) {
  canvas.Flush();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // Noise in absolute tile space would need a neighbour; a fixed period of 32 keeps tiles seamless.
      double n = Fbm(x / 8.0, y / 8.0, 4, seed);
      double fine = Hash(x, y, seed) / 4294967295.0;
      double shade = 0.72 + n * 0.5 + (fine - 0.5) * roughness;
      std::uint8_t* p = canvas.Pixel(x, y);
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
      double edge = coverage >= 1 ? 1.0 : std::clamp((n - (1.0 - coverage)) * 6.0, 0.0, 1.0);
      if (edge <= 0) continue;
      double vein = std::abs(Fbm(x / 5.0, y / 5.0, 3, seed + 9) - 0.5) < 0.04 ? 1.0 : 0.0;
      Rgba c = Mix(Scale(kCreep, 0.7 + n * 0.8), palette::kAcid, vein * 0.55);
      std::uint8_t* p = canvas.Pixel(x, y);
      double keep = 1.0 - edge;
      p[0] = static_cast<std::uint8_t>(p[0] * keep + c.b * 255 * edge);
      p[1] = static_cast<std::uint8_t>(p[1] * keep + c.g * 255 * edge);
      p[2] = static_cast<std::uint8_t>(p[2] * keep + c.r * 255 * edge);
    }
  }
  canvas.MarkDirty();
}

enum class Sky { Stars, Haze, BrightStar };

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
    FillRect(cr, std::floor(x), std::floor(y), 1, 1, WithAlpha(Hex(0xe8f2ff), b));
  }
  if (sky == Sky::BrightStar) {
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
  cairo_translate(cr, half == 0 ? 0 : -32, 0);
  Rgba paint = Hex(0x2d5a8a);
  RoundedRectPath(cr, 4, 4, 60, 26, 1.5);
  SetColour(cr, WithAlpha(Hex(0x000000), 0.45));
  cairo_fill(cr);
  FillRect(cr, 2, 2, 60, 26, Scale(paint, 0.6));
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
  RoundedRectPath(cr, 4, 5, 26, 24, 2);
  SetColour(cr, WithAlpha(Hex(0x000000), 0.5));
  cairo_fill(cr);
  FillRect(cr, 3, 3, 26, 24, Hex(0x3b4652));
  BevelRect(cr, 3, 3, 26, 24, 1.5, Hex(0x6c7a88), Hex(0x1b2128));
  FillRect(cr, 6, 6, 20, 11, Hex(0x06141c));
  Glow(cr, 16, 11, 12, WithAlpha(palette::kCyan, 0.35));
  for (int i = 0; i < 3; ++i) FillRect(cr, 8, 8 + i * 3, 8 + i * 3, 1, WithAlpha(palette::kCyan, 0.9));
  Rgba keys[] = {Hex(0x4cff6a), Hex(0xffb020), Hex(0xff3b3b), Hex(0x4fb6ff)};
  for (int i = 0; i < 4; ++i) FillRect(cr, 7 + i * 5, 20, 3, 3, keys[i]);
}

// ---- the table ----------------------------------------------------------------------------------

std::vector<TilePainter> FloorRow() {
  return {
      [](Canvas& c, std::uint32_t s) { PaintFloorPlate(c, kFloor, 0.15, s); },
      [](Canvas& c, std::uint32_t s) { PaintFloorPlate(c, kFloor, 0.8, s); },
      [](Canvas& c, std::uint32_t s) { PaintTreadPlate(c, Hex(0x323a44), s); },
      [](Canvas& c, std::uint32_t s) { PaintGrate(c, Hex(0x3a434d), s); },
      [](Canvas& c, std::uint32_t s) { PaintFloorPlate(c, kFloorDark, 0.3, s); },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloorDark, 0.2, s);
        FillRect(c.cr(), 15.5, 0, 1, 32, WithAlpha(palette::kSeam, 0.9));
        FillRect(c.cr(), 16.5, 0, 0.6, 32, WithAlpha(Hex(0x8090a0), 0.3));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        Cable(c.cr(), 11, Hex(0x1e1e22));
        Cable(c.cr(), 20, Hex(0x8a2a1e));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloorDark, 0.1, s);
        FillRect(c.cr(), 4, 13, 24, 6, Hex(0x0a1620));
        Glow(c.cr(), 16, 16, 16, WithAlpha(palette::kColdBlue, 0.45));
        FillRect(c.cr(), 5, 14.5, 22, 3, Hex(0xc8eeff));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.3, s);
        PaintStain(c, 15, 17, 9, WithAlpha(Hex(0x07080a), 0.42), s + 1);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 1.0, s);
        BulletHoles(c.cr(), s);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.3, s);
        PaintStain(c, 16, 15, 9, WithAlpha(Hex(0x7a0c0c), 0.85), s + 1);
        PaintStain(c, 22, 22, 4, WithAlpha(Hex(0x5a0808), 0.85), s + 2);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.3, s);
        PaintStain(c, 16, 16, 9, WithAlpha(Hex(0x4caa14), 0.8), s + 1);
        Glow(c.cr(), 16, 16, 10, WithAlpha(palette::kAcid, 0.25));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 16, 16, 11, 0, 2 * M_PI);
        SetColour(cr, Hex(0x3c4652));
        cairo_fill_preserve(cr);
        SetColour(cr, palette::kSeam);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        HazardStripes(cr, 10, 14.5, 12, 3, 2, palette::kHazardYellow, palette::kHazardBlack);
        for (int i = 0; i < 6; ++i) Rivet(cr, 16 + 8.5 * std::cos(i * M_PI / 3), 16 + 8.5 * std::sin(i * M_PI / 3), 1, Hex(0x6c7a88));
      },
  };
}

std::vector<TilePainter> WallRow() {
  auto wall = [](WallStyle style) {
    return [style](Canvas& c, std::uint32_t s) { PaintWallBlock(c, style, s); };
  };
  auto door = [](bool horizontal) {
    return [horizontal](Canvas& c, std::uint32_t s) {
      PaintWallBlock(c, WallStyle::Plain, s);
      cairo_t* cr = c.cr();
      if (horizontal) {
        HazardStripes(cr, 2, 2, 28, 5, 3, palette::kHazardYellow, palette::kHazardBlack);
        HazardStripes(cr, 2, 25, 28, 5, 3, palette::kHazardYellow, palette::kHazardBlack);
        FillRect(cr, 2, 15, 28, 2, palette::kSeam);
      } else {
        HazardStripes(cr, 2, 2, 5, 28, 3, palette::kHazardYellow, palette::kHazardBlack);
        HazardStripes(cr, 25, 2, 5, 28, 3, palette::kHazardYellow, palette::kHazardBlack);
        FillRect(cr, 15, 2, 2, 28, palette::kSeam);
      }
      Glow(cr, 16, 16, 4, Hex(0xff3030, 0.9));
    };
  };
  return {
      wall(WallStyle::Plain),  wall(WallStyle::Hazard), wall(WallStyle::Light),  wall(WallStyle::Vent),
      wall(WallStyle::Panel),  wall(WallStyle::Window), wall(WallStyle::Cracked), wall(WallStyle::Sign),
      door(true),              door(false),
      [](Canvas& c, std::uint32_t s) {
        PaintWallBlock(c, WallStyle::Plain, s);
        Pipes(c.cr(), 0);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 17.5, 17.5, 12, 0, 2 * M_PI);
        SetColour(cr, WithAlpha(Hex(0x000000), 0.5));
        cairo_fill(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(12, 12, 1, 16, 16, 12);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.68, 0.75);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.24, 0.28);
        cairo_arc(cr, 16, 16, 12, 0, 2 * M_PI);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        HazardStripes(cr, 4, 14, 24, 4, 2.5, palette::kHazardYellow, palette::kHazardBlack);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintWallBlock(c, WallStyle::Plain, s);
        FillRect(c.cr(), 0, 0, 32, 32, WithAlpha(Hex(0x0a1018), 0.45));
        HazardStripes(c.cr(), 3, 13, 26, 6, 3, palette::kHazardYellow, palette::kHazardBlack);
      },
  };
}

std::vector<TilePainter> HazardRow() {
  auto band = [](bool t, bool b, bool l, bool r) {
    return [=](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, kFloor, 0.3, s);
      HazardBand(c.cr(), t, b, l, r);
    };
  };
  return {
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.3, s);
        HazardStripes(c.cr(), 0, 0, 32, 32, 5, palette::kHazardYellow, palette::kHazardBlack);
        AddGrain(c, 0, 0, 32, 32, 0.25, 4, s + 5);
      },
      band(true, false, false, false),  band(false, true, false, false), band(false, false, true, false),
      band(false, false, false, true),  band(true, false, true, false),  band(true, false, false, true),
      band(false, true, true, false),   band(false, true, false, true),
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        PaintedLine(c.cr(), true, false);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        PaintedLine(c.cr(), false, false);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        PaintedArrow(c.cr(), 0, WithAlpha(palette::kHazardYellow, 0.8));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        PaintedArrow(c.cr(), M_PI / 2, WithAlpha(palette::kHazardYellow, 0.8));
      },
  };
}

std::vector<TilePainter> HangarRow() {
  auto plate = [](double wear) { return [wear](Canvas& c, std::uint32_t s) { PaintFloorPlate(c, kHangar, wear, s); }; };
  auto pad = [](int q) { return [q](Canvas& c, std::uint32_t s) { LandingPad(c, q, s); }; };
  return {
      plate(0.2),
      plate(0.9),
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kHangar, 0.3, s);
        cairo_arc(c.cr(), 16, 16, 4.5, 0, 2 * M_PI);
        SetColour(c.cr(), Hex(0x9aa6b2));
        cairo_set_line_width(c.cr(), 2);
        cairo_stroke(c.cr());
        Rivet(c.cr(), 16, 16, 2, Hex(0x5a6470));
      },
      pad(0), pad(1), pad(2), pad(3),
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kHangar, 0.3, s);
        PaintedLine(c.cr(), true, true);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kHangar, 0.3, s);
        PaintedLine(c.cr(), false, true);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kHangar, 0.2, s);
        Glow(c.cr(), 16, 16, 15, WithAlpha(palette::kColdBlue, 0.55));
        cairo_arc(c.cr(), 16, 16, 3.5, 0, 2 * M_PI);
        SetColour(c.cr(), Hex(0xe0f6ff));
        cairo_fill(c.cr());
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kHangar, 0.4, s);
        for (int i = 0; i < 2; ++i) {
          cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 32);
          cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.05, 0.05, 0.0);
          cairo_pattern_add_color_stop_rgba(p, 0.5, 0.05, 0.05, 0.05, 0.22);
          cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.05, 0.05, 0.0);
          cairo_set_source(c.cr(), p);
          cairo_rectangle(c.cr(), 6 + i * 15, 0, 5, 32);
          cairo_fill(c.cr());
          cairo_pattern_destroy(p);
        }
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kHangar, 0.2, s);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 2; ++i) {
          double x = 6 + i * 11;
          cairo_move_to(cr, x, 6);
          cairo_line_to(cr, x + 8, 16);
          cairo_line_to(cr, x, 26);
          cairo_line_to(cr, x + 4, 26);
          cairo_line_to(cr, x + 12, 16);
          cairo_line_to(cr, x + 4, 6);
          cairo_close_path(cr);
        }
        SetColour(cr, WithAlpha(palette::kHazardYellow, 0.85));
        cairo_fill(cr);
      },
      [](Canvas& c, std::uint32_t s) { PaintGrate(c, Hex(0x4a525c), s); },
  };
}

std::vector<TilePainter> ShadowAndCargoRow() {
  auto shadow = [](bool n, bool w, bool corner) {
    return [=](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, kFloor, 0.15, s);
      ShadowFrom(c.cr(), n, w, corner);
    };
  };
  auto onFloor = [](std::function<void(Canvas&, std::uint32_t)> thing) {
    return [thing](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, kFloor, 0.2, s);
      Canvas top(kTile, kTile);
      thing(top, s + 11);
      Blit(c.cr(), top, 0, 0, kTile, kTile);
    };
  };
  return {
      shadow(true, false, false), shadow(false, true, false), shadow(true, true, false), shadow(false, false, true),
      onFloor([](Canvas& c, std::uint32_t s) { PaintCrate(c, Hex(0x5a6a34), s); }),
      onFloor([](Canvas& c, std::uint32_t s) { PaintCrate(c, Hex(0x9a5a1e), s); }),
      onFloor([](Canvas& c, std::uint32_t s) { PaintBarrel(c, Hex(0x2d5a8a), false, s); }),
      onFloor([](Canvas& c, std::uint32_t s) { PaintBarrel(c, Hex(0x3a3f46), true, s); }),
      [](Canvas& c, std::uint32_t s) { Container(c, 0, s); },
      [](Canvas& c, std::uint32_t s) { Container(c, 1, s); },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        for (int i = 0; i < 4; ++i) {
          FillRect(c.cr(), 4, 5 + i * 6.5, 24, 4.5, Hex(0x6a5034));
          FillRect(c.cr(), 4, 5 + i * 6.5, 24, 1, Hex(0x8a6a48));
        }
      },
      onFloor([](Canvas& c, std::uint32_t s) { PaintCrate(c, Hex(0x8a1e1e), s); }),
      [](Canvas& c, std::uint32_t s) { Console(c, s); },
  };
}

std::vector<TilePainter> TerrainRow() {
  auto ground = [](Rgba base, double rough, int pebbles) {
    return [=](Canvas& c, std::uint32_t s) {
      PaintGround(c, base, rough, s);
      if (pebbles > 0) Pebbles(c.cr(), base, pebbles, 2.2, s + 4);
    };
  };
  return {
      ground(kMars, 0.15, 0),
      ground(Scale(kMars, 0.9), 0.2, 2),
      ground(kMars, 0.2, 7),
      [](Canvas& c, std::uint32_t s) {
        PaintGround(c, kMars, 0.15, s);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 16, 16, 11, 0, 2 * M_PI);
        cairo_pattern_t* p = cairo_pattern_create_radial(19, 19, 2, 16, 16, 12);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0.03, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.15, 0.07, 0.04, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.5, 0.35, 0.5);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
      },
      ground(Hex(0x8a5a36), 0.1, 0),
      ground(Scale(kMars, 0.8), 0.25, 12),
      ground(Hex(0x2e2a2a), 0.2, 4),
      [](Canvas& c, std::uint32_t s) {
        PaintGround(c, kMars, 0.1, s);
        Creep(c, 1.0, s);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintGround(c, Scale(kMars, 0.8), 0.1, s);
        Creep(c, 1.0, s + 3);
        Glow(c.cr(), 20, 12, 6, WithAlpha(palette::kAcid, 0.35));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintGround(c, kMars, 0.1, s);
        Creep(c, 1.0, s);
        PaintStain(c, 16, 16, 11, Hex(0x5ed01a, 0.95), s + 2);
        Glow(c.cr(), 16, 16, 13, WithAlpha(palette::kAcid, 0.45));
        Glow(c.cr(), 12, 12, 3, Hex(0xeaffc0, 0.8));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.4, s);
        Creep(c, 0.45, s + 5);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintGround(c, kMars, 0.1, s);
        Creep(c, 1.0, s);
        Rng rng(s);
        for (int i = 0; i < 4; ++i) {
          double x = 8 + (i % 2) * 14 + rng.Uniform(-2, 2), y = 9 + (i / 2) * 13 + rng.Uniform(-2, 2);
          EllipseGlow(c.cr(), x, y, 7, 6, WithAlpha(palette::kAcid, 0.5));
          {
            SavedState saved(c.cr());
            cairo_translate(c.cr(), x, y);
            cairo_scale(c.cr(), 4.5, 5.5);
            cairo_arc(c.cr(), 0, 0, 1, 0, 2 * M_PI);
          }
          FillPathVertical(c.cr(), y - 5, y + 5, Hex(0xc8e89a), Hex(0x3a6a1a));
        }
      },
      [](Canvas& c, std::uint32_t s) {
        PaintGround(c, kMars, 0.2, s);
        cairo_t* cr = c.cr();
        SetColour(cr, Hex(0xd8d0bc));
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 6, 22);
        cairo_line_to(cr, 20, 12);
        cairo_stroke(cr);
        cairo_move_to(cr, 12, 8);
        cairo_line_to(cr, 16, 26);
        cairo_stroke(cr);
        cairo_arc(cr, 23, 22, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
        FillRect(cr, 21.5, 21, 1.2, 1.2, Hex(0x201810));
        FillRect(cr, 23.8, 21, 1.2, 1.2, Hex(0x201810));
      },
  };
}

std::vector<TilePainter> SpaceAndTechRow() {
  auto pipes = [](int shape) {
    return [shape](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, kFloor, 0.2, s);
      Pipes(c.cr(), shape);
    };
  };
  auto catwalk = [](bool horizontal) {
    return [horizontal](Canvas& c, std::uint32_t s) {
      Starfield(c, Sky::Stars, s);
      Canvas walk(kTile, kTile);
      PaintTreadPlate(walk, Hex(0x3a434d), s + 1);
      cairo_t* cr = c.cr();
      if (horizontal) {
        Blit(cr, walk, 0, 6, 32, 20);
        FillRect(cr, 0, 5, 32, 1.5, Hex(0xf2b41c));
        FillRect(cr, 0, 25.5, 32, 1.5, Hex(0xf2b41c));
      } else {
        Blit(cr, walk, 6, 0, 20, 32);
        FillRect(cr, 5, 0, 1.5, 32, Hex(0xf2b41c));
        FillRect(cr, 25.5, 0, 1.5, 32, Hex(0xf2b41c));
      }
    };
  };
  return {
      [](Canvas& c, std::uint32_t s) { Starfield(c, Sky::Stars, s); },
      [](Canvas& c, std::uint32_t s) { Starfield(c, Sky::Haze, s); },
      [](Canvas& c, std::uint32_t s) { Starfield(c, Sky::BrightStar, s); },
      catwalk(true), catwalk(false),
      [](Canvas& c, std::uint32_t s) {
        cairo_t* cr = c.cr();
        FillRect(cr, 0, 0, 32, 32, Hex(0x5c6670));
        for (int i = 0; i < 2; ++i) {
          for (int j = 0; j < 2; ++j) {
            VerticalGradient(cr, 1.5 + i * 15, 1.5 + j * 15, 14, 14, Hex(0x1c3a78), Hex(0x0c1a3a));
            for (int k = 1; k < 3; ++k) {
              FillRect(cr, 1.5 + i * 15 + k * 4.7, 1.5 + j * 15, 0.6, 14, Hex(0x4a70b0, 0.6));
              FillRect(cr, 1.5 + i * 15, 1.5 + j * 15 + k * 4.7, 14, 0.6, Hex(0x4a70b0, 0.6));
            }
          }
        }
        StrokeLine(cr, 2, 12, 12, 2, 2, Hex(0xffffff, 0.2));
        AddGrain(c, 0, 0, 32, 32, 0.1, 4, s);
      },
      pipes(0), pipes(1), pipes(2),
      [](Canvas& c, std::uint32_t s) { Fan(c, s); },
      [](Canvas& c, std::uint32_t s) { Pad(c, palette::kColdBlue, s); },
      [](Canvas& c, std::uint32_t s) {
        PaintWallBlock(c, WallStyle::Plain, s);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 16, 16, 10, 0, 2 * M_PI);
        SetColour(cr, Hex(0x04121a));
        cairo_fill(cr);
        Glow(cr, 16, 16, 14, WithAlpha(palette::kCyan, 0.9));
        Glow(cr, 16, 16, 5, Hex(0xffffff, 0.9));
      },
      [](Canvas& c, std::uint32_t s) { Console(c, s + 1); },
  };
}

// Later rows: material variants and floor decals, so that large areas need not repeat.
std::vector<TilePainter> VariantRows() {
  std::vector<TilePainter> tiles;
  // Tiles 92 .. 104: lab plates, then painted sector numbers 1 .. 9.
  for (int i = 0; i < 4; ++i) {
    tiles.push_back([i](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, Scale(kLab, 0.55), 0.1 + i * 0.25, s);
      if (i == 2) PaintStain(c, 16, 16, 8, WithAlpha(Hex(0x7a0c0c), 0.8), s);
      if (i == 3) PaintStain(c, 16, 16, 8, WithAlpha(Hex(0x4caa14), 0.75), s);
    });
  }
  for (int n = 1; n <= 9; ++n) {
    tiles.push_back([n](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, kFloor, 0.3, s);
      SectorNumber(c.cr(), n);
    });
  }
  // Tiles 105 .. 117: rusted plates, grates and dark trimmed plates.
  for (int i = 0; i < 13; ++i) {
    tiles.push_back([i](Canvas& c, std::uint32_t s) {
      if (i < 4) PaintFloorPlate(c, kRust, 0.3 + i * 0.2, s);
      else if (i < 6) PaintTreadPlate(c, Scale(kRust, 1.1), s);
      else if (i < 8) PaintGrate(c, Scale(kRust, 1.2), s);
      else {
        PaintFloorPlate(c, kFloorDark, 0.2 * (i - 8), s);
        FillRect(c.cr(), 4, 3, 24, 1, WithAlpha(palette::kColdBlue, 0.22 + 0.04 * (i - 8)));
      }
    });
  }
  // Tiles 118 .. 130: the wall styles again on darker steel, then rock walls.
  const WallStyle styles[] = {WallStyle::Plain, WallStyle::Hazard, WallStyle::Light, WallStyle::Vent,
                              WallStyle::Panel, WallStyle::Window, WallStyle::Cracked, WallStyle::Sign};
  for (WallStyle style : styles) {
    tiles.push_back([style](Canvas& c, std::uint32_t s) {
      PaintWallBlock(c, style, s);
      FillRect(c.cr(), 0, 0, 32, 32, Hex(0x0a1830, 0.35));
    });
  }
  for (int i = 0; i < 5; ++i) {
    tiles.push_back([i](Canvas& c, std::uint32_t s) {
      PaintGround(c, Scale(kMars, 0.55 + i * 0.08), 0.3, s);
      Pebbles(c.cr(), Scale(kMars, 0.8), 5 + i, 3.5, s + 1);
      FillRect(c.cr(), 0, 31, 32, 1, Hex(0x000000, 0.5));
    });
  }
  // Tiles 131 .. 143: decals on the plates: scorch, bullet holes, blood and acid trails, water.
  for (int i = 0; i < 13; ++i) {
    tiles.push_back([i](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, i < 7 ? kFloor : kHangar, 0.3, s);
      switch (i % 7) {
        case 0: Scorch(c, s); break;
        case 1: BulletHoles(c.cr(), s); break;
        case 2:
          for (int k = 0; k < 5; ++k) PaintStain(c, 4 + k * 6, 14 + (k % 2) * 4, 3.5, Hex(0x6a0a0a, 0.85), s + k);
          break;
        case 3:
          for (int k = 0; k < 5; ++k) PaintStain(c, 4 + k * 6, 18 - (k % 2) * 4, 3.5, Hex(0x4caa14, 0.8), s + k);
          break;
        case 4: PaintStain(c, 16, 16, 11, Hex(0x1a3a5a, 0.55), s); break;
        case 5: Scorch(c, s); BulletHoles(c.cr(), s + 1); break;
        default: ShadowFrom(c.cr(), false, false, true); break;
      }
    });
  }
  // Tiles 144 .. 156: stairs, ramp arrows, hangar doors.
  for (int i = 0; i < 13; ++i) {
    tiles.push_back([i](Canvas& c, std::uint32_t s) {
      cairo_t* cr = c.cr();
      if (i < 4) {
        PaintFloorPlate(c, kFloorDark, 0.2, s);
        for (int k = 0; k < 4; ++k) {
          FillRect(cr, 0, k * 8, 32, 6, Scale(kFloor, 1.2 - 0.1 * k));
          FillRect(cr, 0, k * 8 + 6, 32, 2, Hex(0x080a0c));
          FillRect(cr, 0, k * 8, 32, 1, WithAlpha(palette::kHazardYellow, i % 2 ? 0.7 : 0.0));
        }
      } else if (i < 8) {
        PaintFloorPlate(c, kHangar, 0.2, s);
        PaintedArrow(cr, (i - 4) * M_PI / 2, WithAlpha(Hex(0xe8eef4), 0.55));
      } else {
        PaintWallBlock(c, WallStyle::Plain, s);
        HazardStripes(cr, 3, 3, 26, 26, 5, palette::kHazardYellow, palette::kHazardBlack, (i - 8) * 2.0);
        FillRect(cr, 0, 15, 32, 2, palette::kSeam);
      }
    });
  }
  return tiles;
}

void PaintTileset(Canvas& canvas) {
  // The strip right of and below the 13 x 12 grid is never shown; it is filled so the image is opaque.
  FillRect(canvas.cr(), 0, 0, canvas.width(), canvas.height(), palette::kSeam);
  std::vector<TilePainter> all;
  for (auto row : {FloorRow(), WallRow(), HazardRow(), HangarRow(), ShadowAndCargoRow(), TerrainRow(),
                   SpaceAndTechRow(), VariantRows()}) {
    all.insert(all.end(), row.begin(), row.end());
  }
  for (int index = 0; index < kColumns * kRows && index < static_cast<int>(all.size()); ++index) {
    Canvas tile(kTile, kTile);
    all[index](tile, Hash(index + 1, 37));
    cairo_set_source_surface(canvas.cr(), tile.surface(), (index % kColumns) * kTile, (index / kColumns) * kTile);
    cairo_paint(canvas.cr());
  }
}

}  // namespace

// Object graphics that stand in for wall cells use the same painters as these tiles.
void AddTileGraphics(Catalogue& catalogue) {
  catalogue.push_back({37, 423, 396, "tileset", PaintTileset});
}

}  // namespace kestrava::assetgen
