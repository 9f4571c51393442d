// The HUD pieces: status panel 48, weapon frames 49 and 51 .. 55, bars 50 and 61, the life symbol 62,
// and the plain white image 33. Steel-blue frames with cyan accents.
#include "Catalogue.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

namespace kestrava::assetgen {

namespace {

constexpr Rgba kFrame = palette::kUiSteel;
// The dark, mostly opaque base that panels shade down to.
constexpr Rgba kFill = Hex(0x0d1620, 0.86);

void UiPanel(cairo_t* cr, double x, double y, double w, double h, double cut) {
  ChamferRectPath(cr, x + 2, y + 2, w - 4, h - 4, cut);
  FillPathVertical(cr, y, y + h, Hex(0x1a2a3a, 0.9), kFill);
  // The path is built again for the stroke rather than relying on FillPathVertical to leave it in
  // place.
  ChamferRectPath(cr, x + 2, y + 2, w - 4, h - 4, cut);
  SetColour(cr, kFrame);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  ChamferRectPath(cr, x + 6, y + 6, w - 12, h - 12, cut - 2.5);
  SetColour(cr, WithAlpha(palette::kCyan, 0.55));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A dark recessed box for a bar, framed, with nine ticks 5 pixels high marking each tenth along
// its bottom edge. On a 146-wide trough they fall every 14.6 pixels.
void Trough(cairo_t* cr, double x, double y, double w, double h) {
  FillRect(cr, x, y, w, h, Hex(0x03070b, 0.9));
  SetColour(cr, WithAlpha(kFrame, 0.9));
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
  for (int i = 1; i < 10; ++i) FillRect(cr, x + i * w / 10, y + h - 5, 1.5, 5, WithAlpha(kFrame, 0.8));
}

// Every label shares one pale blue and fixed trailing DrawText arguments; align defaults to 1.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size, int align = 1) {
  DrawText(cr, text, x, y, size, Hex(0x8fb4d8), true, align, 1.5);
}

// Soldier emblem: a helmet in a ring, the unit's badge.
void Emblem(cairo_t* cr, double cx, double cy, double r) {
  // A dark disc with a steel rim, and inside it a cyan arc from -2.6 to 1.0 radians.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColour(cr, Hex(0x06101a, 0.9));
  cairo_fill_preserve(cr);
  SetColour(cr, kFrame);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r - 6, -2.6, 1.0);
  SetColour(cr, WithAlpha(palette::kCyan, 0.7));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The dome is a curve from the left base over to the right base, closed through a narrower chin
  // and shaded top to bottom. The cyan bar across it forms the visor.
  cairo_move_to(cr, cx - r * 0.5, cy + r * 0.25);
  cairo_curve_to(cr, cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy - r * 0.55, cx + r * 0.5, cy + r * 0.25);
  cairo_line_to(cr, cx + r * 0.25, cy + r * 0.25);
  cairo_line_to(cr, cx + r * 0.2, cy + r * 0.45);
  cairo_line_to(cr, cx - r * 0.2, cy + r * 0.45);
  cairo_line_to(cr, cx - r * 0.25, cy + r * 0.25);
  cairo_close_path(cr);
  FillPathVertical(cr, cy - r * 0.5, cy + r * 0.45, Hex(0x9ab4cc), Hex(0x3d5a78));
  FillRect(cr, cx - r * 0.4, cy - r * 0.05, r * 0.8, r * 0.14, palette::kCyan);
  Glow(cr, cx, cy, r * 0.5, WithAlpha(palette::kCyan, 0.25));
}

// Positions follow the status panel's layout on screen: it is drawn at (20, 20) shrunk to
// 250 x 180, with the level text at (145, 30), experience at (145, 65) and the bars at
// (145, 100) and (145, 135), 90 x 15 each.
void PaintStatusPanel(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  // Worked example: the 385 x 300 image shown at 250 x 180 scales by about 0.649 and 0.6. The HP
  // bar's screen spot (145, 100) maps back to about (192.5, 133.3), just inside the trough at
  // (188, 130).
  UiPanel(cr, 0, 0, w, h, 26);
  // The emblem is centred at (60, 62) with radius 40, left of the labels at x 178.
  Emblem(cr, 60, 62, 40);
  Label(cr, "LEVEL", 178, 40, 17);
  Label(cr, "EXP", 178, 98, 17);
  FillRect(cr, 186, 56, 160, 1.5, WithAlpha(kFrame, 0.8));
  Label(cr, "HP", 178, 155, 17);
  Label(cr, "ENERGY", 178, 214, 17);
  Trough(cr, 188, 130, 146, 31);
  Trough(cr, 188, 189, 146, 31);
  // Below the emblem, a cyan rule at y 232 carries fourteen small blocks at 24-pixel pitch,
  // running from x 14 to 336.
  Label(cr, "LIVES", 14, 128, 15, -1);
  FillRect(cr, 14, 232, w - 40, 1.5, WithAlpha(palette::kCyan, 0.5));
  for (int i = 0; i < 14; ++i) FillRect(cr, 14 + i * 24, 238, 10, 4, WithAlpha(kFrame, 0.9));
  DrawText(cr, "K-7 MARINE // VITALS", 16, 272, 17, WithAlpha(palette::kCyan, 0.75), true, -1, 1.0);
}

// A cyan segmented gauge; the game crops it from the left to the fill fraction.
void PaintGauge(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  // A cyan gradient with a light highlight strip. Dark dividers 2 wide fall every 14 pixels from x
  // 12, twelve of them on the 170-wide image (12, 26, ... 166), over a shaded bottom.
  VerticalGradient(cr, 0, 0, w, h, Hex(0x9ff8ff), Hex(0x0a7aa0));
  FillRect(cr, 0, 2, w, 3, Hex(0xffffff, 0.55));
  for (double x = 12; x < w; x += 14) FillRect(cr, x, 0, 2, h, Hex(0x03202c, 0.75));
  FillRect(cr, 0, h - 4, w, 4, Hex(0x03202c, 0.5));
}

// The game shows only the top 8 rows, cropped from the left to the alien's health.
void PaintEnemyHealth(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // Only rows 0 to 7 are painted: a dark 8-row backing, with a 6-row red gradient and a light
  // strip inset from row 1. Dark shows along the top, bottom and left.
  FillRect(cr, 0, 0, canvas.width(), 8, Hex(0x1a0404));
  VerticalGradient(cr, 1, 1, canvas.width() - 1, 6, Hex(0xff6a3a), Hex(0xb0100a));
  FillRect(cr, 1, 1.5, canvas.width() - 1, 1, Hex(0xffd0b0, 0.7));
}

void PaintLifeSymbol(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // Fixed coordinates for the 30 x 30 image. A radius-14 disc with a cyan rim holds a red cross
  // made of two overlapping rectangles filled as one path.
  cairo_arc(cr, 15, 15, 14, 0, 2 * M_PI);
  SetColour(cr, Hex(0x06101a, 0.9));
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kCyan);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_rectangle(cr, 11, 5, 8, 20);
  cairo_rectangle(cr, 5, 11, 20, 8);
  SetColour(cr, Hex(0xff2a2a));
  cairo_fill(cr);
  FillRect(cr, 11, 5, 8, 2, Hex(0xff9a9a));
}

