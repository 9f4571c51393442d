// The tileset (graphic 37): 13 x 12 tiles of 32 x 32 pixels. Tile t sits in column (t - 1) mod 13 and
// row (t - 1) div 13. assets/art/tileset.md lists what each number shows, for the map's author.
//
// Each tile lies in a cell of 34 x 34 pixels: the tile in its middle and around it a gutter of one
// pixel that repeats the tile's edge (the corners its corner pixels). The game draws the floor at
// the camera's fractional offset with smoothing; the filter then reaches half a pixel past a
// tile's edge, into the gutter, and never into the neighbouring tile.
#include "Catalogue.h"
#include "Surfaces.h"
#include "TileParts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kestrava::assetgen {

namespace {

using namespace tiles;

// The rows together supply 13 x 12 = 156 painters; PaintTileset ignores any beyond that count.
constexpr int kColumns = 13;
constexpr int kRows = 12;
constexpr int kGutter = 1;
// Each cell is the 32-pixel tile plus a one-pixel gutter on each side, 34 in all, so the sheet is
// 442 x 408.
constexpr int kCell = kTile + 2 * kGutter;
constexpr int kSheetWidth = kColumns * kCell;
constexpr int kSheetHeight = kRows * kCell;

using TilePainter = std::function<void(Canvas&, std::uint32_t seed)>;

// ---- the table ----------------------------------------------------------------------------------

std::vector<TilePainter> FloorRow() {
  // Each row function returns exactly 13 painters, one sheet row; this one is tiles 1..13. The
  // order of entries is the tile numbering.
  return {
      [](Canvas& c, std::uint32_t s) { PaintFloorPlate(c, kFloor, 0.15, s); },
      [](Canvas& c, std::uint32_t s) { PaintFloorPlate(c, kFloor, 0.8, s); },
      [](Canvas& c, std::uint32_t s) { PaintTreadPlate(c, Hex(0x323a44), s); },
      [](Canvas& c, std::uint32_t s) { PaintGrate(c, Hex(0x3a434d), s); },
      [](Canvas& c, std::uint32_t s) { PaintFloorPlate(c, kFloorDark, 0.3, s); },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloorDark, 0.2, s);
        // A seam down the middle: a dark line at 15.5 and a faint light line beside it at 16.5.
        FillRect(c.cr(), 15.5, 0, 1, 32, WithAlpha(palette::kSeam, 0.9));
        FillRect(c.cr(), 16.5, 0, 0.6, 32, WithAlpha(Hex(0x8090a0), 0.3));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        // Cables at y 11 and 20; Cable meets both tile edges at those heights.
        Cable(c.cr(), 11, Hex(0x1e1e22));
        Cable(c.cr(), 20, Hex(0x8a2a1e));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloorDark, 0.1, s);
        // A dark slot, a glow over it, then a bright bar inside the slot.
        FillRect(c.cr(), 4, 13, 24, 6, Hex(0x0a1620));
        Glow(c.cr(), 16, 16, 16, WithAlpha(palette::kColdBlue, 0.45));
        FillRect(c.cr(), 5, 14.5, 22, 3, Hex(0xc8eeff));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.3, s);
        // The stain takes s + 1, a seed distinct from the floor's.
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
        // fill_preserve keeps the disc path for the outline stroke.
        cairo_fill_preserve(cr);
        SetColour(cr, palette::kSeam);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        HazardStripes(cr, 10, 14.5, 12, 3, 2, palette::kHazardYellow, palette::kHazardBlack);
        // Six rivets at 60-degree steps on a circle of radius 8.5 about the centre.
        for (int i = 0; i < 6; ++i)
          Rivet(cr, 16 + 8.5 * std::cos(i * M_PI / 3), 16 + 8.5 * std::sin(i * M_PI / 3), 1, Hex(0x6c7a88));
      },
  };
}

