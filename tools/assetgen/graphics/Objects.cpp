// World objects and pickups (83 .. 99). The game draws them turned 90 degrees clockwise about their
// top-left corner, so each is painted upright on a display canvas and stored turned back; the
// hangar marker 98 is drawn unturned by the HUD and is stored as painted.
#include "Catalogue.h"
#include "Surfaces.h"

#include <cmath>
#include <functional>

namespace kestrava::assetgen {

namespace {

using Painter = std::function<void(Canvas&)>;

// Paints on a canvas of the displayed size (height x width of the image) and stores it turned
// 90 degrees counter-clockwise, which the game's clockwise turn undoes.
Painter Upright(Painter paint) {
  // The display canvas has the image's sides swapped. The matrix maps display (x, y) to image (y,
  // H - x), with H the image height: for 96 (image 32 x 64), display (0, 0) lands at (0, 64) and
  // display (64, 0) at (0, 0).
  return [paint](Canvas& image) {
    Canvas display(image.height(), image.width());
    paint(display);
    cairo_t* cr = image.cr();
    SavedState saved(cr);
    cairo_matrix_t m;
    cairo_matrix_init(&m, 0, -1, 1, 0, 0, image.height());
    cairo_transform(cr, &m);
    cairo_set_source_surface(cr, display.surface(), 0, 0);
    // Nearest sampling copies every pixel exactly, since a quarter turn by whole pixels needs no
    // blending.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  };
}

// The same rounded rectangle moved 2 pixels right and down, at 45 percent black. Callers draw it
// first so the object covers most of it.
void DropShadow(cairo_t* cr, double x, double y, double w, double h, double radius) {
  RoundedRectPath(cr, x + 2, y + 2, w, h, radius);
  SetColour(cr, Hex(0x000000, 0.45));
  cairo_fill(cr);
}

void PaintEnergyCell(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // A cyan glow under a cell body with a terminal cap, a dark window of charge bars and a bolt.
  Glow(cr, 16, 16, 16, WithAlpha(palette::kCyan, 0.55));
  DropShadow(cr, 8, 5, 16, 23, 3);
  RoundedRectPath(cr, 8, 5, 16, 23, 3);
  FillPathVertical(cr, 5, 28, Hex(0x4a5866), Hex(0x1c232b));
  FillRect(cr, 12, 2.5, 8, 3, Hex(0x8896a4));
  RoundedRectPath(cr, 10.5, 8, 11, 17, 2);
  SetColour(cr, Hex(0x04141c));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i)
    FillRect(cr, 11.5, 9.2 + i * 4, 9, 3, Mix(palette::kCyan, Hex(0xffffff), 0.25 * (i == 0)));
  Glow(cr, 16, 16, 7, Hex(0xffffff, 0.5));
  // The bolt is one closed six-point polygon drawn over the bars.
  SetColour(cr, Hex(0x0a0e12));
  cairo_move_to(cr, 17.5, 9);
  cairo_line_to(cr, 13, 17);
  cairo_line_to(cr, 16, 17);
  cairo_line_to(cr, 14.5, 24);
  cairo_line_to(cr, 19, 15.5);
  cairo_line_to(cr, 16, 15.5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void PaintMedkit(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  Glow(cr, 16, 16, 16, Hex(0x6aff7a, 0.35));
  DropShadow(cr, 4, 6, 24, 20, 3);
  RoundedRectPath(cr, 4, 6, 24, 20, 3);
  FillPathVertical(cr, 6, 26, Hex(0xf2f4f6), Hex(0xa8b2bc));
  // The path is built again for the outline stroke rather than relying on FillPathVertical to
  // leave it.
  RoundedRectPath(cr, 4, 6, 24, 20, 3);
  SetColour(cr, Hex(0x2a3038));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  FillRect(cr, 12, 3.5, 8, 3, Hex(0x4a5663));
  FillRect(cr, 13.5, 9, 5, 14, Hex(0xd81e1e));
  FillRect(cr, 9, 13.5, 14, 5, Hex(0xd81e1e));
  FillRect(cr, 13.5, 9, 5, 1.2, Hex(0xff7a7a));
}

void PaintTerminal(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  DropShadow(cr, 3, 4, 26, 24, 2);
  FillRect(cr, 3, 4, 26, 24, Hex(0x3b4652));
  BevelRect(cr, 3, 4, 26, 24, 1.5, Hex(0x6c7a88), Hex(0x1b2128));
  FillRect(cr, 6, 7, 20, 12, Hex(0x04121a));
  Glow(cr, 16, 13, 12, WithAlpha(palette::kCyan, 0.4));
  for (int i = 0; i < 3; ++i) FillRect(cr, 8, 9 + i * 3, 6 + i * 4, 1, palette::kCyan);
  for (int i = 0; i < 5; ++i) FillRect(cr, 6 + i * 4, 22, 3, 2.5, Hex(0x8896a4));
}

void PaintLamp(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  Glow(cr, 16, 16, 16, WithAlpha(palette::kColdBlue, 0.6));
  // A shadow disc offset 1 pixel down and right, then the lamp body and a bright lens of radius 4.
  cairo_arc(cr, 17, 17, 7, 0, 2 * M_PI);
  SetColour(cr, Hex(0x000000, 0.45));
  cairo_fill(cr);
  Rivet(cr, 16, 16, 7, Hex(0x56636f));
  cairo_arc(cr, 16, 16, 4, 0, 2 * M_PI);
  SetColour(cr, Hex(0xdff4ff));
  cairo_fill(cr);
}

void PaintDebris(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // Fixed seed 88 gives the same six shards every run. Each shard is sized, placed and turned at
  // random about its own centre, with a 1-pixel shadow, brightness varied 0.7 to 1.3 and a light
  // top edge.
  Rng rng(88);
  for (int i = 0; i < 6; ++i) {
    double x = rng.Uniform(4, 24), y = rng.Uniform(4, 24), w = rng.Uniform(4, 10), h = rng.Uniform(3, 7);
    SavedState saved(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, rng.Uniform(0, M_PI));
    FillRect(cr, -w / 2 + 1, -h / 2 + 1, w, h, Hex(0x000000, 0.4));
    FillRect(cr, -w / 2, -h / 2, w, h, Scale(Hex(0x5a6470), rng.Uniform(0.7, 1.3)));
    FillRect(cr, -w / 2, -h / 2, w, 0.8, Hex(0xa8b4c0, 0.6));
  }
  Glow(cr, 18, 14, 3, Hex(0xffa030, 0.9));
}

void PaintGenerator(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  DropShadow(cr, 2, 3, 28, 26, 3);
  RoundedRectPath(cr, 2, 3, 28, 26, 3);
  FillPathVertical(cr, 3, 29, Hex(0x8a6a1e), Hex(0x4a3810));
  // A hazard band across the top, then three dark vents with light top edges, then a green
  // indicator glow at the lower right.
  HazardStripes(cr, 4, 5, 24, 4, 3, palette::kHazardYellow, palette::kHazardBlack);
  for (int i = 0; i < 3; ++i) {
    FillRect(cr, 6, 12 + i * 5, 20, 3, Hex(0x1a1408));
    FillRect(cr, 6, 12 + i * 5, 20, 0.8, Hex(0xd0a848, 0.6));
  }
  Glow(cr, 26, 26, 3, Hex(0x4cff6a));
}

void PaintAmmoBox(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  DropShadow(cr, 5, 8, 22, 16, 2);
  FillRect(cr, 5, 8, 22, 16, Hex(0x4a5a2a));
  BevelRect(cr, 5, 8, 22, 16, 1.5, Hex(0x7a8a4a), Hex(0x222a12));
  FillRect(cr, 8, 14, 16, 4, Hex(0x1a1e10));
  // Four rounds at 4-pixel pitch sit in the dark slot across the box.
  for (int i = 0; i < 4; ++i) FillRect(cr, 9 + i * 4, 14.8, 2.2, 2.4, Hex(0xd8b040));
  FillRect(cr, 14, 6, 4, 3, Hex(0x2a3018));
}

void PaintValve(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // A pipe crosses the full 32-pixel width, with a shadow 1 pixel lower and a light top edge. The
  // red wheel is centred at (16, 15).
  FillRect(cr, 0, 12, 32, 8, Hex(0x000000, 0.35));
  FillRect(cr, 0, 11, 32, 7, Hex(0x6c7a88));
  FillRect(cr, 0, 11, 32, 1.5, Hex(0xb8c4d0));
  cairo_arc(cr, 16, 15, 8, 0, 2 * M_PI);
  SetColour(cr, Hex(0xa01e1e));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i)
    StrokeLine(cr, 16, 15, 16 + 8 * std::cos(i * 2.094), 15 + 8 * std::sin(i * 2.094), 1.8, Hex(0xa01e1e));
  Rivet(cr, 16, 15, 2.5, Hex(0x8896a4));
}

void PaintEggs(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // A dark green stain with seed 99 and an acid glow lie under the three eggs.
  PaintStain(canvas, 16, 16, 14, Hex(0x2c4a16, 0.9), 99);
  Glow(cr, 16, 16, 15, WithAlpha(palette::kAcid, 0.35));
  const double eggs[][2] = {{11, 12}, {21, 13}, {15, 21}};
  for (const auto& egg : eggs) {
    {
      // The path outlives the scaled state, so it is filled in unscaled coordinates.
      SavedState saved(cr);
      cairo_translate(cr, egg[0], egg[1]);
      cairo_scale(cr, 4.5, 5.5);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    }
    // Each egg is a unit circle scaled to radii 4.5 by 5.5 about its centre, so the shade spans
    // exactly egg[1] - 5.5 to egg[1] + 5.5.
    FillPathVertical(cr, egg[1] - 5.5, egg[1] + 5.5, Hex(0xd8f0a0), Hex(0x4a7a1a));
    StrokeLine(cr, egg[0] - 1.5, egg[1] - 1, egg[0] + 1.5, egg[1] - 1, 0.8, Hex(0x2a4a0a));
  }
}

// 98: a waypoint of chevrons around a diamond, readable over any floor.
void PaintHangarMarker(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  Glow(cr, 16, 16, 16, Hex(0xffd040, 0.5));
  // Each quarter turn draws one chevron pointing at the centre. It is stroked wide and dark, then
  // narrow and yellow over the preserved path.
  for (int q = 0; q < 4; ++q) {
    SavedState saved(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, q * M_PI / 2);
    cairo_move_to(cr, -5, -14);
    cairo_line_to(cr, 0, -9);
    cairo_line_to(cr, 5, -14);
    SetColour(cr, Hex(0x000000, 0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    SetColour(cr, palette::kHazardYellow);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  // A diamond of half-width 7 at the centre, outlined dark and then filled pale yellow.
  cairo_move_to(cr, 16, 9);
  cairo_line_to(cr, 23, 16);
  cairo_line_to(cr, 16, 23);
  cairo_line_to(cr, 9, 16);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x000000, 0.6));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke_preserve(cr);
  SetColour(cr, Hex(0xfff2b0));
  cairo_fill(cr);
  Glow(cr, 16, 16, 4, Hex(0xffffff, 0.9));
}

// 96: a two-cell machine bank, shown 64 wide and 32 high.
void PaintMachineBank(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  DropShadow(cr, 2, 3, 60, 26, 3);
  FillRect(cr, 2, 3, 60, 26, Hex(0x323c48));
  BevelRect(cr, 2, 3, 60, 26, 2, Hex(0x6c7a88), Hex(0x141a20));
  // Three screens at 19-pixel pitch; the middle one is amber, the others cyan.
  for (int i = 0; i < 3; ++i) {
    double x = 6 + i * 19;
    FillRect(cr, x, 7, 15, 10, Hex(0x04121a));
    Glow(cr, x + 7.5, 12, 9, WithAlpha(i == 1 ? Hex(0xffb020) : palette::kCyan, 0.35));
    for (int k = 0; k < 3; ++k)
      FillRect(cr, x + 2, 9 + k * 2.6, 4 + (k * 3 + i * 2) % 9, 1, i == 1 ? Hex(0xffb020) : palette::kCyan);
  }
  HazardStripes(cr, 6, 21, 52, 4, 3, palette::kHazardYellow, palette::kHazardBlack);
  // Grain covers the same rectangle as the body, with seed 96.
  AddGrain(canvas, 2, 3, 60, 26, 0.1, 4, 96);
}

}  // namespace

void AddObjectGraphics(Catalogue& catalogue) {
  // Everything added through add is wrapped in Upright, so its painter sees the display size,
  // height by width.
  auto add = [&](int number, int w, int h, const char* title, Painter paint) {
    catalogue.push_back({number, w, h, title, Upright(std::move(paint))});
  };
  add(83, 32, 32, "crate", [](Canvas& c) { PaintCrate(c, Hex(0x5a6a34), 83); });
  add(84, 32, 32, "hazard drum", [](Canvas& c) { PaintBarrel(c, Hex(0x3a3f46), true, 84); });
  add(85, 32, 32, "drum", [](Canvas& c) { PaintBarrel(c, Hex(0x2d5a8a), false, 85); });
  add(86, 32, 32, "terminal", PaintTerminal);
  add(87, 32, 32, "lamp", PaintLamp);
  add(88, 32, 32, "debris", PaintDebris);
  add(89, 32, 32, "hazard wall", [](Canvas& c) { PaintWallBlock(c, WallStyle::Hazard, 89); });
  add(90, 32, 32, "cargo crate", [](Canvas& c) { PaintCrate(c, Hex(0x9a5a1e), 90); });
  add(91, 32, 32, "generator", PaintGenerator);
  add(92, 32, 32, "wall", [](Canvas& c) { PaintWallBlock(c, WallStyle::Plain, 92); });
  add(93, 32, 32, "ammo box", PaintAmmoBox);
  add(94, 32, 32, "energy pickup", PaintEnergyCell);
  add(95, 32, 32, "hp pickup", PaintMedkit);
  add(96, 32, 64, "machine bank", PaintMachineBank);
  add(97, 32, 32, "valve", PaintValve);
  // 98 is pushed directly rather than through add, so it is stored exactly as painted.
  catalogue.push_back({98, 32, 32, "hangar marker", PaintHangarMarker});
  add(99, 32, 32, "alien eggs", PaintEggs);
}

}  // namespace kestrava::assetgen
