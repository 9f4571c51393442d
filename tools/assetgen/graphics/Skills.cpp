// The skill-tree page (63) and the eleven skill pictures (64 .. 74). The page is drawn at screen
// (212, -16); its sockets and buttons sit exactly under the click areas of the page, and a taken
// skill's picture is drawn over its socket at a fixed screen position.
#include "Catalogue.h"

#include <array>
#include <cmath>
#include <string>

namespace kestrava::assetgen {

namespace {

// Page coordinates are screen minus this corner, so PageY adds 16 to a screen y.
constexpr double kPageX = 212;  // screen position of the page's top-left corner
constexpr double kPageY = -16;

enum class Symbol { Crosshair, Burst, Bolt, Battery, Recharge, Shield, Wrench, Armour, Sprint, Magnet, Heart };

// graphic is the number its badge is registered under; symbol and accent choose its look.
struct Skill {
  int graphic;
  Symbol symbol;
  Rgba accent;
  const char* name;
  const char* blurb;
  double x1, y1, x2, y2;  // click area, screen pixels, inclusive
};

// One accent per column; Connectors and ColumnHeaders reuse a skill's accent for its column.
constexpr Rgba kOffense = Hex(0xff7a3a);
constexpr Rgba kTech = Hex(0x38f2ff);
constexpr Rgba kSurvival = Hex(0x7cff5a);

// In skill order 0 .. 10.
constexpr std::array<Skill, 11> kSkills = {{
    {74, Symbol::Crosshair, kOffense, "STEADY AIM", "tighter spread", 352, 183, 406, 234},
    {73, Symbol::Burst, kOffense, "RAPID FIRE", "faster trigger", 352, 272, 406, 324},
    {72, Symbol::Bolt, kOffense, "OVERCHARGE", "hotter rounds", 352, 361, 406, 414},
    {68, Symbol::Battery, kTech, "POWER CELLS", "more energy", 549, 180, 606, 235},
    {71, Symbol::Recharge, kTech, "RECHARGE", "faster energy", 549, 271, 606, 323},
    {70, Symbol::Shield, kTech, "SHIELDS", "absorb hits", 549, 360, 606, 414},
    {69, Symbol::Wrench, kTech, "NANO REPAIR", "field healing", 549, 450, 606, 506},
    {66, Symbol::Armour, kSurvival, "HEAVY ARMOUR", "more hit points", 747, 179, 802, 234},
    {64, Symbol::Sprint, kSurvival, "SPRINT", "quicker feet", 747, 267, 802, 324},
    {65, Symbol::Magnet, kSurvival, "SCAVENGER", "better pickups", 747, 359, 802, 416},
    {67, Symbol::Heart, kSurvival, "LAST STAND", "second wind", 747, 448, 802, 505},
}};

// Only drawn; the fixed rectangles match where the page takes clicks.
struct Button {
  const char* label;
  double x1, y1, x2, y2;  // screen pixels, inclusive
};
constexpr std::array<Button, 3> kButtons = {{
    {"RESET", 429, 577, 569, 601},
    {"CONFIRM", 610, 577, 689, 601},
    {"CLOSE", 747, 577, 849, 601},
}};
constexpr double kPointsX = 345, kPointsY = 582;  // where the game writes the skill points

// Skill 0's area starts at screen (352, 183), page (140, 199).
double PageX(double screenX) { return screenX - kPageX; }
double PageY(double screenY) { return screenY - kPageY; }

// ---- symbols, drawn in a 100 x 100 box around (50, 50) ---------------------------------------

void SymbolPath(cairo_t* cr, Symbol symbol) {
  // Builds the path only; the caller strokes it. The sub-path before each arc keeps the arc from
  // joining the previous point.
  switch (symbol) {
    case Symbol::Crosshair:
      cairo_new_sub_path(cr);
      cairo_arc(cr, 50, 50, 18, 0, 2 * M_PI);
      // Four ticks from radius 8 to 27 cross the ring at 18.
      for (int q = 0; q < 4; ++q) {
        double a = q * M_PI / 2;
        cairo_move_to(cr, 50 + std::cos(a) * 8, 50 + std::sin(a) * 8);
        cairo_line_to(cr, 50 + std::cos(a) * 27, 50 + std::sin(a) * 27);
      }
      break;
    // Three chevrons 14 units apart.
    case Symbol::Burst:
      for (int i = 0; i < 3; ++i) {
        double x = 30 + i * 14;
        cairo_move_to(cr, x, 34);
        cairo_line_to(cr, x + 12, 50);
        cairo_line_to(cr, x, 66);
      }
      break;
    case Symbol::Bolt:
      cairo_move_to(cr, 56, 24);
      cairo_line_to(cr, 38, 54);
      cairo_line_to(cr, 52, 54);
      cairo_line_to(cr, 44, 78);
      cairo_line_to(cr, 64, 44);
      cairo_line_to(cr, 50, 44);
      cairo_close_path(cr);
      break;
    // Body, terminal on top, then three charge cells.
    case Symbol::Battery:
      cairo_rectangle(cr, 36, 30, 28, 44);
      cairo_rectangle(cr, 44, 24, 12, 6);
      for (int i = 0; i < 3; ++i) cairo_rectangle(cr, 41, 38 + i * 11, 18, 6);
      break;
    case Symbol::Recharge:
      cairo_new_sub_path(cr);
      // The arc runs from -162° to 72°; the arrowhead below sits at its end point.
      cairo_arc(cr, 50, 50, 20, -M_PI * 0.9, M_PI * 0.4);
      cairo_move_to(cr, 50 + 20 * std::cos(M_PI * 0.4) - 9, 50 + 20 * std::sin(M_PI * 0.4) - 2);
      cairo_line_to(cr, 50 + 20 * std::cos(M_PI * 0.4), 50 + 20 * std::sin(M_PI * 0.4));
      cairo_line_to(cr, 50 + 20 * std::cos(M_PI * 0.4) + 2, 50 + 20 * std::sin(M_PI * 0.4) - 10);
      break;
    case Symbol::Shield:
      // Hexagon of radius 24 starting at 30°, so one vertex points straight down; then a cross
      // inside.
      for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + M_PI / 6;
        if (i == 0)
          cairo_move_to(cr, 50 + 24 * std::cos(a), 50 + 24 * std::sin(a));
        else
          cairo_line_to(cr, 50 + 24 * std::cos(a), 50 + 24 * std::sin(a));
      }
      cairo_close_path(cr);
      cairo_move_to(cr, 50, 36);
      cairo_line_to(cr, 50, 64);
      cairo_move_to(cr, 38, 50);
      cairo_line_to(cr, 62, 50);
      break;
    case Symbol::Wrench:
      cairo_new_sub_path(cr);
      cairo_arc(cr, 38, 38, 10, 0.3 * M_PI, 1.7 * M_PI);
      cairo_move_to(cr, 44, 44);
      cairo_line_to(cr, 68, 68);
      break;
    case Symbol::Armour:
      cairo_move_to(cr, 30, 30);
      cairo_line_to(cr, 42, 26);
      cairo_line_to(cr, 50, 32);
      cairo_line_to(cr, 58, 26);
      cairo_line_to(cr, 70, 30);
      cairo_line_to(cr, 66, 60);
      cairo_line_to(cr, 50, 74);
      cairo_line_to(cr, 34, 60);
      cairo_close_path(cr);
      cairo_move_to(cr, 50, 38);
      cairo_line_to(cr, 50, 64);
      break;
    // Two chevrons with three speed lines trailing left, each 3 units shorter.
    case Symbol::Sprint:
      for (int i = 0; i < 2; ++i) {
        double x = 36 + i * 18;
        cairo_move_to(cr, x, 32);
        cairo_line_to(cr, x + 14, 50);
        cairo_line_to(cr, x, 68);
      }
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 22, 40 + i * 10);
        cairo_line_to(cr, 30 - i * 3, 40 + i * 10);
      }
      break;
    case Symbol::Magnet:
      cairo_new_sub_path(cr);
      // With y pointing down, 0 to π is the lower half, giving the U; legs and pole caps rise to y
      // 30.
      cairo_arc(cr, 50, 46, 16, 0, M_PI);
      cairo_move_to(cr, 34, 46);
      cairo_line_to(cr, 34, 30);
      cairo_move_to(cr, 66, 46);
      cairo_line_to(cr, 66, 30);
      cairo_move_to(cr, 28, 30);
      cairo_line_to(cr, 40, 30);
      cairo_move_to(cr, 60, 30);
      cairo_line_to(cr, 72, 30);
      break;
    case Symbol::Heart:
      cairo_move_to(cr, 50, 72);
      cairo_curve_to(cr, 20, 52, 26, 26, 50, 38);
      cairo_curve_to(cr, 74, 26, 80, 52, 50, 72);
      cairo_close_path(cr);
      cairo_move_to(cr, 50, 44);
      cairo_line_to(cr, 50, 60);
      cairo_move_to(cr, 42, 52);
      cairo_line_to(cr, 58, 52);
      break;
  }
}