// ---- weapons --------------------------------------------------------------------------------

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  // The first point starts the path, the rest are joined by lines, and the shape is closed back to
  // the start.
  bool first = true;
  for (auto [x, y] : points) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

void MetalFill(cairo_t* cr, double y0, double y1, Rgba colour) {
  // Fills the path with the current source while keeping it. Then it shades the path top to
  // bottom, from 1.5 times to 0.6 times the colour, between y0 and y1.
  cairo_fill_preserve(cr);
  FillPathVertical(cr, y0, y1, Scale(colour, 1.5), Scale(colour, 0.6));
}

void WeaponOutline(cairo_t* cr) {
  // Strokes the current path in near-black at 2 pixels; each caller builds and fills the path just
  // before.
  SetColour(cr, Hex(0x05080c));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Seams(cairo_t* cr, std::initializer_list<std::array<double, 4>> lines) {
  for (const auto& l : lines) {
    StrokeLine(cr, l[0], l[1], l[2], l[3], 1.5, Hex(0x05080c, 0.9));
    StrokeLine(cr, l[0] + 1.5, l[1], l[2] + 1.5, l[3], 1, Hex(0xb8c4d0, 0.35));
  }
}

// A faint holographic display behind the weapon.
void HoloBackdrop(cairo_t* cr) {
  // The saved state confines the clip to this function. Grid lines run past the panel, to x 330
  // and y 92, and the clip trims them to the chamfered 296 x 70 rectangle.
  SavedState saved(cr);
  ChamferRectPath(cr, 26, 20, 296, 70, 10);
  cairo_clip_preserve(cr);
  SetColour(cr, Hex(0x0a2a3a, 0.5));
  cairo_fill(cr);
  for (double x = 26; x < 330; x += 12) FillRect(cr, x, 20, 1, 70, WithAlpha(palette::kCyan, 0.08));
  for (double y = 20; y < 92; y += 12) FillRect(cr, 26, y, 300, 1, WithAlpha(palette::kCyan, 0.08));
  EllipseGlow(cr, 175, 55, 150, 40, WithAlpha(palette::kCyan, 0.12));
}

// Weapon coordinates are placed at (20, 12) and scaled 0.85 by PaintWeapon, so the muzzle glow at
// x 328 lands near x 299 on the image.
void DrawFlamer(cairo_t* cr) {
  // The tank under the body is drawn first, so the body overlaps it.
  RoundedRectPath(cr, 60, 50, 120, 26, 12);
  SetColour(cr, Hex(0x8a2a1a));
  MetalFill(cr, 50, 76, Hex(0x9a3a1e));
  WeaponOutline(cr);
  Polygon(cr,
          {{40, 30}, {200, 30}, {210, 24}, {290, 24}, {290, 44}, {210, 44}, {200, 50}, {90, 50}, {70, 64}, {40, 64}});
  MetalFill(cr, 24, 64, Hex(0x4a5663));
  WeaponOutline(cr);
  Polygon(cr, {{290, 22}, {318, 18}, {318, 50}, {290, 46}});
  MetalFill(cr, 18, 50, Hex(0x6c7a88));
  WeaponOutline(cr);
  EllipseGlow(cr, 328, 34, 16, 10, Hex(0xff8a20, 0.9));
  Glow(cr, 324, 34, 5, Hex(0xfff0b0));
  Seams(cr, {{200, 30, 200, 50}, {100, 30, 100, 50}});
  // Ribs cross the tank every 16 pixels, from x 70 to 166.
  for (double x = 70; x < 180; x += 16) FillRect(cr, x, 53, 2, 20, Hex(0x2a0a04, 0.6));
  FillRect(cr, 64, 54, 112, 2, Hex(0xffb090, 0.5));
}

void DrawRifle(cairo_t* cr) {
  // One outline holds the receiver, barrel, magazine and grip; the scope, lens and muzzle block
  // are laid over it.
  Polygon(cr, {{30, 36},
               {80, 30},
               {250, 30},
               {250, 24},
               {340, 24},
               {340, 36},
               {250, 40},
               {170, 44},
               {150, 72},
               {128, 72},
               {136, 46},
               {110, 46},
               {96, 66},
               {78, 66},
               {84, 48},
               {30, 58}});
  MetalFill(cr, 24, 72, Hex(0x3a4450));
  WeaponOutline(cr);
  RoundedRectPath(cr, 140, 12, 70, 12, 5);
  MetalFill(cr, 12, 24, Hex(0x2a3038));
  WeaponOutline(cr);
  cairo_arc(cr, 205, 18, 4, 0, 2 * M_PI);
  SetColour(cr, palette::kCyan);
  cairo_fill(cr);
  FillRect(cr, 180, 33, 50, 3, WithAlpha(palette::kCyan, 0.8));
  Seams(cr, {{80, 31, 80, 52}, {170, 31, 170, 43}, {250, 25, 250, 39}});
  // Six vents sit on the barrel every 12 pixels, from x 262 to 322.
  for (double x = 262; x < 330; x += 12) FillRect(cr, x, 27, 6, 2, Hex(0x0a0e12, 0.8));
  Polygon(cr, {{340, 22}, {356, 22}, {356, 38}, {340, 38}});
  MetalFill(cr, 22, 38, Hex(0x2a3038));
  WeaponOutline(cr);
}

void DrawPistol(cairo_t* cr, bool heavy) {
  // The heavy pistol scales 1.25 about its offset (110, 14), so the 124-wide outline spans 155
  // units. It also gains a round cylinder.
  double s = heavy ? 1.25 : 1.0;
  SavedState saved(cr);
  cairo_translate(cr, 110, 14);
  cairo_scale(cr, s, s);
  Polygon(cr, {{0, 10}, {120, 10}, {124, 26}, {60, 28}, {48, 60}, {24, 60}, {30, 28}, {0, 26}});
  MetalFill(cr, 10, 60, heavy ? Hex(0x5a4a3a) : Hex(0x4a5663));
  WeaponOutline(cr);
  FillRect(cr, 8, 14, 100, 2, Hex(0xb8c4d0, 0.7));
  if (heavy) {
    cairo_arc(cr, 44, 24, 9, 0, 2 * M_PI);
    MetalFill(cr, 15, 33, Hex(0x6c7a88));
    WeaponOutline(cr);
  }
  FillRect(cr, 96, 18, 10, 3, palette::kCyan);
  Seams(cr, {{60, 11, 60, 26}});
  // Grip lines fall every 5 pixels from y 32 to 57, each shifted right 0.2 pixel for every pixel
  // down.
  for (double y = 32; y < 58; y += 5) FillRect(cr, 30 + (y - 28) * 0.2, y, 18, 1.5, Hex(0x0a0e12, 0.6));
}

void DrawLaser(cairo_t* cr) {
  Polygon(cr,
          {{30, 40}, {70, 28}, {300, 28}, {330, 36}, {300, 44}, {160, 46}, {140, 70}, {116, 70}, {124, 48}, {30, 52}});
  MetalFill(cr, 28, 70, Hex(0xc8d0d8));
  WeaponOutline(cr);
  // Five cells at 20-pixel pitch from x 190, each a dark slot with a cyan glow and bar.
  for (int i = 0; i < 5; ++i) {
    double x = 190 + i * 20;
    RoundedRectPath(cr, x, 24, 10, 24, 3);
    SetColour(cr, Hex(0x0a2a3a));
    cairo_fill(cr);
    Glow(cr, x + 5, 36, 10, WithAlpha(palette::kCyan, 0.6));
    FillRect(cr, x + 3, 27, 4, 18, palette::kCyan);
  }
  Seams(cr, {{70, 29, 70, 50}, {160, 29, 160, 45}});
  FillRect(cr, 70, 31, 110, 2, Hex(0xffffff, 0.7));
  Glow(cr, 332, 36, 8, Hex(0xffffff, 0.9));
}

// The frame of the weapon slot at the screen's bottom-left (drawn from x = -20, so the left 20
// pixels are off screen).
void WeaponFrame(cairo_t* cr, double w, double h) {
  // A trapezoid with a flat top at y 8 out to w - 70 and a slanted right edge down to w - 10. On
  // the 571-wide image the slant runs from x 501 to 561.
  cairo_move_to(cr, 0, 8);
  cairo_line_to(cr, w - 70, 8);
  cairo_line_to(cr, w - 10, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  FillPathVertical(cr, 8, h, Hex(0x16222f, 0.9), Hex(0x080d13, 0.95));
  StrokeLine(cr, 0, 9, w - 69, 9, 4, kFrame);
  StrokeLine(cr, w - 70, 8, w - 10, h, 4, kFrame);
  StrokeLine(cr, 24, 15, w - 80, 15, 1.5, WithAlpha(palette::kCyan, 0.7));
  // Six indicator blocks at 12-pixel pitch start at w - 150, x 421 on the 571-wide image. The
  // first four are cyan and the last two steel.
  for (int i = 0; i < 6; ++i) FillRect(cr, w - 150 + i * 12, 2, 7, 6, i < 4 ? palette::kCyan : kFrame);
}

void PaintWeapon(Canvas& canvas, int kind, const std::string& name) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  WeaponFrame(cr, w, h);
  // A negative kind gives an empty slot: no backdrop, and the switch draws nothing, leaving the
  // frame and text.
  if (kind >= 0) HoloBackdrop(cr);
  {
    SavedState saved(cr);
    // The translate and scale stay inside the saved state, so the text below is drawn unscaled.
    cairo_translate(cr, 20, 12);
    cairo_scale(cr, 0.85, 0.85);
    switch (kind) {
      case 0:
        DrawFlamer(cr);
        break;
      case 1:
        DrawRifle(cr);
        break;
      case 2:
        DrawPistol(cr, false);
        break;
      case 3:
        DrawPistol(cr, true);
        break;
      case 4:
        DrawLaser(cr);
        break;
      default:
        break;
    }
  }
  // Text starts at x 340, to the right of the weapon art.
  Label(cr, "WEAPON", 340, 40, 13, -1);
  DrawText(cr, name, 340, 72, 26, Hex(0xe8f6ff), true, -1, 1.0);
  DrawText(cr, "[TAB] SWITCH", 340, 90, 11, WithAlpha(palette::kCyan, 0.7), true, -1, 1.0);
}

}  // namespace

