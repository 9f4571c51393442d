// The soldier (player sheet 2) and the alien (8). Both face right at rotation 0, the direction the
// game's angle 0 points to.
#include "Catalogue.h"

#include <algorithm>
#include <cmath>

namespace kestrava::assetgen {

namespace {

// Frame k occupies x 32k to 32k + 28 of the player sheet.
constexpr double kFrameWidth = 28;
constexpr double kFrameHeight = 22;
constexpr double kFrameStep = 32;

constexpr Rgba kArmour = Hex(0x566a80);
constexpr Rgba kArmourDark = Hex(0x2a3644);
constexpr Rgba kPack = Hex(0x3d4630);
constexpr Rgba kGun = Hex(0x1a1d22);

// Only builds the path. Cairo stores path points in device space, so restoring the matrix after
// the arc keeps the ellipse's shape for the fill that follows.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  SavedState saved(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
}

// The highlight's centre sits up-left of the ellipse, lighting it from the top left.
void ShadedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba colour) {
  Ellipse(cr, cx, cy, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - rx * 0.35, cy - ry * 0.4, 0, cx, cy, std::max(rx, ry));
  Rgba hi = Scale(colour, 1.55), lo = Scale(colour, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, colour.a);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, colour.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, double width, Rgba colour) {
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void MuzzleFlash(cairo_t* cr, double x, double y, int frame) {
  // Frame 1 gets the full size, 2 three quarters and 3 half, so the flash shrinks over the firing
  // frames.
  double size = frame == 1 ? 1.0 : frame == 2 ? 0.75 : 0.5;
  EllipseGlow(cr, x + 2, y, 5 * size + 1, 4.5 * size + 1, Hex(0xffb040, 0.9));
  SetColour(cr, Hex(0xfff2b0));
  cairo_move_to(cr, x - 0.5, y - 1.4 * size);
  cairo_line_to(cr, x + 5.5 * size, y - 2.6 * size);
  cairo_line_to(cr, x + 3.5 * size, y - 0.5);
  cairo_line_to(cr, x + 6 * size, y);
  cairo_line_to(cr, x + 3.5 * size, y + 0.5);
  cairo_line_to(cr, x + 5.5 * size, y + 2.6 * size);
  cairo_line_to(cr, x - 0.5, y + 1.4 * size);
  cairo_close_path(cr);
  cairo_fill(cr);
  Glow(cr, x + 1, y, 2.2, Hex(0xffffff));
}

void Capsule(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRectPath(cr, x, y, w, h, std::min(w, h) / 2);
}

// One frame of the soldier, origin at the frame's top-left; recoil pushes the body back a pixel.
// Everything gets a dark outline so the small figure separates from any floor.
void Soldier(cairo_t* cr, int frame) {
  // Negative x moves the body backwards because the soldier faces right: 0.8 on frame 1, 0.4 on
  // frame 2, none otherwise.
  double recoil = frame == 1 ? -0.8 : frame == 2 ? -0.4 : 0;
  double cy = kFrameHeight / 2;
  SavedState saved(cr);
  cairo_translate(cr, recoil, 0);
  // The dark shadow is drawn first so everything else lies over it.
  EllipseGlow(cr, 13, cy + 1.5, 12, 10.5, Hex(0x000000, 0.6));
  // Rifle first, so the hands lie over it.
  Capsule(cr, 12, cy - 1.8, 13.5, 3.6);
  SetColour(cr, Hex(0x05070a));
  cairo_fill(cr);
  FillRect(cr, 13, cy - 0.9, 11.8, 1.8, kGun);
  FillRect(cr, 13, cy - 0.9, 11.8, 0.6, Hex(0x7a8694));
  FillRect(cr, 16.5, cy - 0.4, 2.5, 0.9, palette::kCyan);
  // Backpack.
  RoundedRectPath(cr, 2.5, cy - 5.5, 6.5, 11, 2);
  SetColour(cr, Hex(0x05070a));
  cairo_fill(cr);
  RoundedRectPath(cr, 3.2, cy - 4.8, 5.1, 9.6, 1.6);
  SetColour(cr, kPack);
  cairo_fill(cr);
  FillRect(cr, 4.2, cy - 3.5, 2.5, 7, Scale(kPack, 1.4));
  // Shoulders: one armoured capsule across the body.
  Capsule(cr, 6.2, cy - 9.6, 9.6, 19.2);
  SetColour(cr, Hex(0x05070a));
  cairo_fill(cr);
  Capsule(cr, 7, cy - 8.8, 8, 17.6);
  FillPathVertical(cr, cy - 8.8, cy + 8.8, Hex(0x9fb4c8), Hex(0x4a5e74));
  for (double side : {-1.0, 1.0}) FillRect(cr, 8.0, cy + side * 6.8 - 0.6, 2.6, 1.2, palette::kCyan);
  // Arms to the rifle: left hand forward on the barrel, right hand on the grip.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The first pass strokes thick and dark, the second thinner in colour over the same lines,
  // leaving an outline around each arm.
  for (int pass = 0; pass < 2; ++pass) {
    SetColour(cr, pass == 0 ? Hex(0x05070a) : Hex(0x56683e));
    cairo_set_line_width(cr, pass == 0 ? 3.4 : 2.0);
    cairo_move_to(cr, 14, cy - 5.6);
    cairo_line_to(cr, 19.5, cy - 1.2);
    cairo_move_to(cr, 14, cy + 5.6);
    cairo_line_to(cr, 15.8, cy + 1.6);
    cairo_stroke(cr);
  }
  ShadedEllipse(cr, 19.6, cy - 1.1, 1.3, 1.3, Hex(0xc09a78));
  ShadedEllipse(cr, 15.6, cy + 1.3, 1.3, 1.3, Hex(0xc09a78));
  // Helmet with the visor facing forward.
  Ellipse(cr, 11.6, cy, 4.6, 4.4);
  SetColour(cr, Hex(0x05070a));
  cairo_fill(cr);
  ShadedEllipse(cr, 11.6, cy, 3.8, 3.6, Hex(0x8aa2b8));
  // The arc spans about ±57 degrees on the right of the helmet, the facing direction.
  cairo_arc(cr, 11.8, cy, 2.7, -1.0, 1.0);
  Outline(cr, 1.5, palette::kCyan);
  // Frame 0 is the idle pose and has no flash.
  if (frame > 0) MuzzleFlash(cr, 24.2, cy, frame);
}

void PaintPlayerSheet(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  for (int frame = 0; frame < 4; ++frame) {
    SavedState saved(cr);
    // The clip keeps glows and the flash from spilling into neighbouring frames; the translation
    // lets Soldier draw in frame-local coordinates.
    cairo_rectangle(cr, frame * kFrameStep, 0, kFrameWidth, kFrameHeight);
    cairo_clip(cr);
    cairo_translate(cr, frame * kFrameStep, 0);
    Soldier(cr, frame);
  }
}

// DrawAlien works in 16 x 11 units, the size of graphic 8, so it draws without scaling.
void PaintAlien(Canvas& canvas) { DrawAlien(canvas.cr()); }

}  // namespace

