// The pieces the tileset is assembled from: decals over floors, non-metal ground, space, larger
// pieces split over several tiles and floor machinery. Each paints one 32 x 32 tile canvas.
#pragma once

#include "Canvas.h"

#include <cstdint>

namespace kestrava::assetgen::tiles {

constexpr int kTile = 32;

constexpr Rgba kFloor = Hex(0x2b333c);
constexpr Rgba kFloorDark = Hex(0x22282f);
constexpr Rgba kHangar = Hex(0x3a4048);
constexpr Rgba kRust = Hex(0x3d2f28);
constexpr Rgba kLab = Hex(0x8c98a4);
constexpr Rgba kMars = Hex(0x6e3b26);
constexpr Rgba kCreep = Hex(0x2c4a16);

// Decals over a finished floor.
void ShadowFrom(cairo_t* cr, bool north, bool west, bool cornerOnly);
void HazardBand(cairo_t* cr, bool top, bool bottom, bool left, bool right);
void PaintedLine(cairo_t* cr, bool horizontal, bool dashed);
void PaintedArrow(cairo_t* cr, double angle, Rgba colour);  // angle 0 points up
void Cable(cairo_t* cr, double y, Rgba colour);
void Scorch(Canvas& canvas, std::uint32_t seed);
void BulletHoles(cairo_t* cr, std::uint32_t seed);
void SectorNumber(cairo_t* cr, int number);

// Ground that is not metal.
void PaintGround(Canvas& canvas, Rgba base, double roughness, std::uint32_t seed);
void Pebbles(cairo_t* cr, Rgba base, int count, double size, std::uint32_t seed);
void Creep(Canvas& canvas, double coverage, std::uint32_t seed);  // coverage 0..1 of alien growth

enum class Sky { Stars, Haze, BrightStar };
void Starfield(Canvas& canvas, Sky sky, std::uint32_t seed);

// Pieces split over several tiles.
void LandingPad(Canvas& canvas, int quadrant, std::uint32_t seed);  // 0..3: TL, TR, BL, BR of 2 x 2
void Container(Canvas& canvas, int half, std::uint32_t seed);       // 0 left, 1 right of 2 x 1

// Floor machinery.
void Pipes(cairo_t* cr, int shape);  // 0 horizontal, 1 vertical, 2 corner
void Fan(Canvas& canvas, std::uint32_t seed);
void Pad(Canvas& canvas, Rgba light, std::uint32_t seed);
void Console(Canvas& canvas, std::uint32_t seed);

}  // namespace kestrava::assetgen::tiles
