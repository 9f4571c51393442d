// The player's progress: pickups, regeneration, experience and levels, the skill tree, and the
// fading of blood decals.
#pragma once

#include <string_view>

#include "game/Game.h"

namespace kestrava::game {

inline constexpr int kPickupHitPoints = 30;
inline constexpr int kPickupEnergy = 50;
inline constexpr int kExperiencePerLevel = 200;   // level n is left at n x 200 experience
inline constexpr int kRegenerationDelay = 12000;  // ms without a hit before hit points regenerate

// The level-up notice: a green caption in the middle of the screen that fades in and then goes.
inline constexpr std::string_view kLevelUpText = "Level Up";
inline constexpr int kLevelUpTypeface = 42;
inline constexpr float kLevelUpScale = 2.0f;
inline constexpr float kLevelUpFadeTime = 2.5f;  // seconds

// Takes the pickups around the player that he can use, and fades the blood decals.
void UpdatePickups(Game& game, float dt);
// Takes the list's current entry when it has the code and lies within one tile of (column, row):
// the entry is deleted and the first entry becomes current. 0 when nothing is taken, also when no
// entry is current.
int CollectPickup(Game& game, CurrentList<GameObject>& list, int code, int column, int row);
// Energy all the time, hit points once no hit has come for twelve seconds.
void Regenerate(Game& game, float dt);
// One level per call at most; refills and raises hit points and energy and gives a skill point.
void CheckLevelUp(Game& game);

// The skill tree edits a draft (skills) of the confirmed set (ownedSkills). Confirm keeps the
// draft; close drops it and gives back the points of its unconfirmed choices; reset empties the
// draft and gives back every earned point.
void OpenSkillTree(Game& game);
// Performs the click areas of the open skill tree that hold the pointer.
void HandleSkillTreeClicks(Game& game);
void ToggleSkill(Game& game, int skill);
// The skill tree's close: the unconfirmed choices are dropped and their points come back.
void CloseSkillTree(World& world);

// A skill-tree click area in screen pixels, bounds inclusive.
struct SkillTreeArea {
  int x1, y1, x2, y2;
};
// Areas 0..10 toggle the skills; then reset, confirm, close.
inline constexpr int kResetArea = 11, kConfirmArea = 12, kCloseArea = 13;
inline constexpr SkillTreeArea kSkillTreeAreas[] = {
    {352, 183, 406, 234}, {352, 272, 406, 324}, {352, 361, 406, 414}, {549, 180, 606, 235}, {549, 271, 606, 323},
    {549, 360, 606, 414}, {549, 450, 606, 506}, {747, 179, 802, 234}, {747, 267, 802, 324}, {747, 359, 802, 416},
    {747, 448, 802, 505}, {429, 577, 569, 601}, {610, 577, 689, 601}, {747, 577, 849, 601},
};

}  // namespace kestrava::game
