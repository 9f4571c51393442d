// Writes tile layers as a Tiled map (TMX): one tileset, then the ground layer and the object layer,
// both CSV. The codes are written unchanged; with the tileset's first id at 1 they are also what
// the Tiled editor shows, since tile t is image t - 1 of the tileset.
#pragma once

#include <string>

#include "MapSource.h"

namespace kestrava::assetgen {

struct TilesetImage {
  std::string source;  // path as written into the map, relative to the map file
  int width = 0;       // pixels
  int height = 0;
};

constexpr int kTileSize = 32;

std::string TmxDocument(const TileLayers& layers, const TilesetImage& image);

}  // namespace kestrava::assetgen
