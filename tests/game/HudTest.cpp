/*
 * Checks where and how the HUD draws the status panel with its bars, life icons and numbers, the
 * mission panel for each mission kind, the skill tree page, the end screens, the menu cursor and
 * the title caption. The fixture loads three embedded typefaces and registers blank pictures of
 * fixed sizes under the graphic numbers the HUD draws. Each check records the quads one draw call
 * sends to the headless platform. Text is checked by drawing the same string directly and looking
 * for that exact run of quads in the HUD's output, so layout is compared corner for corner without
 * working out glyph positions.
 */
#include "game/Hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/RulesFixture.h"
#include "gfx/TextLayout.h"
#include "platform/EmbeddedFiles.h"

namespace kestrava::game {
namespace {

using platform::BlendMode;
using Quads = std::vector<platform::HeadlessPlatform::DrawnQuad>;

class HudTest : public testing::RulesFixture {
 protected:
  HudTest() {
    for (int id : {40, 42, 43}) {
      const platform::EmbeddedFile* file = platform::FindEmbeddedFile("typeface-" + std::to_string(id) + ".bin");
      // A missing or unreadable typeface is reported by id, but the fixture still goes on to
      // build.
      EXPECT_TRUE(file != nullptr && gfx::CatchTypeface(typefaces, id, file->bytes)) << id;
    }
    // The sizes matter: drawn corners come from them. For example, graphic 53 is 98 high, so the
    // weapon icon sits at y 768 - 98.
    MakeGraphic(36, 121, 121);
    MakeGraphic(48, 385, 300);
    MakeGraphic(49, 571, 98);
    MakeGraphic(50, 170, 27);
    MakeGraphic(53, 571, 98);
    MakeGraphic(62, 30, 30);
    MakeGraphic(63, 782, 672);
    for (int skill = 64; skill <= 74; ++skill) MakeGraphic(skill, 100, 100);
    MakeGraphic(98, 32, 32);
    world.Inventory.First();  // "WEAPONFLAME", icon 53
  }

