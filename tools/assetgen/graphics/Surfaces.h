// Surface painters shared by the tileset and the world objects, so that a wall object and the wall
// tile under it look the same. Each paints a whole canvas (normally 32 x 32).
#pragma once

#include "Canvas.h"

#include <cstdint>

namespace kestrava::assetgen {

// Floor plate with panel seams; wear 0..1 adds scratches and dirt.
void PaintFloorPlate(Canvas& canvas, Rgba base, double wear, std::uint32_t seed);
// Diamond tread plate.
void PaintTreadPlate(Canvas& canvas, Rgba base, std::uint32_t seed);
// Ventilation grate over a dark pit.
void PaintGrate(Canvas& canvas, Rgba frame, std::uint32_t seed);

enum class WallStyle { Plain, Hazard, Light, Vent, Panel, Window, Cracked, Sign };
// A wall block seen from above: a raised, riveted steel top.
void PaintWallBlock(Canvas& canvas, WallStyle style, std::uint32_t seed);

// A cargo crate seen from above, lid with cross braces.
void PaintCrate(Canvas& canvas, Rgba paint, std::uint32_t seed);
// A drum seen from above.
void PaintBarrel(Canvas& canvas, Rgba paint, bool hazard, std::uint32_t seed);

// Irregular splat of liquid (alpha shaped by noise) centred at cx, cy.
void PaintStain(Canvas& canvas, double cx, double cy, double radius, Rgba colour, std::uint32_t seed);

}  // namespace kestrava::assetgen