std::vector<TilePainter> WallRow() {
  // The factories return painters that capture their argument by value, so the lambdas stay valid
  // after WallRow returns.
  auto wall = [](WallStyle style) { return [style](Canvas& c, std::uint32_t s) { PaintWallBlock(c, style, s); }; };
  auto door = [](bool horizontal) {
    return [horizontal](Canvas& c, std::uint32_t s) {
      // Doors, tiles 22 and 23: a plain wall with stripes along its two long edges, a seam across
      // the middle and a red glow at the centre.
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
  // Tiles 14..21 are the eight wall styles in enum order.
  return {
      wall(WallStyle::Plain),
      wall(WallStyle::Hazard),
      wall(WallStyle::Light),
      wall(WallStyle::Vent),
      wall(WallStyle::Panel),
      wall(WallStyle::Window),
      wall(WallStyle::Cracked),
      wall(WallStyle::Sign),
      door(true),
      door(false),
      [](Canvas& c, std::uint32_t s) {
        PaintWallBlock(c, WallStyle::Plain, s);
        // Pipes shape 0, two horizontal pipes, drawn over the wall top.
        Pipes(c.cr(), 0);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        cairo_t* cr = c.cr();
        // A shadow disc offset 1.5 down-right, then a disc whose radial gradient is centred
        // up-left at (12, 12), for a lit dome.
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
        // A 45% dark wash goes on before the stripes, so the stripes stay bright against the
        // dimmed wall.
        FillRect(c.cr(), 0, 0, 32, 32, WithAlpha(Hex(0x0a1018), 0.45));
        HazardStripes(c.cr(), 3, 13, 26, 6, 3, palette::kHazardYellow, palette::kHazardBlack);
      },
  };
}

std::vector<TilePainter> HazardRow() {
  auto band = [](bool t, bool b, bool l, bool r) {
    // [=] copies the four edge flags. Tiles 28..35 are top, bottom, left and right, then the
    // corners top-left, top-right, bottom-left and bottom-right.
    return [=](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, kFloor, 0.3, s);
      HazardBand(c.cr(), t, b, l, r);
    };
  };
  return {
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.3, s);
        HazardStripes(c.cr(), 0, 0, 32, 32, 5, palette::kHazardYellow, palette::kHazardBlack);
        // Grain over the full-tile stripes, on a seed offset from the floor's.
        AddGrain(c, 0, 0, 32, 32, 0.25, 4, s + 5);
      },
      band(true, false, false, false),
      band(false, true, false, false),
      band(false, false, true, false),
      band(false, false, false, true),
      band(true, false, true, false),
      band(true, false, false, true),
      band(false, true, true, false),
      band(false, true, false, true),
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
        // A quarter turn: with y pointing down, pi/2 turns the arrow clockwise, so it points
        // right.
        PaintedArrow(c.cr(), M_PI / 2, WithAlpha(palette::kHazardYellow, 0.8));
      },
  };
}

std::vector<TilePainter> HangarRow() {
  // HangarRow fills tiles 40..52. pad(0) to pad(3) are tiles 43..46, the four quarters of the
  // landing circle, placed side by side in the sheet.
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
      pad(0),
      pad(1),
      pad(2),
      pad(3),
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
          // Two dark strips at x 6 and 21. The vertical gradient peaks at 0.22 alpha in the middle
          // and fades to clear at the top and bottom edges.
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
        // Both chevrons, at x 6 and 17, are added to one path and filled together.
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
  // ShadowAndCargoRow fills tiles 53..65. The shadow tiles come in the order north, west, both,
  // then corner only.
  auto shadow = [](bool n, bool w, bool corner) {
    return [=](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, kFloor, 0.15, s);
      ShadowFrom(c.cr(), n, w, corner);
    };
  };
  // The object painters take a whole Canvas, so each object is painted on its own 32 x 32 canvas
  // with seed s + 11 and then blitted over the floor.
  auto onFloor = [](std::function<void(Canvas&, std::uint32_t)> thing) {
    return [thing](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, kFloor, 0.2, s);
      Canvas top(kTile, kTile);
      thing(top, s + 11);
      Blit(c.cr(), top, 0, 0, kTile, kTile);
    };
  };
  return {
      shadow(true, false, false),
      shadow(false, true, false),
      shadow(true, true, false),
      shadow(false, false, true),
      onFloor([](Canvas& c, std::uint32_t s) { PaintCrate(c, Hex(0x5a6a34), s); }),
      onFloor([](Canvas& c, std::uint32_t s) { PaintCrate(c, Hex(0x9a5a1e), s); }),
      onFloor([](Canvas& c, std::uint32_t s) { PaintBarrel(c, Hex(0x2d5a8a), false, s); }),
      onFloor([](Canvas& c, std::uint32_t s) { PaintBarrel(c, Hex(0x3a3f46), true, s); }),
      [](Canvas& c, std::uint32_t s) { Container(c, 0, s); },
      [](Canvas& c, std::uint32_t s) { Container(c, 1, s); },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.2, s);
        for (int i = 0; i < 4; ++i) {
          // Four planks 6.5 apart, each 4.5 tall with a lighter top edge of 1 pixel.
          FillRect(c.cr(), 4, 5 + i * 6.5, 24, 4.5, Hex(0x6a5034));
          FillRect(c.cr(), 4, 5 + i * 6.5, 24, 1, Hex(0x8a6a48));
        }
      },
      onFloor([](Canvas& c, std::uint32_t s) { PaintCrate(c, Hex(0x8a1e1e), s); }),
      [](Canvas& c, std::uint32_t s) { Console(c, s); },
  };
}

