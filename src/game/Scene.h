// The frame's drawing: background, tile map, objects, units, the player, shots, crosshair, tint,
// alert beacons, the damage flash, then the HUD, the GUI, particles and floating texts.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// Called once per frame between opening and closing the quad pass.
void DrawFrame(Game& game, float dt);

void DrawTileMap(Game& game);
void DrawGameObjects(Game& game, CurrentList<GameObject>& list);
void DrawUnits(Game& game);
void DrawPlayer(Game& game);
void DrawShots(Game& game, CurrentList<Shot>& list, bool withTrail);
void DrawCrosshair(Game& game, int color);
void DrawAlerts(Game& game, float dt);
void DrawDamageFlash(Game& game, float dt);

}  // namespace kestrava::game
