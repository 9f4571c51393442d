/*
 * Tests the player's progress rules on the RulesFixture: taking pickups, fading blood decals,
 * regeneration, level ups and the skill tree page. PickupAt puts pickups on tiles around tile (40,
 * 40), and UpdatePickups takes them. The skill tree is driven through OpenSkillTree, ToggleSkill
 * and ClickAt, which sets the pointer and calls HandleSkillTreeClicks. The tree keeps a draft in
 * skills and the confirmed choice in ownedSkills. Several tests check that skillPoints plus the
 * confirmed skills add up to earnedSkillPoints after every open, close, confirm and reset.
 */
#include "game/Progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "game/Constructors.h"
#include "game/RulesFixture.h"

namespace kestrava::game {
namespace {

class ProgressTest : public testing::RulesFixture {
 protected:
  // A pickup on the tile (column, row) relative to the player's tile (40, 40).
  GameObject& PickupAt(int code, int columnOffset = 0, int rowOffset = 0) {
    // The hit point pickup code gets kind 3 and graphic 95; any other code gets kind 2 and graphic
    // 94.
    const int kind = code == kCodeHitPointPickup ? 3 : 2;
    const int graphic = code == kCodeHitPointPickup ? 95 : 94;
    return AddGameObject(game, world.Pickups, code, graphic, (40 + columnOffset) * 32, (40 + rowOffset) * 32, 1, 90,
                         kind, kNone, 0, kNone, 255);
  }

  void ClickAt(int x, int y) {
    world.PointerX = x;
    world.PointerY = y;
    HandleSkillTreeClicks(game);
  }

