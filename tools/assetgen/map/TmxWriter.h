// Writes tile layers as a Tiled map (TMX): a reference to the external tileset (map/tiles.tsx, which
// names the special tiles for the Tiled editor), then the ground layer and the object layer, both
// CSV. The codes are written unchanged; with the tileset's first id at 1 they are also what the
// Tiled editor shows, since tile t is image t - 1 of the tileset.
#pragma once

#include <string>

#include "MapSource.h"

namespace kestrava::assetgen {

constexpr int kTileSize = 32;

// tilesetSource: the .tsx file as written into the map, relative to the map file.
std::string TmxDocument(const TileLayers& layers, const std::string& tilesetSource);

}  // namespace kestrava::assetgen