std::vector<TilePainter> TerrainRow() {
  // TerrainRow fills tiles 66..78. A pebble count of 0 leaves bare ground; otherwise Pebbles draws
  // that many stones of radius up to 2.2 on seed s + 4.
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
        // The gradient's focus at (19, 19) is off the disc centre and its last stop turns light,
        // so the rim reads brighter than the crater floor.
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
        // The stain on seed s + 2 has a shape independent of the growth under it, which uses s.
        PaintStain(c, 16, 16, 11, Hex(0x5ed01a, 0.95), s + 2);
        Glow(c.cr(), 16, 16, 13, WithAlpha(palette::kAcid, 0.45));
        Glow(c.cr(), 12, 12, 3, Hex(0xeaffc0, 0.8));
      },
      [](Canvas& c, std::uint32_t s) {
        PaintFloorPlate(c, kFloor, 0.4, s);
        // Coverage 0.45 over a metal plate leaves patches of plate showing; seed s + 5 keeps the
        // growth apart from the plate's pattern.
        Creep(c, 0.45, s + 5);
      },
      [](Canvas& c, std::uint32_t s) {
        PaintGround(c, kMars, 0.1, s);
        Creep(c, 1.0, s);
        Rng rng(s);
        for (int i = 0; i < 4; ++i) {
          // Four eggs on a 2 x 2 grid around (8, 9), (22, 9), (8, 22) and (22, 22), each jittered
          // by up to 2 pixels.
          double x = 8 + (i % 2) * 14 + rng.Uniform(-2, 2), y = 9 + (i / 2) * 13 + rng.Uniform(-2, 2);
          EllipseGlow(c.cr(), x, y, 7, 6, WithAlpha(palette::kAcid, 0.5));
          {
            // The ellipse is built under a scaled transform inside this block. Cairo keeps the
            // current path through a restore, so the 4.5 x 5.5 ellipse survives while the
            // transform does not.
            SavedState saved(c.cr());
            cairo_translate(c.cr(), x, y);
            cairo_scale(c.cr(), 4.5, 5.5);
            cairo_arc(c.cr(), 0, 0, 1, 0, 2 * M_PI);
          }
          // Fills the ellipse with a vertical shade from y - 5 to y + 5.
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
  // SpaceAndTechRow fills tiles 79..91.
  auto pipes = [](int shape) {
    return [shape](Canvas& c, std::uint32_t s) {
      PaintFloorPlate(c, kFloor, 0.2, s);
      Pipes(c.cr(), shape);
    };
  };
  auto catwalk = [](bool horizontal) {
    return [horizontal](Canvas& c, std::uint32_t s) {
      // A catwalk over space: the stars go down first, then a tread plate painted on its own
      // canvas with seed s + 1 is blitted into a 20-pixel strip between two rails.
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
      catwalk(true),
      catwalk(false),
      [](Canvas& c, std::uint32_t s) {
        cairo_t* cr = c.cr();
        FillRect(cr, 0, 0, 32, 32, Hex(0x5c6670));
        // Four 14-pixel cells at offsets 1.5 and 16.5. Two lines at 4.7-pixel steps in each
        // direction split each cell into a 3 x 3 grid.
        for (int i = 0; i < 2; ++i) {
          for (int j = 0; j < 2; ++j) {
            VerticalGradient(cr, 1.5 + i * 15, 1.5 + j * 15, 14, 14, Hex(0x1c3a78), Hex(0x0c1a3a));
            for (int k = 1; k < 3; ++k) {
              FillRect(cr, 1.5 + i * 15 + k * 4.7, 1.5 + j * 15, 0.6, 14, Hex(0x4a70b0, 0.6));
              FillRect(cr, 1.5 + i * 15, 1.5 + j * 15 + k * 4.7, 14, 0.6, Hex(0x4a70b0, 0.6));
            }
          }
        }
        // A faint diagonal glint across the top-left cell.
        StrokeLine(cr, 2, 12, 12, 2, 2, Hex(0xffffff, 0.2));
        AddGrain(c, 0, 0, 32, 32, 0.1, 4, s);
      },
      pipes(0),
      pipes(1),
      pipes(2),
      [](Canvas& c, std::uint32_t s) { Fan(c, s); },
      [](Canvas& c, std::uint32_t s) { Pad(c, palette::kColdBlue, s); },
      [](Canvas& c, std::uint32_t s) {
        PaintWallBlock(c, WallStyle::Plain, s);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 16, 16, 10, 0, 2 * M_PI);
        SetColour(cr, Hex(0x04121a));
        cairo_fill(cr);
        // A strong glow and a small white core over the dark disc.
        Glow(cr, 16, 16, 14, WithAlpha(palette::kCyan, 0.9));
        Glow(cr, 16, 16, 5, Hex(0xffffff, 0.9));
      },
      [](Canvas& c, std::uint32_t s) { Console(c, s + 1); },
  };
}

// Later rows: material variants and floor decals, so that large areas need not repeat.
std::vector<TilePainter> VariantRows() {
  // Gathers tiles 92..156: five rows of 13, each row built from several loops whose counts add up
  // to 13.
  std::vector<TilePainter> tiles;
  // Tiles 92 .. 104: lab plates, then painted sector numbers 1 .. 9.
  for (int i = 0; i < 4; ++i) {
    tiles.push_back([i](Canvas& c, std::uint32_t s) {
      // Wear rises 0.1, 0.35, 0.6 and 0.85 across the four lab plates.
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
      // i picks the material: 0..3 are rusted plates with wear 0.3 to 0.9, 4..5 tread plate, 6..7
      // grate, and 8..12 dark plates with wear 0 to 0.8.
      if (i < 4)
        PaintFloorPlate(c, kRust, 0.3 + i * 0.2, s);
      else if (i < 6)
        PaintTreadPlate(c, Scale(kRust, 1.1), s);
      else if (i < 8)
        PaintGrate(c, Scale(kRust, 1.2), s);
      else {
        PaintFloorPlate(c, kFloorDark, 0.2 * (i - 8), s);
        // The trim line's alpha rises from 0.22 to 0.38 across the five dark plates.
        FillRect(c.cr(), 4, 3, 24, 1, WithAlpha(palette::kColdBlue, 0.22 + 0.04 * (i - 8)));
      }
    });
  }
  // Tiles 118 .. 130: the wall styles again on darker steel, then rock walls.
  const WallStyle styles[] = {WallStyle::Plain, WallStyle::Hazard, WallStyle::Light,   WallStyle::Vent,
                              WallStyle::Panel, WallStyle::Window, WallStyle::Cracked, WallStyle::Sign};
  for (WallStyle style : styles) {
    tiles.push_back([style](Canvas& c, std::uint32_t s) {
      PaintWallBlock(c, style, s);
      // A 35% dark wash over each wall style.
      FillRect(c.cr(), 0, 0, 32, 32, Hex(0x0a1830, 0.35));
    });
  }
  for (int i = 0; i < 5; ++i) {
    tiles.push_back([i](Canvas& c, std::uint32_t s) {
      // Rock walls: the base runs from 0.55 to 0.87 of kMars, with five to nine stones of radius
      // up to 3.5 and a dark bottom row.
      PaintGround(c, Scale(kMars, 0.55 + i * 0.08), 0.3, s);
      Pebbles(c.cr(), Scale(kMars, 0.8), 5 + i, 3.5, s + 1);
      FillRect(c.cr(), 0, 31, 32, 1, Hex(0x000000, 0.5));
    });
  }
  // Tiles 131 .. 143: decals on the plates: scorch, bullet holes, blood and acid trails, water.
  for (int i = 0; i < 13; ++i) {
    tiles.push_back([i](Canvas& c, std::uint32_t s) {
      // The first seven decal tiles sit on kFloor and the last six on kHangar. i % 7 picks the
      // decal, so tiles 138..143 repeat cases 0..5 on the hangar plate and case 6, the corner
      // shadow, appears only once.
      PaintFloorPlate(c, i < 7 ? kFloor : kHangar, 0.3, s);
      switch (i % 7) {
        case 0:
          Scorch(c, s);
          break;
        case 1:
          BulletHoles(c.cr(), s);
          break;
        case 2:
          // A trail of five drops at x 4, 10, 16, 22 and 28, alternating between y 14 and 18, each
          // on its own seed.
          for (int k = 0; k < 5; ++k) PaintStain(c, 4 + k * 6, 14 + (k % 2) * 4, 3.5, Hex(0x6a0a0a, 0.85), s + k);
          break;
        case 3:
          for (int k = 0; k < 5; ++k) PaintStain(c, 4 + k * 6, 18 - (k % 2) * 4, 3.5, Hex(0x4caa14, 0.8), s + k);
          break;
        case 4:
          PaintStain(c, 16, 16, 11, Hex(0x1a3a5a, 0.55), s);
          break;
        case 5:
          Scorch(c, s);
          BulletHoles(c.cr(), s + 1);
          break;
        default:
          ShadowFrom(c.cr(), false, false, true);
          break;
      }
    });
  }
  // Tiles 144 .. 156: stairs, ramp arrows, hangar doors.
  for (int i = 0; i < 13; ++i) {
    tiles.push_back([i](Canvas& c, std::uint32_t s) {
      cairo_t* cr = c.cr();
      // i 0..3 are stairs: four 8-pixel steps, each a 6-pixel tread shaded darker further down and
      // a 2-pixel dark riser. Odd i add a yellow nose line; even i draw it at alpha 0.
      if (i < 4) {
        PaintFloorPlate(c, kFloorDark, 0.2, s);
        for (int k = 0; k < 4; ++k) {
          FillRect(cr, 0, k * 8, 32, 6, Scale(kFloor, 1.2 - 0.1 * k));
          FillRect(cr, 0, k * 8 + 6, 32, 2, Hex(0x080a0c));
          FillRect(cr, 0, k * 8, 32, 1, WithAlpha(palette::kHazardYellow, i % 2 ? 0.7 : 0.0));
        }
      } else if (i < 8) {
        PaintFloorPlate(c, kHangar, 0.2, s);
        // i 4..7 give angles 0, pi/2, pi and 3 pi/2: up, right, down and left on screen.
        PaintedArrow(cr, (i - 4) * M_PI / 2, WithAlpha(Hex(0xe8eef4), 0.55));
      } else {
        PaintWallBlock(c, WallStyle::Plain, s);
        // i 8..12 pass 0, 2, 4, 6 and 8 as the stripe call's last argument, so the five door tiles
        // differ.
        HazardStripes(cr, 3, 3, 26, 26, 5, palette::kHazardYellow, palette::kHazardBlack, (i - 8) * 2.0);
        FillRect(cr, 0, 15, 32, 2, palette::kSeam);
      }
    });
  }
  return tiles;
}

// The tile with its edge pixels repeated into the gutter around it: the surface as a pattern that
// pads (each pixel outside takes the nearest edge pixel), unfiltered, so the copy is exact.
void PlaceTile(cairo_t* cr, const Canvas& tile, int cellX, int cellY) {
  // SavedState restores the previous source after the fill.
  SavedState saved(cr);
  cairo_set_source_surface(cr, tile.surface(), cellX + kGutter, cellY + kGutter);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  // The fill covers the whole 34-pixel cell while the surface sits one pixel in. For example,
  // index 14 is column 1, row 1, so its cell starts at (34, 34) and the tile's pixels land at
  // 35..66.
  cairo_rectangle(cr, cellX, cellY, kCell, kCell);
  cairo_fill(cr);
}

void PaintTileset(Canvas& canvas) {
  // Cells without a tile are filled so the image is opaque.
  FillRect(canvas.cr(), 0, 0, canvas.width(), canvas.height(), palette::kSeam);
  // The rows are joined in order, so a painter's position in the vector is its tile number minus
  // one.
  std::vector<TilePainter> all;
  for (auto row : {FloorRow(), WallRow(), HazardRow(), HangarRow(), ShadowAndCargoRow(), TerrainRow(),
                   SpaceAndTechRow(), VariantRows()}) {
    all.insert(all.end(), row.begin(), row.end());
  }
  // The loop stops at the sheet's 156 cells or at the number of painters, whichever is fewer.
  for (int index = 0; index < kColumns * kRows && index < static_cast<int>(all.size()); ++index) {
    Canvas tile(kTile, kTile);
    // Each tile's seed depends only on its tile number, so a tile comes out the same whatever the
    // painters before it draw.
    all[index](tile, Hash(index + 1, 37));
    // Pending drawing on the tile is flushed before its surface is used as a source.
    cairo_surface_flush(tile.surface());
    PlaceTile(canvas.cr(), tile, (index % kColumns) * kCell, (index / kColumns) * kCell);
  }
}

}  // namespace

// The wall objects 89 and 92 (Objects.cpp) share their painters with tiles 15 and 14.
void AddTileGraphics(Catalogue& catalogue) {
  // Registers graphic 37 at the sheet size including gutters, painted by PaintTileset.
  catalogue.push_back({37, kSheetWidth, kSheetHeight, "tileset", PaintTileset});
}

}  // namespace kestrava::assetgen