void AddHudGraphics(Catalogue& catalogue) {
  // 33 fills the whole 64 x 64 image with opaque white.
  catalogue.push_back(
      {33, 64, 64, "white", [](Canvas& c) { FillRect(c.cr(), 0, 0, c.width(), c.height(), Hex(0xffffff)); }});
  catalogue.push_back({48, 385, 300, "status panel", PaintStatusPanel});
  // The empty frame 49 shares the 571 x 98 size of weapons 51 to 55.
  catalogue.push_back({49, 571, 98, "weapon frame", [](Canvas& c) { PaintWeapon(c, -1, "NO WEAPON"); }});
  catalogue.push_back({50, 170, 27, "gauge", PaintGauge});
  catalogue.push_back({51, 571, 98, "pistol", [](Canvas& c) { PaintWeapon(c, 2, "PISTOL"); }});
  catalogue.push_back({52, 571, 98, "heavy pistol", [](Canvas& c) { PaintWeapon(c, 3, "MAGNUM"); }});
  catalogue.push_back({53, 571, 98, "flamer", [](Canvas& c) { PaintWeapon(c, 0, "FLAMER"); }});
  catalogue.push_back({54, 571, 98, "assault", [](Canvas& c) { PaintWeapon(c, 1, "ASSAULT"); }});
  catalogue.push_back({55, 571, 98, "laser", [](Canvas& c) { PaintWeapon(c, 4, "LASER"); }});
  catalogue.push_back({61, 29, 10, "alien health", PaintEnemyHealth});
  catalogue.push_back({62, 30, 30, "life symbol", PaintLifeSymbol});
}

}  // namespace kestrava::assetgen
