/*
 * Updates the player's progress each frame: it takes pickups near the player, regenerates energy
 * and hit points, checks for a level-up and fades blood decals. The skill tree works on a draft
 * copy (skills) of the confirmed set (ownedSkills). Clicks go from HandleSkillTreeClicks to
 * PerformArea, which toggles, resets, confirms or closes. Confirming and levelling up both save
 * the campaign with KeepCampaign.
 */
#include "game/Progress.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/Campaign.h"
#include "game/Constructors.h"
#include "game/MapLoader.h"
#include "game/MathHelpers.h"
#include "gfx/TextLayout.h"

namespace kestrava::game {

namespace {

constexpr int kBloodKind = 6;
// A decal keeps full alpha for this long, then loses one alpha step per call of FadeBlood.
constexpr int kBloodFadeDelay = 500;  // ms before a decal starts to fade
constexpr float kEnergyPerSecond = 7;
constexpr float kHitPointsPerSecond = 1;
constexpr int kLevelUpBonus = 10;  // to both maxima

// The skill tree has one area per skill plus reset, confirm and close, so area indices line up
// with the k*Area constants.
static_assert(std::size(kSkillTreeAreas) == kSkillCount + 3);

void ShowPickupText(Game& game, const std::string& text, int color) {
  World& world = game.world;
  // Rising texts are drawn in screen coordinates, so the camera offset is added to the player's
  // world position, with a random jitter so repeated pickups do not stack.
  const int x = RoundHalfEven(world.Player.x + world.Camera.offsetX + RandomInt(game.platform, 20));
  const int y = RoundHalfEven(world.Player.y + world.Camera.offsetY + RandomInt(game.platform, 20));
  AddFloatingText(world.PickupTexts, kTextTypeface, x, y, text, color, 1, 0, 0, 1.0f,
                  static_cast<float>(game.Now() + 100), 1.0f);
}

// The pickups of the current entry that the player can use (the walk of UpdatePickups).
void TryPickups(Game& game, int column, int row) {
  World& world = game.world;
  Unit& player = world.Player;
  // The cap is checked before the pickup is taken, so a pickup that would overfill is left lying.
  // For example, hp 80 with maxHp 100 gives 80 + 30 = 110, so nothing is taken.
  if (player.hp + kPickupHitPoints <= player.maxHp &&
      CollectPickup(game, world.Pickups, kCodeHitPointPickup, column, row) != 0) {
    player.hp += kPickupHitPoints;
    ShowPickupText(game, "HP+ " + std::to_string(kPickupHitPoints), kGreen);
  }
  if (player.energy + kPickupEnergy <= player.maxEnergy &&
      CollectPickup(game, world.Pickups, kCodeEnergyPickup, column, row) != 0) {
    player.energy += kPickupEnergy;
    ShowPickupText(game, "E+ " + std::to_string(kPickupEnergy), 0xFF0000);
  }
}

void FadeBlood(Game& game) {
  CurrentList<GameObject>& objects = game.world.WorldObjects;
  const std::uint32_t now = game.Now();
  for (GameObject* object = objects.First(); object != nullptr; object = objects.Next()) {
    // The unsigned difference is cast to a signed value, so a start time after now gives a
    // negative age and is skipped. For example, now 1000 and start 700 give an age of 300, under
    // 500, so the decal waits.
    if (object->kind != kBloodKind || static_cast<std::int32_t>(now - object->startTime) < kBloodFadeDelay) continue;
    object->alpha -= 1;
    // Deleting goes through the list's current entry, so the walk can go on from there.
    if (object->alpha <= 0) objects.DeleteCurrent();
  }
}

void ShowLevelUp(Game& game) {
  const float width = gfx::TypefaceTextWidth(game.typefaces, kLevelUpTypeface, kLevelUpText, kLevelUpScale);
  const float height = gfx::TypefaceTextHeight(game.typefaces, kLevelUpTypeface, kLevelUpText, kLevelUpScale);
  // Centres the caption. For example, a screen 1024 wide and a text 200 wide give x = 412.
  const int x = RoundHalfEven((game.ScreenWidth() - width) / 2);
  const int y = RoundHalfEven((game.ScreenHeight() - height) / 2);
  AddFloatingText(game.world.ScreenTexts, kLevelUpTypeface, x, y, std::string(kLevelUpText), kGreen, 1, 0, 0,
                  kLevelUpFadeTime, static_cast<float>(game.Now()), kLevelUpScale);
}

int CountTaken(const std::array<int, kSkillCount>& skills) {
  // Counts the entries equal to 1, which are the taken skills.
  return static_cast<int>(std::count(skills.begin(), skills.end(), 1));
}

void ResetSkills(Unit& player) {
  player.skills.fill(0);
  // Reset empties the draft and gives back every earned point, including those of confirmed
  // skills, which are only lost again if the reset draft is confirmed.
  player.skillPoints = player.earnedSkillPoints;
}

// What is confirmed is kept at once, as a won mission is.
void ConfirmSkills(Game& game) {
  // The draft becomes the confirmed set, and the points already spent stay spent.
  game.world.Player.ownedSkills = game.world.Player.skills;
  game.world.SkillTreeOpen = 0;
  KeepCampaign(game);
}

void PerformArea(Game& game, int area) {
  if (area < kSkillCount) {
    ToggleSkill(game, area);
  } else if (area == kResetArea) {
    ResetSkills(game.world.Player);
  } else if (area == kConfirmArea) {
    ConfirmSkills(game);
  } else {
    // Any other index, which is the close area, drops the draft.
    CloseSkillTree(game.world);
  }
}

}  // namespace

void UpdatePickups(Game& game, float) {
  World& world = game.world;
  // The player's tile is rounded, not truncated, and then compared with each pickup's tile within
  // one tile.
  const int column = DivRound(world.Player.x, kTileSize);
  const int row = DivRound(world.Player.y, kTileSize);
  for (GameObject* pickup = world.Pickups.First(); pickup != nullptr; pickup = world.Pickups.Next()) {
    // TryPickups tests whichever entry is current in the walk, by way of CollectPickup.
    TryPickups(game, column, row);
  }
  FadeBlood(game);
}

int CollectPickup(Game&, CurrentList<GameObject>& list, int code, int column, int row) {
  const GameObject* entry = list.Current();
  if (entry == nullptr || entry->code != code) return 0;
  // Within one tile means the 3 x 3 tiles around (column, row).
  if (std::abs(entry->tileColumn - column) > 1 || std::abs(entry->tileRow - row) > 1) return 0;
  list.DeleteCurrent();
  // After a deletion the first entry becomes current again, as callers of CollectPickup rely on.
  list.First();
  return 1;
}

void Regenerate(Game& game, float dt) {
  Unit& player = game.world.Player;
  // Energy grows by dt x 7 every call while under its maximum; it may go past the maximum by up to
  // one step.
  if (player.energy < player.maxEnergy) player.energy += dt * kEnergyPerSecond;
  // Once regenerating, hit points grow by dt x 1 and the timer is left alone.
  if (player.regenerating == 1) {
    if (player.hp < player.maxHp) player.hp += dt * kHitPointsPerSecond;
    return;
  }
  const std::uint32_t now = game.Now();
  if (game.timers.TimerExpired(kRegenerationTimer, now)) {
    game.timers.RemoveTimer(kRegenerationTimer);
    player.regenerating = 1;
  }
  // Starts the wait whenever no timer runs, including right after one has expired and been
  // removed.
  if (!game.timers.TimerExists(kRegenerationTimer)) game.timers.AddTimer(now, kRegenerationDelay, kRegenerationTimer);
}

void CheckLevelUp(Game& game) {
  Unit& player = game.world.Player;
  // Level n needs n x 200 experience, so level 2 needs 400. Only one level is gained per call,
  // even when the experience would allow more.
  if (player.experience < player.level * kExperiencePerLevel) return;
  ShowLevelUp(game);
  player.level += 1;
  player.skillPoints += 1;
  player.earnedSkillPoints += 1;
  player.maxEnergy += kLevelUpBonus;
  player.energy = player.maxEnergy;
  player.maxHp += kLevelUpBonus;
  player.hp = player.maxHp;
  KeepCampaign(game);  // the skill point earned
}

void CloseSkillTree(World& world) {
  Unit& player = world.Player;
  // Gives back the points of the unconfirmed choices. For example, a draft with 3 taken and an
  // owned set with 1 gives back 2; after a reset the draft has 0, so the owned count is taken off
  // what the reset gave.
  player.skillPoints += CountTaken(player.skills) - CountTaken(player.ownedSkills);
  player.skills = player.ownedSkills;
  world.SkillTreeOpen = 0;
}

// An open tree keeps its draft: copying the owned skills over it would drop the unconfirmed
// choices without giving their points back.
void OpenSkillTree(Game& game) {
  // Opening an already open tree does nothing.
  if (game.world.SkillTreeOpen == 1) return;
  game.world.Player.skills = game.world.Player.ownedSkills;
  game.world.SkillTreeOpen = 1;
}

void HandleSkillTreeClicks(Game& game) {
  World& world = game.world;
  if (world.SkillTreeOpen != 1) return;
  for (int area = 0; area < static_cast<int>(std::size(kSkillTreeAreas)); ++area) {
    const SkillTreeArea& a = kSkillTreeAreas[area];
    // Every area that holds the pointer is performed, in index order.
    if (MouseInRect(a.x1, a.y1, a.x2, a.y2, world.PointerX, world.PointerY)) PerformArea(game, area);
  }
}

void ToggleSkill(Game& game, int skill) {
  // An index outside 0..10 is ignored.
  if (skill < 0 || skill >= kSkillCount) return;
  Unit& player = game.world.Player;
  int& taken = player.skills[static_cast<std::size_t>(skill)];
  if (taken == 1) {
    taken = 0;
    player.skillPoints += 1;
  } else if (player.skillPoints > 0) {
    taken = 1;
    player.skillPoints -= 1;
  } else {
    // With no points left, a white notice is shown at 30% of the screen's width and height
    // instead.
    AddFloatingText(game.world.ScreenTexts, kTextTypeface, RoundHalfEven(game.ScreenWidth() * 0.3),
                    RoundHalfEven(game.ScreenHeight() * 0.3), "Not Enough SkillPoints", kWhite, 1, 0, 0, 1.0f,
                    static_cast<float>(game.Now()), 2.0f);
  }
}

}  // namespace kestrava::game