  Quads Drawn(const std::function<void()>& draw) {
    // Records are cleared first, so only the quads from `draw` come back.
    platform.ClearRecords();
    draw();
    return platform.DrawnQuads();
  }
  Quads Text(int typeface, float x, float y, std::string_view text, int alpha = gfx::kKeepInt,
             int color = gfx::kKeepInt, float size = gfx::kKeep) {
    // The quads recorded here carry the platform's current blend mode, so callers set the mode
    // they expect the HUD to use before asking for the expected text.
    return Drawn([&] { gfx::DrawTypefaceText(typefaces, typeface, x, y, text, alpha, color, size, gfx::kKeep); });
  }
  Quads Of(const Quads& quads, int graphic) { return testing::QuadsOfGraphic(quads, graphics, graphic); }
  // True when `part` was drawn as one run within `all`, corner for corner.
  static bool Contains(const Quads& all, const Quads& part) {
    // An empty run is refused, so a text that draws nothing cannot match by default.
    if (part.empty()) return false;
    // Every start where `part` still fits is tried.
    for (std::size_t start = 0; start + part.size() <= all.size(); ++start) {
      bool same = true;
      for (std::size_t i = 0; i < part.size() && same; ++i) {
        const auto &a = all[start + i], &b = part[i];
        // Image, alpha, blend and each corner's position and colour must match. Texture
        // coordinates are not compared.
        same = a.image == b.image && a.alpha == b.alpha && a.blend == b.blend;
        for (int corner = 0; corner < 4 && same; ++corner) {
          same = a.corners[corner].x == b.corners[corner].x && a.corners[corner].y == b.corners[corner].y &&
                 a.corners[corner].color == b.corners[corner].color;
        }
      }
      if (same) return true;
    }
    return false;
  }
};

TEST(BarFraction, IsValueOverMaximumWithinZeroAndOne) {
  struct Case {
    float value, maximum, fraction;
  };
  // The fraction is value over maximum kept within 0..1: 150/100 gives 1, -4 gives 0, 60/120 gives
  // 0.5, and a zero maximum gives 0.
  const Case cases[] = {
      {0, 100, 0},         {100, 100, 1},   {150, 100, 1},  // over full stays inside the bar
      {99.9f, 100, 0.99f}, {50, 50, 1},                     // full energy at level 1 is a full bar
      {-4, 100, 0},        {60, 120, 0.5f}, {5, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(BarFraction(c.value, c.maximum), c.fraction) << c.value << "/" << c.maximum;
}

TEST_F(HudTest, BarGrowsToTheRightFromItsPosition) {
  for (float fraction : {0.0f, 0.5f, 1.0f}) {
    // Graphic 50 at x 145, y 100, 90 wide and 15 high. The bottom-right corner is therefore at 145
    // + 90 * fraction, 115.
    const Quads quads = Drawn([&] { DrawBar(game, 50, 145, 100, 90, 15, fraction); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 145);
    EXPECT_FLOAT_EQ(quads[0].corners[2].x, 145 + 90 * fraction);
    EXPECT_FLOAT_EQ(quads[0].corners[2].y, 115);
    EXPECT_FLOAT_EQ(quads[0].corners[2].u, fraction);  // the image is cut, not squeezed
  }
}

TEST_F(HudTest, StatusBarsShowValueOverMaximum) {
  struct Case {
    float hp, maxHp, energy, maxEnergy;
    float hpWidth, energyWidth;
  };
  // 150/100 is capped to the full 90-pixel bar, 25/50 gives 45, 55/110 gives 45, and no energy
  // gives a zero-width bar.
  for (const Case& c : {Case{100, 100, 50, 50, 90, 90}, Case{150, 100, 25, 50, 90, 45}, Case{55, 110, 0, 60, 45, 0}}) {
    world.Player.hp = c.hp;
    world.Player.maxHp = c.maxHp;
    world.Player.energy = c.energy;
    world.Player.maxEnergy = c.maxEnergy;
    const Quads bars = Of(Drawn([&] { DrawStatusPanel(game); }), 50);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[0].corners[2].x - bars[0].corners[0].x, c.hpWidth) << c.hp;
    // The hit-point bar is drawn first at y 100 and the energy bar after it at y 135.
    EXPECT_FLOAT_EQ(bars[0].corners[0].y, 100);
    EXPECT_FLOAT_EQ(bars[1].corners[2].x - bars[1].corners[0].x, c.energyWidth) << c.energy;
    EXPECT_FLOAT_EQ(bars[1].corners[0].y, 135);
  }
}

TEST_F(HudTest, LifeIconsForOneToThreeLivesOnly) {
  struct Case {
    int lives;
    std::vector<std::pair<float, float>> at;
  };
  const Case cases[] = {
      {0, {}}, {1, {{25, 100}}}, {2, {{15, 100}, {35, 100}}}, {3, {{15, 100}, {25, 115}, {35, 100}}}, {4, {}}};
  for (const Case& c : cases) {
    world.Player.lives = c.lives;
    const Quads icons = Of(Drawn([&] { DrawStatusPanel(game); }), 62);
    ASSERT_EQ(icons.size(), c.at.size()) << c.lives;
    for (std::size_t i = 0; i < icons.size(); ++i) {
      EXPECT_EQ(icons[i].corners[0].x, c.at[i].first);
      EXPECT_EQ(icons[i].corners[0].y, c.at[i].second);
      EXPECT_EQ(icons[i].corners[2].x, c.at[i].first + 15);
    }
  }
}

TEST_F(HudTest, StatusPanelShowsThePanelTheWeaponAndLevelAndExperience) {
  world.Player.level = 3;
  world.Player.experience = 440;
  const Quads quads = Drawn([&] { DrawStatusPanel(game); });
  const Quads panel = Of(quads, 48);
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0].corners[0].x, 20);
  // The 385-wide panel picture is drawn 250 wide, from 20 to 270, with its bottom edge at 200.
  EXPECT_EQ(panel[0].corners[2].x, 270);
  EXPECT_EQ(panel[0].corners[2].y, 200);
  const Quads weapon = Of(quads, 53);
  ASSERT_EQ(weapon.size(), 1u);
  // The weapon icon hangs 20 pixels off the left edge and sits on the bottom of the 768-high
  // window.
  EXPECT_EQ(weapon[0].corners[0].x, -20);
  EXPECT_EQ(weapon[0].corners[0].y, 768 - 98);
  // Level and experience are printed at x 145, at y 30 and y 65.
  EXPECT_TRUE(Contains(quads, Text(40, 145, 30, "3")));
  EXPECT_TRUE(Contains(quads, Text(40, 145, 65, "440")));
}

TEST_F(HudTest, MissionPanelLinesByKind) {
  Mission& second = world.Missions.Add();  // current, at position 1: one pixel lower
  second.name = "Mission 2";
  second.objective = "Go to the Hangar";
  second.targetX = 1000;
  second.targetY = 500;
  world.Player.x = 1000;
  world.Player.y = 540;
  world.Player.kills = 3;
  world.Camera.offsetX = -600;
  world.Camera.offsetY = -100;
  // 834, which is 190 pixels in from the right edge of the 1024-wide window. Lines fall at y 21,
  // 41, 81 and 101.
  const float x = 1024 - 190;

  second.kind = 1;
  second.killTarget = 10;
  Quads quads = Drawn([&] { DrawMissionPanel(game); });
  EXPECT_TRUE(Contains(quads, Text(40, x, 21, "Mission 2")));
  EXPECT_TRUE(Contains(quads, Text(40, x, 41, "Go to the Hangar")));
  EXPECT_TRUE(Contains(quads, Text(40, x, 81, "3 von 10 Killed")));

  second.kind = 3;
  EXPECT_TRUE(Contains(Drawn([&] { DrawMissionPanel(game); }), Text(40, x, 81, "Defend Time:0")));

  second.kind = 2;
  quads = Drawn([&] { DrawMissionPanel(game); });
  // Kind 2 prints the target and the distance: the player at (1000, 540) is 40 from (1000, 500).
  EXPECT_TRUE(Contains(quads, Text(40, x, 81, "X 1000 - Y 500")));
  EXPECT_TRUE(Contains(quads, Text(40, x, 101, "Distance: 40")));
  const Quads hangar = Of(quads, 98);
  ASSERT_EQ(hangar.size(), 1u);
  // The hangar marker is the target plus the camera offset: 1000 - 600 = 400 and 500 - 100 = 400.
  EXPECT_EQ(hangar[0].corners[0].x, 400);
  EXPECT_EQ(hangar[0].corners[0].y, 400);

  second.kind = 5;
  // Kind 5 draws only the name and objective lines.
  EXPECT_EQ(Drawn([&] { DrawMissionPanel(game); }).size(),
            (Text(40, x, 21, "Mission 2").size() + Text(40, x, 41, "Go to the Hangar").size()));
  world.Missions.Clear();
  // With no missions, nothing at all is drawn.
  EXPECT_TRUE(Drawn([&] { DrawMissionPanel(game); }).empty());
}

TEST_F(HudTest, SkillTreeShowsThePageThePointsAndTheTakenSkills) {
  world.SkillTreeOpen = 0;
  EXPECT_TRUE(Drawn([&] { DrawSkillTree(game); }).empty());

  world.SkillTreeOpen = 1;
  world.Player.skillPoints = 2;
  // The point count is drawn at full alpha and size 1.1.
  const Quads points = Text(40, 345, 582, "2", 255, gfx::kKeepInt, 1.1f);
  Quads quads = Drawn([&] { DrawSkillTree(game); });
  EXPECT_EQ(quads.size(), 1 + points.size()) << "no skill taken: the page and the points only";
  // The page is the first quad drawn, at 212, -16.
  EXPECT_EQ(quads[0].corners[0].x, 212);
  EXPECT_EQ(quads[0].corners[0].y, -16);
  EXPECT_TRUE(Contains(quads, points));

  world.Player.skills[0] = 1;
  world.Player.skills[10] = 1;
  quads = Drawn([&] { DrawSkillTree(game); });
  // With skills 0 and 10 taken, one quad each of graphics 74 and 67 appears at the positions
  // given.
  ASSERT_EQ(Of(quads, 74).size(), 1u);
  EXPECT_EQ(Of(quads, 74)[0].corners[0].x, 329);
  EXPECT_EQ(Of(quads, 74)[0].corners[0].y, 156);
  ASSERT_EQ(Of(quads, 67).size(), 1u);
  EXPECT_EQ(Of(quads, 67)[0].corners[0].x, 724);
  EXPECT_EQ(Of(quads, 67)[0].corners[0].y, 426);
}

TEST_F(HudTest, EndScreensDrawTheirLinesAdditively) {
  struct Line {
    std::string text;
    int typeface;
    float x, y;
    int color;
    float size;
  };
  struct Case {
    int state;
    std::vector<Line> lines;
    BlendMode after;
  };
  const Case cases[] = {
      {11,
       {{"GAME OVER", 42, 1024 * 0.15f, 384, 0x0000FF, 4},
        {"Press Space for New Game", 43, 1024 * 0.2f, 768 * 0.7f, 0xFFFFFF, 1}},
       BlendMode::Additive},
      {12,
       {{"MISSION COMPLETE", 42, 1024 * 0.05f, 384, 0x00FF00, 3},
        {"Press Space for Next Mission", 43, 1024 * 0.2f, 768 * 0.7f, 0xFFFFFF, 1}},
       BlendMode::Normal},
      {13,
       {{"You Have Kill all Enemys in Space", 42, 1024 * 0.05f, 768 * 0.6f, 0xFFFFFF, 1.5f},
        {"Gratulations !", 42, 256, 384, 0xFFFFFF, 2},
        {"Press Space for Main Menu", 43, 1024 * 0.2f, 768 * 0.7f, 0xFFFFFF, 1}},
       BlendMode::Normal},
  };
  for (const Case& c : cases) {
    // Normal is set before each screen so the mode left afterwards can be seen.
    platform.SetBlendMode(BlendMode::Normal);
    const Quads quads = Drawn([&] { DrawEndScreen(game, c.state); });
    EXPECT_EQ(platform.CurrentBlendMode(), c.after) << c.state;
    std::size_t expected = 0;
    for (const Line& line : c.lines) {
      // Every expected line is drawn additively, whichever mode the screen ends in.
      platform.SetBlendMode(BlendMode::Additive);
      const Quads text = Text(line.typeface, line.x, line.y, line.text, 255, line.color, line.size);
      EXPECT_TRUE(Contains(quads, text)) << line.text;
      expected += text.size();
    }
    // The screen draws its lines and nothing else.
    EXPECT_EQ(quads.size(), expected) << c.state;
  }
  // A state without an end screen, here 9, draws nothing.
  EXPECT_TRUE(Drawn([&] { DrawEndScreen(game, 9); }).empty());
}

TEST_F(HudTest, MenuCursorIsARedCrossOnThePointerWhileAMenuIsOpen) {
  world.PointerX = 300;
  world.PointerY = 200;
  world.MenuOpen = 0;
  world.SkillTreeOpen = 0;
  EXPECT_TRUE(Drawn([&] { DrawMenuCursor(game); }).empty());
  for (auto [menu, tree] : {std::pair{1, 0}, std::pair{0, 1}}) {
    world.MenuOpen = menu;
    world.SkillTreeOpen = tree;
    // Additive is set first to show that the cursor draws in Normal and then puts Additive back.
    platform.SetBlendMode(BlendMode::Additive);
    const Quads quads = Drawn([&] { DrawMenuCursor(game); });
    ASSERT_EQ(quads.size(), 1u);
    // A 40-pixel square centred on the pointer at 300, 200.
    EXPECT_EQ(quads[0].corners[0].x, 280);
    EXPECT_EQ(quads[0].corners[0].y, 180);
    EXPECT_EQ(quads[0].corners[2].x, 320);
    EXPECT_EQ(quads[0].corners[0].color, 0xFF0000u);  // red in the device's order
    EXPECT_EQ(quads[0].blend, BlendMode::Normal);
    EXPECT_EQ(platform.CurrentBlendMode(), BlendMode::Additive) << "ready for the GUI";
  }
}

TEST_F(HudTest, TitleCaptionFollowsTheFadeAndTheOverlayValues) {
  world.TitleFade = 127.6f;
  world.TitleYShift = 0.3f;
  world.TitleSize = 1.0f;
  world.TitleXShift = 150;
  const Quads quads = Drawn([&] { DrawTitleCaption(game); });
  EXPECT_EQ(platform.CurrentBlendMode(), BlendMode::Normal);
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads.back().blend, BlendMode::Additive);
  // Fade 127.6 is rounded to alpha 128.
  EXPECT_EQ(quads.back().alpha, 128);
  platform.SetBlendMode(BlendMode::Additive);
  // y is 768 * (0.3 - TitleYShift), here 0, and x is 18 percent of the width plus TitleXShift.
  EXPECT_TRUE(Contains(quads, Text(43, 1024 * 0.18f + 150, 768 * (0.3f - 0.3f), "Kestrava", 128, 0xCD7418, 1)));
}

// The caption glows in the colour of the sparks around it: its letters first shade what lies under
// them (black, normal blending, at and two pixels around the caption, times its size), so that the
// glow reads on the spark cloud; the shade fades with the caption.
TEST_F(HudTest, TitleCaptionShadesWhatLiesUnderIt) {
  world.TitleFade = 255;
  world.TitleSize = 2.0f;
  const float x = 1024 * 0.18f, y = 768 * 0.3f;
  const Quads quads = Drawn([&] { DrawTitleCaption(game); });
  const Quads caption = Text(43, x, y, "Kestrava", 255, 0xCD7418, 2);
  ASSERT_FALSE(caption.empty());
  ASSERT_GE(quads.size(), caption.size());
  // The caption is the last run drawn, so its glow lies over the shade.
  EXPECT_TRUE(std::equal(caption.begin(), caption.end(), quads.end() - static_cast<long>(caption.size()),
                         [](const auto& a, const auto& b) { return a.corners[0].x == b.corners[0].x; }))
      << "the glowing caption comes last, over its shade";
  platform.SetBlendMode(BlendMode::Normal);
  // Offsets of 4 are the 2-pixel shade margin times size 2. The shade is black at alpha 150 when
  // the caption is at full fade.
  for (const auto& [dx, dy] : {std::pair{0, 0}, {-4, -4}, {4, -4}, {-4, 4}, {4, 4}}) {
    EXPECT_TRUE(Contains(quads, Text(43, x + dx, y + dy, "Kestrava", 150, 0x000000, 2))) << dx << ", " << dy;
  }
  // At fade 0, the shade and the caption both draw with alpha 0.
  world.TitleFade = 0;
  for (const auto& quad : Drawn([&] { DrawTitleCaption(game); })) EXPECT_EQ(quad.alpha, 0);
}

}  // namespace
}  // namespace kestrava::game
