// Particles (blood bursts, shot trails, title sparks) and floating texts (blinking centre texts
// and rising combat and pickup texts).
#pragma once

#include <vector>

#include "game/Game.h"

namespace kestrava::game {

// Nothing when life <= 0 or the live count has reached maxCount.
void SpawnParticle(Game& game, std::vector<Particle>& list, float life, int maxCount, int graphicStart, int graphicEnd,
                   float x, float y, float vx, float vy, float sizeStart, float sizeEnd, int red, int green, int blue,
                   int redEnd, int greenEnd, int blueEnd, float turnStart, float turnEnd, int alphaStart, int alphaEnd);

// World positions; the camera offset is added once, at spawn. Colours are 0xBBGGRR.
void BloodBurst(Game& game, float x, float y, int color, int count);
void ShotTrail(Game& game, float x, float y, float vx, float vy, int color, int count);
// Screen position.
void TitleSpark(Game& game, float x, float y, int color);

void UpdateParticles(Game& game, std::vector<Particle>& list, float dt);
void DrawParticles(Game& game, std::vector<Particle>& list);
// Empties both particle lists and resets the live count.
void ClearParticles(Game& game);

// ScreenTexts: blinking centre texts.
void DrawMessages(Game& game, float dt);
// PickupTexts and CombatTexts: rising texts.
void DrawRisingTexts(Game& game, CurrentList<FloatingText>& list, float dt);

}  // namespace kestrava::game
