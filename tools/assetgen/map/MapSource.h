// The readable source of a tile map: a legend that gives each plan character a ground tile (or a
// list of variants) and an object code, and an ASCII plan of width x height characters. See
// assets/map/map1.txt for the format.
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrava::assetgen {

struct LegendEntry {
  char symbol = 0;
  std::vector<int> grounds;      // variants, picked per cell by a hash of its position
  bool groundFromFloor = false;  // "floor": take the ground of the plain floor around the cell
  int object = 0;                // object-layer code, 0 = none
  std::string description;
};

// Ground tiles that replace a floor's own where walls (object codes 21, 8 or 1) stand next to it,
// so that walls seem to cast their shadow over the floor.
struct Shading {
  int above = 0;         // wall directly above
  int left = 0;          // wall directly to the left
  int aboveAndLeft = 0;  // both
  int diagonal = 0;      // only the cell up-left is a wall
};

struct MapSource {
  int width = 0;
  int height = 0;
  std::map<char, LegendEntry> legend;
  std::map<char, Shading> shading;  // by plan character
  std::vector<std::string> plan;    // `height` rows of `width` characters
};

// Layers indexed [row * width + column]; the values are the codes the game reads.
struct TileLayers {
  int width = 0;
  int height = 0;
  std::vector<int> ground;
  std::vector<int> objects;
};

// Both return nothing on bad input and set `error` to a message with the line (or cell) at fault.
std::optional<MapSource> ParseMapSource(std::istream& input, std::string& error);
std::optional<TileLayers> ResolveLayers(const MapSource& source, std::string& error);

}  // namespace kestrava::assetgen
