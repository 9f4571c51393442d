// The campaign as a player meets it: missions chosen from a kept or loaded campaign, the end
// screens that follow them, the way back from the final screen and from the mission list, what is
// kept without a Save, the two in-game panels, and where the answers to Save and Load stand. The
// whole program on the headless platform, over player folders of its own.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "game/Campaign.h"
#include "game/GameStates.h"
#include "game/MathHelpers.h"
#include "game/MenuFlow.h"
#include "game/Progress.h"
#include "gfx/Graphic.h"
#include "gfx/TextLayout.h"
#include "menus/GameRun.h"
#include "support/MenuControls.h"

namespace kestrava::app {
namespace {

using platform::Key;

constexpr int kListBackButton = 25;

// The mission list's entry rows (36 pixels each, the first at y 386..418).
testing::ScreenPoint EntryRow(int entry) { return {420, 402 + 36 * entry}; }

class CampaignPlayTest : public PlayerFolderTest {
 protected:
  // A campaign kept by an earlier run: the first `completed` missions accomplished, the mission
  // reached the one after them.
  void KeepCampaign(int completed, int difficulty = game::kMedium) {
    game::Campaign campaign;
    for (int i = 0; i < completed; ++i) campaign.completed[static_cast<std::size_t>(i)] = 1;
    campaign.mission = completed;
    campaign.difficulty = difficulty;
    WriteText(CampaignFile(), game::FormatCampaign(campaign));
  }

  game::Campaign Kept() {
    const game::CampaignReading reading = game::ParseCampaign(Read(CampaignFile()));
    EXPECT_TRUE(reading.readable && reading.problems.empty());
    return reading.campaign;
  }

  // From the mission list: the entry, GO, the briefing's GO, and one frame of the mission.
  static void PlayEntry(GameRun& run, int entry) {
    ASSERT_TRUE(testing::ControlShown(run.program.Gui(), game::kMissionListControl));
    run.Click(EntryRow(entry).x, EntryRow(entry).y);
    ASSERT_EQ(run.Variable(game::kMissionListControl, "State"), std::to_string(entry));
    run.ClickControl(game::kGoButtonControl);
    ASSERT_EQ(run.world.GameState, game::kStateBriefing);
    run.ClickControl(game::kGoButtonControl);
    ASSERT_EQ(run.world.MenuOpen, 0);
    ASSERT_EQ(run.world.Missions.CurrentIndex(), entry);
  }

  static void WinMission(GameRun& run) {
    run.world.Player.kills = run.world.Missions.Current()->killTarget;
    run.Frame();
  }