// A six-legged acid-green crawler with mandibles and glowing eyes.
void DrawAlien(cairo_t* cr) {
  const double cy = 5.5;
  SetColour(cr, Hex(0x3f8a1a));
  cairo_set_line_width(cr, 1.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Legs at x 4.5, 7.1 and 9.7; sweep -1.6, 0 and 1.6 bends the rear pair back and the front pair
  // forward, mirrored to both sides and stroked together.
  for (int i = 0; i < 3; ++i) {
    double x = 4.5 + i * 2.6;
    double sweep = (i - 1) * 1.6;
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, x, cy + side * 1.5);
      cairo_line_to(cr, x + sweep - 0.8, cy + side * 3.8);
      cairo_line_to(cr, x + sweep * 1.6 - 1.2, cy + side * 5.2);
    }
  }
  cairo_stroke(cr);
  // Dark silhouettes are filled first and the smaller shaded body and head go on top, leaving a
  // dark rim.
  Ellipse(cr, 5.6, cy, 5.2, 4.0);
  SetColour(cr, Hex(0x0c1a06, 0.85));
  cairo_fill(cr);
  Ellipse(cr, 11.2, cy, 3.4, 3.0);
  cairo_fill(cr);
  ShadedEllipse(cr, 5.6, cy, 4.6, 3.4, Hex(0x5fb81e));
  SetColour(cr, Hex(0x2a5a0e));
  cairo_set_line_width(cr, 0.6);
  for (double x : {3.6, 5.6, 7.6}) {
    cairo_move_to(cr, x, cy - 3);
    cairo_curve_to(cr, x + 0.8, cy - 1, x + 0.8, cy + 1, x, cy + 3);
  }
  cairo_stroke(cr);
  ShadedEllipse(cr, 11.2, cy, 2.8, 2.4, Hex(0x8cff2a));
  SetColour(cr, Hex(0xd8ff9a));
  cairo_set_line_width(cr, 0.8);
  // Two curved mandibles reach forward from the head, mirrored above and below the centre line.
  cairo_move_to(cr, 13, cy - 1.8);
  cairo_curve_to(cr, 14.8, cy - 2, 15.6, cy - 0.8, 15.4, cy - 0.2);
  cairo_move_to(cr, 13, cy + 1.8);
  cairo_curve_to(cr, 14.8, cy + 2, 15.6, cy + 0.8, 15.4, cy + 0.2);
  cairo_stroke(cr);
  for (double side : {-1.0, 1.0}) {
    Glow(cr, 12.4, cy + side * 1.1, 1.6, Hex(0xfff03a, 0.9));
    FillRect(cr, 12.0, cy + side * 1.1 - 0.45, 0.9, 0.9, Hex(0xff3a1a));
  }
}

void AddCharacterGraphics(Catalogue& catalogue) {
  // The player sheet's 127 x 22 holds the four frames; the alien's 16 x 11 matches DrawAlien's
  // units.
  catalogue.push_back({2, 127, 22, "player", PaintPlayerSheet});
  catalogue.push_back({8, 16, 11, "alien", PaintAlien});
}

}  // namespace kestrava::assetgen