void StrokeSymbol(cairo_t* cr, Symbol symbol, Rgba colour, double width) {
  SymbolPath(cr, symbol);
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  // Round caps and joins keep open ends and sharp corners soft at both widths.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A lit skill badge: chamfered plate, accent ring and glowing symbol, 76 pixels across in a 100 box.
void PaintSkillBadge(Canvas& canvas, const Skill& skill) {
  // Drawn in the badge's own 100-pixel space. The plate path is laid again before each stroke.
  cairo_t* cr = canvas.cr();
  Glow(cr, 50, 50, 50, WithAlpha(skill.accent, 0.35));
  ChamferRectPath(cr, 13, 13, 74, 74, 14);
  FillPathVertical(cr, 13, 87, Hex(0x1e3246), Hex(0x070d14));
  ChamferRectPath(cr, 13, 13, 74, 74, 14);
  SetColour(cr, palette::kUiSteel);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  ChamferRectPath(cr, 18, 18, 64, 64, 11);
  SetColour(cr, skill.accent);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Glow(cr, 50, 50, 30, WithAlpha(skill.accent, 0.35));
  // A wide faint accent stroke under a thin white one makes the symbol glow.
  StrokeSymbol(cr, skill.symbol, WithAlpha(skill.accent, 0.6), 9);
  StrokeSymbol(cr, skill.symbol, Hex(0xffffff), 4.5);
}

// ---- the page ----------------------------------------------------------------------------------

void PagePanel(cairo_t* cr, double w, double h) {
  // Inset 3 so the 6-pixel stroke, 3 on each side, stays inside the canvas.
  ChamferRectPath(cr, 3, 3, w - 6, h - 6, 40);
  FillPathVertical(cr, 0, h, Hex(0x142232, 0.97), Hex(0x070c12, 0.97));
  for (double y = 40; y < h - 30; y += 6) FillRect(cr, 30, y, w - 60, 1, Hex(0x3d5a78, 0.06));
  ChamferRectPath(cr, 3, 3, w - 6, h - 6, 40);
  SetColour(cr, palette::kUiSteel);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  ChamferRectPath(cr, 12, 12, w - 24, h - 24, 34);
  SetColour(cr, WithAlpha(palette::kCyan, 0.6));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void PageTitle(cairo_t* cr, double w) {
  DrawText(cr, "SKILL TREE", w / 2, 88, 40, Hex(0xe8f6ff), true, 0, 6);
  FillRect(cr, w / 2 - 220, 102, 440, 2, WithAlpha(palette::kCyan, 0.8));
  DrawText(cr, "SPEND SKILL POINTS - CONFIRM TO KEEP THEM", w / 2, 124, 13, Hex(0x8fb4d8), true, 0, 2);
}

// Click areas are inclusive, so width is x2 - x1 + 1. Skill 0: 55 × 52 at page (140, 199), centre
// (167.5, 225). The 72-pixel plate centred there covers more than the click area.
void Socket(cairo_t* cr, const Skill& skill, const Canvas& badge) {
  double x = PageX(skill.x1), y = PageY(skill.y1);
  double w = skill.x2 - skill.x1 + 1, h = skill.y2 - skill.y1 + 1;
  double cx = x + w / 2, cy = y + h / 2;
  ChamferRectPath(cr, cx - 36, cy - 36, 72, 72, 12);
  SetColour(cr, Hex(0x03070b, 0.95));
  cairo_fill(cr);
  // The badge, dimmed: the player sees what the socket holds before taking it.
  Blit(cr, badge, cx - 50, cy - 50, 100, 100, 0.22);
  ChamferRectPath(cr, cx - 36, cy - 36, 72, 72, 12);
  SetColour(cr, WithAlpha(palette::kUiSteel, 0.95));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Name and blurb start at cx + 44, past the plate's 36-pixel half-width.
  DrawText(cr, skill.name, cx + 44, cy - 4, 13, Hex(0xe0eef8), true, -1, 0.5);
  DrawText(cr, skill.blurb, cx + 44, cy + 14, 12, WithAlpha(skill.accent, 0.85), false, -1, 0.3);
}

// Links neighbouring skills only when they share x1, so each column's skills must stay together in
// kSkills. 0 → 1: x 167.5, from y 262 to 277.5; 2 → 3 is skipped (352 vs 549). The 37 clears the
// plate's half-size of 36.
void Connectors(cairo_t* cr) {
  for (std::size_t i = 0; i + 1 < kSkills.size(); ++i) {
    const Skill& a = kSkills[i];
    const Skill& b = kSkills[i + 1];
    if (a.x1 != b.x1) continue;
    // Adding 0.5 matches the inclusive-width centre Socket uses: (352 + 406) / 2 + 0.5 = 379.5,
    // page 167.5.
    double x = PageX((a.x1 + a.x2) / 2 + 0.5);
    double y0 = PageY((a.y1 + a.y2) / 2 + 0.5) + 37, y1 = PageY((b.y1 + b.y2) / 2 + 0.5) - 37;
    FillRect(cr, x - 3, y0, 6, y1 - y0, Hex(0x03070b));
    FillRect(cr, x - 1, y0, 2, y1 - y0, WithAlpha(a.accent, 0.7));
  }
}

void ColumnHeaders(cairo_t* cr) {
  const char* names[] = {"OFFENSE", "TECH", "SURVIVAL"};
  // Indexes 0, 3 and 7 are the first skill of each column; reordering kSkills means updating them.
  const Skill* firsts[] = {&kSkills[0], &kSkills[3], &kSkills[7]};
  for (int i = 0; i < 3; ++i) {
    double cx = PageX((firsts[i]->x1 + firsts[i]->x2) / 2 + 0.5);
    DrawText(cr, names[i], cx - 36, 166, 17, firsts[i]->accent, true, -1, 3);
    FillRect(cr, cx - 36, 172, 150, 2, WithAlpha(firsts[i]->accent, 0.6));
  }
}

void Buttons(cairo_t* cr) {
  for (const Button& b : kButtons) {
    double x = PageX(b.x1), y = PageY(b.y1), w = b.x2 - b.x1 + 1, h = b.y2 - b.y1 + 1;
    ChamferRectPath(cr, x, y, w, h, 6);
    FillPathVertical(cr, y, y + h, Hex(0x2e4a66), Hex(0x132233));
    ChamferRectPath(cr, x + 1, y + 1, w - 2, h - 2, 5);
    SetColour(cr, palette::kCyan);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    DrawText(cr, b.label, x + w / 2, y + h / 2 + 4.5, 12, Hex(0xe8f6ff), true, 0, 1);
  }
}

// The box's left edge is 6 pixels left of where the game writes the points, and its label sits
// further left.
void PointsBox(cairo_t* cr) {
  double x = PageX(kPointsX), y = PageY(kPointsY);
  DrawText(cr, "POINTS", x - 12, y + 16, 13, Hex(0x8fb4d8), true, 1, 1.5);
  ChamferRectPath(cr, x - 6, y - 5, 66, 34, 6);
  SetColour(cr, Hex(0x03070b, 0.95));
  cairo_fill_preserve(cr);
  SetColour(cr, palette::kUiSteel);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Each badge is painted into its own 100 × 100 canvas, then blitted dimmed, with the same painter
// as the separate badge pictures so previews match.
void PaintSkillPage(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height();
  PagePanel(cr, w, h);
  PageTitle(cr, w);
  ColumnHeaders(cr);
  Connectors(cr);
  for (const Skill& skill : kSkills) {
    Canvas badge(100, 100);
    PaintSkillBadge(badge, skill);
    Socket(cr, skill, badge);
  }
  // Divider at screen y 560, page 576, just above the buttons at 577.
  FillRect(cr, 30, PageY(560), w - 60, 1.5, WithAlpha(palette::kUiSteel, 0.9));
  PointsBox(cr);
  Buttons(cr);
}

}  // namespace

// The page is 782 × 672. Each lambda holds a reference into kSkills, a namespace-scope constant
// with static storage, so the reference stays valid.
void AddSkillGraphics(Catalogue& catalogue) {
  catalogue.push_back({63, 782, 672, "skill tree", PaintSkillPage});
  for (const Skill& skill : kSkills) {
    catalogue.push_back({skill.graphic, 100, 100, skill.name, [&skill](Canvas& c) { PaintSkillBadge(c, skill); }});
  }
}

}  // namespace kestrava::assetgen