  // Counts the skills whose entry is exactly 1.
  static int Taken(const std::array<int, kSkillCount>& skills) {
    return static_cast<int>(std::count(skills.begin(), skills.end(), 1));
  }
};

TEST_F(ProgressTest, PickupsAreTakenOnlyWhenTheirWholeAmountFits) {
  struct Case {
    int code;
    float hp, maxHp, energy;
    bool taken;
  };
  // Hit points: 70 + 30 fits a maximum of 100 and 80 + 30 fits 110, but 71 + 30 does not. Energy:
  // with the fixture's maximum, 0 + 50 and -3 + 50 fit while 0.5 + 50 does not. A pickup is never
  // partly used.
  const Case cases[] = {
      {77, 70, 100, 50, true}, {77, 71, 100, 50, false},    {77, 80, 110, 50, true},
      {76, 100, 100, 0, true}, {76, 100, 100, 0.5f, false}, {76, 100, 100, -3, true},
  };
  for (const Case& c : cases) {
    world.Pickups.Clear();
    world.PickupTexts.Clear();
    PickupAt(c.code);
    world.Player.x = world.Player.y = 40 * 32;
    world.Player.hp = c.hp;
    world.Player.maxHp = c.maxHp;
    world.Player.energy = c.energy;
    // The text's start time of 800 is the clock of 700 plus a 100 ms delay.
    platform.SetTime(700);
    UpdatePickups(game, 1.0f / 60);
    EXPECT_EQ(world.Pickups.empty(), c.taken) << c.code << " " << c.hp << " " << c.energy;
    if (!c.taken) continue;
    ASSERT_EQ(world.PickupTexts.size(), 1u);
    const FloatingText& text = *world.PickupTexts.begin();
    if (c.code == 77) {
      EXPECT_EQ(world.Player.hp, c.hp + 30);
      EXPECT_EQ(text.text, "HP+ 30");
      EXPECT_EQ(text.color, 0x00FF00);
    } else {
      EXPECT_EQ(world.Player.energy, c.energy + 50);
      EXPECT_EQ(text.text, "E+ 50");
      EXPECT_EQ(text.color, 0xFF0000);
    }
    EXPECT_EQ(text.typeface, 40);
    EXPECT_EQ(text.startTime, 800);
    EXPECT_EQ(text.fadeTime, 1.0f);
    // At the player's screen position, up to 20 pixels right and down.
    EXPECT_GE(text.x, 40 * 32 + world.Camera.offsetX);
    EXPECT_LE(text.x, 40 * 32 + world.Camera.offsetX + 20);
  }
}

TEST_F(ProgressTest, PickupsWithinOneTileAroundThePlayerAreTaken) {
  struct Case {
    int column, row;
    bool taken;
  };
  // A pickup is taken when both its column and its row differ from the player's by at most one
  // tile, diagonals included.
  for (const Case& c : {Case{0, 0, true}, Case{1, 1, true}, Case{-1, 1, true}, Case{1, -1, true}, Case{2, 0, false},
                        Case{0, -2, false}, Case{2, 2, false}}) {
    world.Pickups.Clear();
    PickupAt(kCodeHitPointPickup, c.column, c.row);
    world.Player.x = world.Player.y = 40 * 32 + 10;  // still tile 40
    world.Player.hp = 10;
    UpdatePickups(game, 0);
    EXPECT_EQ(world.Pickups.empty(), c.taken) << c.column << "," << c.row;
  }
}

TEST_F(ProgressTest, TakingTheLastPickupLeavesNoStaleEntry) {
  world.Player.x = world.Player.y = 40 * 32;
  world.Player.hp = 50;
  world.Player.energy = 0;  // the energy test runs on the emptied list
  PickupAt(kCodeHitPointPickup);
  UpdatePickups(game, 0);
  EXPECT_TRUE(world.Pickups.empty());
  EXPECT_EQ(world.Player.hp, 80);
  EXPECT_EQ(world.Player.energy, 0);
  // CollectPickup on the emptied list finds nothing and returns 0.
  EXPECT_EQ(CollectPickup(game, world.Pickups, kCodeEnergyPickup, 40, 40), 0);
}

TEST_F(ProgressTest, AfterAPickupTheWalkGoesOnFromTheFirstEntry) {
  world.Player.x = world.Player.y = 40 * 32;
  world.Player.hp = 40;
  world.Player.energy = 0;
  PickupAt(kCodeEnergyPickup, 5, 5);  // out of reach
  PickupAt(kCodeHitPointPickup);
  PickupAt(kCodeEnergyPickup, 1, 0);
  PickupAt(kCodeHitPointPickup, 0, 1);
  // 40 + 30 + 30 reaches 100 and 0 + 50 gives 50, leaving only the energy pickup five tiles away.
  UpdatePickups(game, 0);
  // Each pickup taken makes the first entry current again; the walk goes on after it and still
  // reaches every pickup in range within the frame.
  EXPECT_EQ(world.Player.hp, 100);
  EXPECT_EQ(world.Player.energy, 50);
  ASSERT_EQ(world.Pickups.size(), 1u);
  EXPECT_EQ(world.Pickups.begin()->tileColumn, 45);
}

TEST_F(ProgressTest, APickupNotTakenIsThereTwiceAfterTheNextReset) {
  SetCode(20, 20, kCodeHitPointPickup);
  ResetWorld(game);
  ResetWorld(game);  // the next mission: the pickups list is not emptied
  ASSERT_EQ(world.Pickups.size(), 2u);
  // Both copies come from the same tile.
  EXPECT_EQ(world.Pickups.begin()->tileColumn, std::next(world.Pickups.begin())->tileColumn);
}

TEST_F(ProgressTest, BloodDecalsFadeAfterHalfASecondAndGo) {
  // Two decals of kind 6 and one kind-1 marker, all started at 1000 ms; the second decal has alpha
  // 1.
  AddGameObject(game, world.WorldObjects, 0, 1, 0, 0, 0, 0, 6, kNone, 1000, kNone, 200);
  AddGameObject(game, world.WorldObjects, 0, 1, 0, 0, 0, 0, 6, kNone, 1000, kNone, 1);
  GameObject& marker = AddGameObject(game, world.WorldObjects, 0, 1, 0, 0, 0, 0, 1, kNone, 1000, kNone, 255);
  platform.SetTime(1499);
  UpdatePickups(game, 0);
  EXPECT_EQ(world.WorldObjects.begin()->alpha, 200);
  EXPECT_EQ(world.WorldObjects.size(), 3u);
  platform.SetTime(1500);
  UpdatePickups(game, 0);
  // At 1500 ms, 500 ms after the start, each decal loses one alpha step; the one at 1 reaches 0
  // and is removed, while the marker is untouched.
  EXPECT_EQ(world.WorldObjects.begin()->alpha, 199);
  EXPECT_EQ(world.WorldObjects.size(), 2u);
  EXPECT_EQ(marker.alpha, 255);
}

TEST_F(ProgressTest, EnergyRegeneratesAlwaysAndHitPointsAfterTwelveQuietSeconds) {
  Unit& player = world.Player;
  player.hp = 50;
  player.energy = 49.9f;
  Regenerate(game, 0.5f);
  // Energy rises 7 per second: 49.9 + 0.5 * 7 = 53.4.
  EXPECT_FLOAT_EQ(player.energy, 53.4f) << "not clamped: one frame's increment may pass the maximum";
  EXPECT_EQ(player.hp, 50);
  EXPECT_TRUE(timers.TimerExists(kRegenerationTimer));

  platform.SetTime(11999);
  Regenerate(game, 0.5f);
  EXPECT_EQ(player.regenerating, 0);
  EXPECT_EQ(player.energy, 53.4f);
  platform.SetTime(12000);
  // At 12000 ms regeneration begins; the next call adds hit points at 1 per second, 50 + 0.5 =
  // 50.5.
  Regenerate(game, 0.5f);
  EXPECT_EQ(player.regenerating, 1);
  EXPECT_TRUE(timers.TimerExists(kRegenerationTimer)) << "the next delay starts at once";
  Regenerate(game, 0.5f);
  EXPECT_FLOAT_EQ(player.hp, 50.5f);

  // A hit within the new twelve seconds pauses until they are over...
  platform.SetTime(13000);
  // Clearing regenerating marks a hit at 13000 ms; it stays off until 24000 ms, when the delay
  // restarted at 12000 ms runs out.
  player.regenerating = 0;
  Regenerate(game, 0.5f);
  EXPECT_EQ(player.regenerating, 0);
  platform.SetTime(24000);
  Regenerate(game, 0.5f);
  EXPECT_EQ(player.regenerating, 1);
  // ...a hit after them pauses for one frame only.
  platform.SetTime(36001);
  // At 36001 ms the delay started at 24000 ms has already run out, so the next call turns
  // regeneration back on at once.
  player.regenerating = 0;
  Regenerate(game, 0.5f);
  EXPECT_EQ(player.regenerating, 1);
}

TEST_F(ProgressTest, LevelsRiseAtCumulativeThresholdsOnePerFrame) {
  struct Case {
    int level, experience;
    bool rises;
  };
  // Level 2 needs 200 experience and level 3 needs 400, counted from zero and not from the last
  // level; 1000 experience at level 1 still gives only one level per call.
  for (const Case& c :
       {Case{1, 199, false}, Case{1, 200, true}, Case{2, 399, false}, Case{2, 400, true}, Case{1, 1000, true}}) {
    Unit& player = world.Player;
    player.level = c.level;
    player.experience = c.experience;
    player.maxHp = 100;
    player.hp = 20;
    player.maxEnergy = 50;
    player.energy = 3;
    player.skillPoints = player.earnedSkillPoints = 0;
    world.ScreenTexts.Clear();
    CheckLevelUp(game);
    EXPECT_EQ(player.level, c.level + (c.rises ? 1 : 0)) << c.level << " " << c.experience;
    EXPECT_EQ(player.experience, c.experience);
    if (!c.rises) {
      EXPECT_TRUE(world.ScreenTexts.empty());
      continue;
    }
    EXPECT_EQ(player.skillPoints, 1);
    EXPECT_EQ(player.earnedSkillPoints, 1);
    // Each level adds 10 to both maxima and refills hit points and energy: 100 becomes 110 and 50
    // becomes 60.
    EXPECT_EQ(player.maxHp, 110);
    EXPECT_EQ(player.hp, 110);
    EXPECT_EQ(player.maxEnergy, 60);
    EXPECT_EQ(player.energy, 60);
    ASSERT_EQ(world.ScreenTexts.size(), 1u);
    const FloatingText& notice = *world.ScreenTexts.begin();
    EXPECT_EQ(notice.text, "Level Up");
    EXPECT_EQ(notice.typeface, 42);
    EXPECT_EQ(notice.color, 0x00FF00);
    EXPECT_EQ(notice.alpha, 0) << "fades in instead of vanishing at once";
    EXPECT_GT(notice.fadeTime, 1.0f);
    EXPECT_EQ(notice.fadeCycles, 1);
    EXPECT_EQ(notice.keep, 0);
  }
}

TEST_F(ProgressTest, FiveKillsReachLevelTwoAndTenLevelThree) {
  Unit& player = world.Player;
  player.experience = 0;
  for (int kill = 1; kill <= 10; ++kill) {
    // 40 experience per kill: 5 kills make 200 for level 2, and 10 kills make 400 for level 3.
    player.experience += 40;
    CheckLevelUp(game);
    EXPECT_EQ(player.level, kill < 5 ? 1 : kill < 10 ? 2 : 3) << kill << " kills";
  }
  EXPECT_EQ(player.level, 3);
}

TEST_F(ProgressTest, EachClickAreaActsWithinItsInclusiveBounds) {
  Unit& player = world.Player;
  for (int area = 0; area < static_cast<int>(std::size(kSkillTreeAreas)); ++area) {
    const SkillTreeArea& a = kSkillTreeAreas[area];
    // Both corners lie inside; one pixel past each edge lies outside.
    const std::pair<int, int> inside[] = {{a.x1, a.y1}, {a.x2, a.y2}};
    const std::pair<int, int> outside[] = {{a.x1 - 1, a.y1}, {a.x2 + 1, a.y2}, {a.x1, a.y1 - 1}, {a.x2, a.y2 + 1}};
    for (bool in : {true, false}) {
      using Points = std::span<const std::pair<int, int>>;
      for (const auto& [x, y] : in ? Points(inside) : Points(outside)) {
        player.earnedSkillPoints = 3;
        player.skillPoints = 2;
        player.ownedSkills = {};
        // Each try starts with three earned points, two of them unspent, skill 10 confirmed and
        // skill 9 drafted after opening.
        player.ownedSkills[10] = 1;
        world.SkillTreeOpen = 0;
        OpenSkillTree(game);
        player.skills[9] = 1;  // an unconfirmed choice
        ClickAt(x, y);
        // What counts as acting depends on the area. A skill area flips its draft entry from its
        // state before the click: 1 for skills 9 and 10, since opening copies the confirmed skill
        // 10 into the draft. Reset empties the draft and returns all three earned points. Confirm
        // closes the page and keeps skill 9, and the remaining area closes it and drops skill 9.
        const bool acted = area < kSkillCount     ? player.skills[area] != (area == 9 || area == 10 ? 1 : 0)
                           : area == kResetArea   ? Taken(player.skills) == 0 && player.skillPoints == 3
                           : area == kConfirmArea ? world.SkillTreeOpen == 0 && player.ownedSkills[9] == 1
                                                  : world.SkillTreeOpen == 0 && player.ownedSkills[9] == 0;
        EXPECT_EQ(acted, in) << "area " << area << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(ProgressTest, ClicksDoNothingWhileTheTreeIsClosed) {
  world.Player.skillPoints = 1;
  world.SkillTreeOpen = 0;
  // With the page closed, the click changes neither the draft nor the points.
  ClickAt(352, 183);
  EXPECT_EQ(world.Player.skills[0], 0);
  EXPECT_EQ(world.Player.skillPoints, 1);
}

TEST_F(ProgressTest, SkillPointsAddUpAcrossOpenCloseConfirmAndReset) {
  Unit& player = world.Player;
  player.earnedSkillPoints = player.skillPoints = 2;

  OpenSkillTree(game);
  EXPECT_EQ(world.SkillTreeOpen, 1);
  ToggleSkill(game, 0);
  EXPECT_EQ(player.skillPoints, 1);
  ClickAt(800, 590);  // close without confirming: the choice is dropped and its point comes back
  EXPECT_EQ(world.SkillTreeOpen, 0);
  EXPECT_EQ(player.skillPoints, 2);
  EXPECT_EQ(Taken(player.skills), 0);

  OpenSkillTree(game);
  ToggleSkill(game, 0);
  ToggleSkill(game, 5);
  EXPECT_EQ(player.skillPoints, 0);
  ClickAt(650, 590);  // confirm
  EXPECT_EQ(world.SkillTreeOpen, 0);
  EXPECT_EQ(player.ownedSkills[0] + player.ownedSkills[5], 2);
  EXPECT_EQ(player.skillPoints, 0);

  OpenSkillTree(game);
  ToggleSkill(game, 0);  // taking back a confirmed skill refunds its point...
  EXPECT_EQ(player.skillPoints, 1);
  ClickAt(800, 590);  // ...until the page is closed unconfirmed
  EXPECT_EQ(player.skillPoints, 0);
  // Closing unconfirmed restores the draft to the confirmed skills and takes the refunded point
  // back.
  EXPECT_EQ(player.skills, player.ownedSkills);

  OpenSkillTree(game);
  ClickAt(500, 590);  // reset gives back every earned point in the draft
  EXPECT_EQ(player.skillPoints, 2);
  EXPECT_EQ(Taken(player.skills), 0);
  ClickAt(800, 590);
  EXPECT_EQ(player.skillPoints, 0) << "a reset that was not confirmed changes nothing";
  EXPECT_EQ(Taken(player.ownedSkills), 2);

  OpenSkillTree(game);
  ClickAt(500, 590);
  ToggleSkill(game, 7);
  ClickAt(650, 590);
  EXPECT_EQ(Taken(player.ownedSkills), 1);
  EXPECT_EQ(player.ownedSkills[7], 1);
  EXPECT_EQ(player.skillPoints, 1);
  // One earned point is spent on skill 7 and the other is left over.
  EXPECT_EQ(player.skillPoints + Taken(player.ownedSkills), player.earnedSkillPoints);
}

// "Skilltree" clicked again while the tree is open: the draft and its points stay, so that closing
// or confirming afterwards still adds up.
TEST_F(ProgressTest, OpeningTheOpenTreeAgainKeepsTheDraft) {
  Unit& player = world.Player;
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed" : "closed");
    player.earnedSkillPoints = player.skillPoints = 1;
    player.ownedSkills = {};
    OpenSkillTree(game);
    ToggleSkill(game, 2);
    // The second open leaves the draft of skill 2 and its spent point as they are.
    OpenSkillTree(game);
    EXPECT_EQ(player.skills[2], 1);
    EXPECT_EQ(player.skillPoints, 0);
    ClickAt(confirm ? 650 : 800, 590);
    EXPECT_EQ(world.SkillTreeOpen, 0);
    EXPECT_EQ(Taken(player.ownedSkills), confirm ? 1 : 0);
    EXPECT_EQ(player.skillPoints + Taken(player.ownedSkills), player.earnedSkillPoints);
  }
}

TEST_F(ProgressTest, WithoutPointsAnUnsetSkillSaysSoAndASetOneRefunds) {
  Unit& player = world.Player;
  OpenSkillTree(game);
  player.skills[4] = 1;
  platform.SetTime(300);
  // With no skill points, drafting skill 3 fails and shows the notice at (307, 230) at twice the
  // scale, started at the current clock.
  ToggleSkill(game, 3);
  EXPECT_EQ(player.skills[3], 0);
  ASSERT_EQ(world.ScreenTexts.size(), 1u);
  const FloatingText& text = *world.ScreenTexts.begin();
  EXPECT_EQ(text.text, "Not Enough SkillPoints");
  EXPECT_EQ(text.x, 307);
  EXPECT_EQ(text.y, 230);
  EXPECT_EQ(text.scale, 2.0f);
  EXPECT_EQ(text.startTime, 300);
  // Taking back skill 4, which was set without spending a point, still refunds a point.
  ToggleSkill(game, 4);
  EXPECT_EQ(player.skills[4], 0);
  EXPECT_EQ(player.skillPoints, 1);
  ToggleSkill(game, 11);  // no such skill
  ToggleSkill(game, -1);
  EXPECT_EQ(player.skillPoints, 1);
}

}  // namespace
}  // namespace kestrava::game
