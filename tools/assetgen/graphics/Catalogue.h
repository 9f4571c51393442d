// The numbered graphics: each entry knows its exact pixel size and the painter that draws it.
// Every family file registers its own pictures.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrava::assetgen {

struct GraphicEntry {
  int number = 0;
  int width = 0;
  int height = 0;
  std::string title;  // for the contact sheet
  std::function<void(Canvas&)> paint;
};

using Catalogue = std::vector<GraphicEntry>;

void AddTileGraphics(Catalogue& catalogue);       // Tiles.cpp: tileset 37
void AddCharacterGraphics(Catalogue& catalogue);  // Characters.cpp: player 2, alien 8
void AddEffectGraphics(Catalogue& catalogue);     // Effects.cpp: shots, blood, glows, particles, crosshairs
void AddObjectGraphics(Catalogue& catalogue);     // Objects.cpp: objects and pickups 83..99
void AddHudGraphics(Catalogue& catalogue);        // Hud.cpp: panels, bars, weapons, symbols, white 33
void AddSkillGraphics(Catalogue& catalogue);      // Skills.cpp: skill-tree page 63, skill pictures 64..74
void AddScreenGraphics(Catalogue& catalogue);     // Screens.cpp: 56, 58, 59, 60

Catalogue BuildCatalogue();

// The alien of graphic 8 in its own 16 x 11 units, facing right (Characters.cpp); the emblem of
// the desktop icons draws it too.
void DrawAlien(cairo_t* cr);

// The graphic the game reads from its working folder instead of its own store.
constexpr int kFileGraphic = 33;

// A grid of every entry with its number, for review.
Canvas MakeContactSheet(const Catalogue& catalogue, const std::vector<Canvas>& pictures);

}  // namespace kestrava::assetgen