  static void TapSpace(GameRun& run) {
    run.platform.SetKeyDown(Key::Space, true);
    run.Frame();
    run.platform.SetKeyDown(Key::Space, false);
    run.Frame();
  }
};

// A restored campaign that has reached mission 3: the player picks "Mission 3", wins it and
// meets the final screen; Space or a click there leads back to the main menu with the campaign
// kept, and the next Start finds every mission unlocked.
TEST_F(CampaignPlayTest, TheLastMissionChosenFromARestoredCampaignEndsOnTheFinalScreen) {
  for (const bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "click" : "Space");
    KeepCampaign(2);
    auto run = Start();
    run->ToMainMenu();
    run->ClickControl(testing::kStartButton);
    PlayEntry(*run, 2);  // mission 3 is accomplished at its first test
    ASSERT_EQ(run->world.GameState, game::kStateAllAccomplished);
    EXPECT_EQ(Kept().completed, (std::array<int, 3>{1, 1, 1}));

    run->Frame();
    ASSERT_EQ(run->world.GameState, game::kStateAllAccomplished) << "the final screen waits";
    if (byClick) {
      run->Click(900, 150);
    } else {
      TapSpace(*run);
    }
    ASSERT_EQ(run->world.GameState, game::kStateMainMenu);
    EXPECT_EQ(testing::ShownMenuControls(run->program.Gui()), (std::set<int>{21, 7, 8, 9}));
    EXPECT_EQ(run->TextOf(testing::kStartButton), "Start");
    EXPECT_EQ(run->world.MenuOpen, 1);
    EXPECT_EQ(run->world.TitleXShift, 0) << "the title stands where the main menu has it";
    EXPECT_TRUE(run->program.Game().sounds.SoundPlaying(game::kMenuMusic));
    EXPECT_FALSE(run->program.Game().sounds.SoundPlaying(run->world.Missions.Current()->map.music));
    EXPECT_EQ(Kept().completed, (std::array<int, 3>{1, 1, 1}));

    run->ClickControl(testing::kStartButton);
    for (int entry = 0; entry < 3; ++entry) {
      const gui::Control* list = gui::FindControl(run->program.Gui(), game::kMissionListControl);
      EXPECT_EQ(list->items->controls.at(static_cast<std::size_t>(entry))->disabled, 0) << entry;
    }
    run->ClickControl(testing::kQuitButton);  // hidden on the list: no quit
    EXPECT_EQ(run->world.GameState, game::kStateMainMenu);
  }
}

// A loaded campaign that reached mission 3, and the player chooses mission 1: its win leads on
// to mission 2, and the campaign kept says so.
TEST_F(CampaignPlayTest, AnEarlierMissionChosenAfterALoadLeadsToTheNextMission) {
  KeepCampaign(2);
  auto run = Start();
  run->ToMainMenu();
  run->ToOptions();
  run->ClickControl(kLoadButton);
  ASSERT_EQ(run->Variable(game::kMissionListControl, "State"), "2") << "the mission reached is chosen";
  PlayEntry(*run, 0);
  EXPECT_EQ(run->world.Player.missionIndex, 0);
  WinMission(*run);
  ASSERT_EQ(run->world.GameState, game::kStateAccomplished);
  EXPECT_EQ(Kept().mission, 1);
  TapSpace(*run);
  EXPECT_EQ(run->world.GameState, game::kStatePlaying);
  EXPECT_EQ(run->world.Missions.CurrentIndex(), 1);
  EXPECT_EQ(run->world.Player.missionIndex, 1);
}

// The mission list has a way back to the main menu, whose Quit then quits as before.
TEST_F(CampaignPlayTest, TheMissionListsBackLeadsToTheMainMenu) {
  auto run = Start();
  run->ToMainMenu();
  run->ClickControl(testing::kStartButton);
  ASSERT_TRUE(testing::ControlShown(run->program.Gui(), kListBackButton));
  run->ClickControl(kListBackButton);
  EXPECT_EQ(run->world.GameState, game::kStateMainMenu);
  EXPECT_EQ(testing::ShownMenuControls(run->program.Gui()), (std::set<int>{21, 7, 8, 9}));
  run->ToOptions();
  EXPECT_EQ(run->TextOf(testing::kStartButton), "Medium");
}

// Confirmed skills and a level-up are kept at once: a quit after them loses nothing.
TEST_F(CampaignPlayTest, ConfirmedSkillsAndALevelUpAreKeptWithoutASave) {
  {
    auto run = Start();
    run->ToMainMenu();
    run->ClickControl(testing::kStartButton);
    PlayEntry(*run, 0);
    run->world.Player.earnedSkillPoints = run->world.Player.skillPoints = 1;
    run->ClickControl(game::kSkillTreeButton);
    ASSERT_EQ(run->world.SkillTreeOpen, 1);
    const game::SkillTreeArea skill = game::kSkillTreeAreas[3];
    run->Click((skill.x1 + skill.x2) / 2, (skill.y1 + skill.y2) / 2);
    const game::SkillTreeArea confirm = game::kSkillTreeAreas[game::kConfirmArea];
    run->Click((confirm.x1 + confirm.x2) / 2, (confirm.y1 + confirm.y2) / 2);
    ASSERT_EQ(run->world.SkillTreeOpen, 0);
    game::Campaign kept = Kept();
    EXPECT_EQ(kept.ownedSkills, (std::array<int, game::kSkillCount>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kept.skillPoints, 0);
    EXPECT_EQ(kept.earnedSkillPoints, 1);

    run->world.Player.experience = run->world.Player.level * game::kExperiencePerLevel;
    run->Frame();
    ASSERT_EQ(run->world.Player.earnedSkillPoints, 2);
    kept = Kept();
    EXPECT_EQ(kept.earnedSkillPoints, 2);
    EXPECT_EQ(kept.skillPoints, 1);
    EXPECT_EQ(kept.ownedSkills[3], 1);
  }  // Escape
  auto run = Start();
  EXPECT_EQ(run->world.Player.earnedSkillPoints, 2);
  EXPECT_EQ(run->world.Player.ownedSkills[3], 1);
}

// Skilltree, then Options (and the other way round): one panel is open, and a click on the
// place of a skill-tree button reaches only what is on top.
TEST_F(CampaignPlayTest, OneClickMeetsOnlyOneOfTheInGamePanels) {
  auto run = Start();
  run->ToMainMenu();
  run->ClickControl(testing::kStartButton);
  PlayEntry(*run, 0);
  game::World& world = run->world;
  ASSERT_EQ(world.GameState, game::kStatePlaying);
  world.Player.earnedSkillPoints = world.Player.skillPoints = 1;
  const auto centre = [](const game::SkillTreeArea& a) {
    return testing::ScreenPoint{(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  };

  run->ClickControl(game::kSkillTreeButton);
  const testing::ScreenPoint skill = centre(game::kSkillTreeAreas[0]);
  run->Click(skill.x, skill.y);
  ASSERT_EQ(world.Player.skillPoints, 0);
  run->ClickControl(game::kOptionsButton);
  EXPECT_EQ(world.MenuOpen, 1);
  EXPECT_EQ(world.SkillTreeOpen, 0);
  EXPECT_EQ(world.Player.skillPoints, 1) << "closed as its close does";
  // RESET's right part, off the menu's Quit: the menu's frame alone is there.
  const game::SkillTreeArea reset = game::kSkillTreeAreas[game::kResetArea];
  run->Click(reset.x2 - 5, (reset.y1 + reset.y2) / 2);
  EXPECT_EQ(world.GameState, game::kStatePlaying);
  EXPECT_EQ(world.MenuOpen, 1);
  EXPECT_EQ(world.SkillTreeOpen, 0);

  run->ClickControl(game::kSkillTreeButton);
  EXPECT_EQ(world.MenuOpen, 0);
  EXPECT_EQ(world.SkillTreeOpen, 1);
  EXPECT_EQ(testing::ShownMenuControls(run->program.Gui()), (std::set<int>{14, 15}));
  // CLOSE lies over the place of the menu's Load: it closes the skill tree and loads nothing.
  const testing::ScreenPoint close = centre(game::kSkillTreeAreas[game::kCloseArea]);
  run->Click(close.x, close.y);
  EXPECT_EQ(world.SkillTreeOpen, 0);
  EXPECT_EQ(world.MenuOpen, 0);
  EXPECT_EQ(world.GameState, game::kStatePlaying);
  EXPECT_NE(run->LastAnswer(), "No saved game");
}

// The page as it is drawn, for review, beside the menu pages' screenshots.
void Screenshot(const std::string& name, GameRun& run) {
  std::filesystem::create_directories(KESTRAVA_SCREENSHOT_DIR);
  EXPECT_TRUE(run.platform.SaveScreenshot(std::string(KESTRAVA_SCREENSHOT_DIR) + "/" + name + ".png")) << name;
}

struct Box {
  float x1, y1, x2, y2;
  bool Overlaps(const Box& other) const { return x1 < other.x2 && other.x1 < x2 && y1 < other.y2 && other.y1 < y2; }
};

// The answers to Save and Load, on the main menu's and the in-game options pages and on the page
// a Load opens: each lies on the screen and overlaps neither the title nor a shown button, list
// or frame.
TEST_F(CampaignPlayTest, AnswersStandClearOfTheTitleAndTheControls) {
  struct Case {
    const char* name;
    bool inGame;
    bool keptBefore;
    int button;
    std::string answer;
  };
  const Case cases[] = {
      {"save on the main menu", false, false, kSaveButton, "Saved"},
      {"load without a saved game", false, false, kLoadButton, "No saved game"},
      {"load of a damaged campaign", false, false, kLoadButton, "Saved game damaged"},
      {"load on the main menu", false, true, kLoadButton, "Loaded, difficulty Hard"},
      {"save in game", true, false, kSaveButton, "Saved"},
      {"load of a damaged campaign in game", true, false, kLoadButton, "Saved game damaged"},
      {"load in game", true, true, kLoadButton, "Loaded, difficulty Hard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root);
    if (c.keptBefore) KeepCampaign(1, game::kHard);
    if (c.answer == "Saved game damaged") WriteText(CampaignFile(), "kestrava-campaign 9\nend\n");
    auto run = Start();
    run->ToMainMenu();
    if (c.inGame) {
      run->ClickControl(testing::kStartButton);
      PlayEntry(*run, 0);
      run->ClickControl(game::kOptionsButton);
    }
    run->ToOptions();
    run->ClickControl(c.button);
    ASSERT_EQ(run->LastAnswer(), c.answer);

    game::Game& game = run->program.Game();
    const game::FloatingText& text = *std::prev(run->world.ScreenTexts.end());
    const Box answer{text.x, text.y,
                     text.x + gfx::TypefaceTextWidth(game.typefaces, text.typeface, text.text, text.scale),
                     text.y + gfx::TypefaceTextHeight(game.typefaces, text.typeface, text.text, text.scale)};
    EXPECT_GE(answer.x1, 0);
    EXPECT_GE(answer.y1, 0);
    EXPECT_LE(answer.x2, game.ScreenWidth());
    EXPECT_LE(answer.y2, game.ScreenHeight());
    const game::World& world = run->world;
    const float titleX = static_cast<float>(game.ScreenWidth()) * 0.18f + static_cast<float>(world.TitleXShift);
    const float titleY = static_cast<float>(game.ScreenHeight()) * (0.3f - world.TitleYShift);
    const float titleSize = static_cast<float>(game::RoundHalfEven(world.TitleSize));
    const Box title{titleX, titleY, titleX + gfx::TypefaceTextWidth(game.typefaces, 43, "Kestrava", titleSize),
                    titleY + gfx::TypefaceTextHeight(game.typefaces, 43, "Kestrava", titleSize)};
    EXPECT_FALSE(answer.Overlaps(title)) << "over the title";
    for (const int control : testing::ShownMenuControls(run->program.Gui())) {
      const testing::ScreenRect r = testing::MenuControlRect(control);
      const Box box{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
                    static_cast<float>(r.y + r.height)};
      EXPECT_FALSE(answer.Overlaps(box)) << "over control " << control;
    }
    if (world.GameState == game::kStatePlaying) {
      // The weapon panel: the equipped weapon's picture at the bottom left.
      const int icon = world.Inventory.Current()->icon;
      const float height = static_cast<float>(gfx::GraphicHeight(game.graphics, icon));
      const Box weapon{-20, static_cast<float>(game.ScreenHeight()) - height,
                       -20 + static_cast<float>(gfx::GraphicWidth(game.graphics, icon)),
                       static_cast<float>(game.ScreenHeight())};
      EXPECT_FALSE(answer.Overlaps(weapon)) << "over the weapon panel";
    }
    run->headless.Frames(20);
    run->Frame();
    Screenshot(std::string("answer-") + std::to_string(&c - cases), *run);
  }
}

// On every page the buttons and the list lie apart: none is under another.
TEST_F(CampaignPlayTest, NoTwoButtonsOfAPageOverlap) {
  KeepCampaign(1);
  auto run = Start();
  std::vector<std::set<int>> pages;
  const auto note = [&] { pages.push_back(testing::ShownMenuControls(run->program.Gui())); };
  run->ToMainMenu();
  note();
  run->ClickControl(testing::kStartButton);
  note();
  PlayEntry(*run, 0);
  note();
  run->ClickControl(game::kOptionsButton);
  note();
  run->ToOptions();
  note();
  for (const std::set<int>& page : pages) {
    std::vector<testing::ScreenRect> boxes;
    for (const int control : page) {
      const gui::Control* shown = gui::FindControl(run->program.Gui(), control);
      if (shown->type->name != "Button" && shown->type->name != "List") continue;
      const testing::ScreenRect r = testing::MenuControlRect(control);
      for (const testing::ScreenRect& o : boxes) {
        EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height)
            << "control " << control << " on the page of " << ::testing::PrintToString(page);
      }
      boxes.push_back(r);
    }
  }
}

}  // namespace
}  // namespace kestrava::app
