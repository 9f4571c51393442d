// The play-through: the whole program (its design file, its map, its start-up) on the headless
// platform with a fixed seed, played by the bot through the pointer, the button and the keys
// alone, from the title through all three missions to the last end screen; and a run that loses
// the first mission on purpose and retries it. Each stage is saved as a picture, and each run's
// log (states, and frames, kills, level and time per mission) as a text file, into
// KESTRAVA_PLAYTHROUGH_DIR.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/GameStates.h"
#include "game/Missions.h"
#include "support/HeadlessGame.h"
#include "support/MenuControls.h"
#include "support/PlaythroughBot.h"
#include "support/PlaythroughRecorder.h"

namespace kestrava {
namespace {

using game::kStateAccomplished;
using game::kStateAllAccomplished;
using game::kStateBriefing;
using game::kStateFailed;
using game::kStateMainMenu;
using game::kStatePlaying;
using game::kStateTitle;
using game::kStateTitleFade;
using testing::BotGoal;

// The transitions of the game-state table.
const std::set<std::pair<int, int>> kStateTable = {
    {kStateTitleFade, kStateTitle},         {kStateTitle, kStateMainMenu}, {kStateMainMenu, kStateBriefing},
    {kStateBriefing, kStatePlaying},        {kStatePlaying, kStateFailed}, {kStatePlaying, kStateAccomplished},
    {kStatePlaying, kStateAllAccomplished}, {kStateFailed, kStatePlaying}, {kStateAccomplished, kStatePlaying},
};

// A frame may hold two transitions when a mission starts and ends in it (the last mission is won
// at its first test): from a result through "playing" to the next result.
bool FollowsTheTable(int from, int to) {
  return kStateTable.contains({from, to}) ||
         (kStateTable.contains({from, kStatePlaying}) && kStateTable.contains({kStatePlaying, to}));
}

// The bot's run of the program: a frame is the bot's input, then one main-loop iteration.
class BotRun {
 public:
  // A named run keeps its pictures and its log under its name.
  BotRun(std::uint32_t seed, BotGoal goal, std::string name)
      : game_(seed), input_(game_.platform), name_(std::move(name)) {
    std::filesystem::create_directories(KESTRAVA_PLAYTHROUGH_DIR);
    game_.StartUp();
    bot_.emplace(game_.program, input_, goal);
    recorder_.emplace(game_.program);
  }
  ~BotRun() {
    if (!name_.empty()) WriteLog();
  }

  // False once the program has left its main loop.
  bool Frame() {
    bot_->Act();
    return FrameWithoutBot();
  }
  // A person's click on the centre of a menu control between the bot's frames: the pointer, the
  // press and the release, a frame each, and one to show what it did. The bot takes over again
  // after it.
  void ClickAsAPerson(int control) {
    const testing::ScreenPoint at = testing::MenuControlCentre(control);
    input_.MovePointer(at.x, at.y);
    FrameWithoutBot();
    input_.SetLeftButton(true);
    FrameWithoutBot();
    input_.SetLeftButton(false);
    FrameWithoutBot();
    FrameWithoutBot();
    bot_->InputTakenOver();
  }
  // Frames until the condition holds or the program ends; false when the frame budget ran out.
  template <class Condition>
  bool PlayUntil(Condition done, int budget) {
    for (int frame = 0; frame < budget; ++frame) {
      if (done()) return true;
      if (!Frame()) return done();
    }
    return done();
  }

  game::World& World() { return game_.World(); }
  platform::HeadlessPlatform& Platform() { return game_.platform; }
  const testing::PlaythroughRecorder& Recorder() const { return *recorder_; }
  const std::vector<std::string>& Pictures() const { return pictures_; }

 private:
  bool FrameWithoutBot() {
    const bool goesOn = game_.Frame();
    recorder_->Observe();
    if (!name_.empty()) {
      for (const std::string& moment : recorder_->Moments()) Picture(moment);
    }
    return goesOn;
  }
  void Picture(const std::string& moment) {
    char number[8];
    std::snprintf(number, sizeof number, "%02zu", pictures_.size() + 1);
    const std::string path = std::string(KESTRAVA_PLAYTHROUGH_DIR) + "/" + name_ + "-" + number + "-" + moment + ".png";
    EXPECT_TRUE(game_.platform.SaveScreenshot(path)) << path;
    pictures_.push_back(moment);
  }
  void WriteLog() {
    std::ofstream log(std::string(KESTRAVA_PLAYTHROUGH_DIR) + "/" + name_ + ".log");
    for (const std::string& line : recorder_->Log()) log << line << "\n";
  }

  testing::HeadlessGame game_;
  testing::HeadlessInput input_;
  std::string name_;
  std::optional<testing::PlaythroughBot> bot_;
  std::optional<testing::PlaythroughRecorder> recorder_;
  std::vector<std::string> pictures_;
};

void ExpectStatesFollowTheTable(const std::vector<int>& states) {
  for (std::size_t i = 1; i < states.size(); ++i) {
    EXPECT_TRUE(FollowsTheTable(states[i - 1], states[i])) << "from " << states[i - 1] << " to " << states[i];
  }
}

TEST(Playthrough, AllThreeMissionsAreWonThroughInputAlone) {
  BotRun run(1, BotGoal::WinEveryMission, "playthrough");
  // Mission 1 is energy-bound (a shot costs 10, 7 come back per second, about six shots kill);
  // mission 2 is a walk across the map, around the aliens. The budgets are well above what the
  // bot needs over many seeds (at most about 7,200 and 4,700 frames).
  constexpr int kBudget = 400 + 12000 + 8000 + 600;
  const bool ended = run.PlayUntil([] { return false; }, kBudget);
  EXPECT_FALSE(ended) << "the bot leaves with Escape after the last end screen";
  EXPECT_EQ(run.World().GameState, kStateAllAccomplished);

  const testing::PlaythroughRecorder& recorder = run.Recorder();
  EXPECT_EQ(recorder.States(),
            (std::vector<int>{kStateTitleFade, kStateTitle, kStateMainMenu, kStateBriefing, kStatePlaying,
                              kStateAccomplished, kStatePlaying, kStateAccomplished, kStateAllAccomplished}));
  ExpectStatesFollowTheTable(recorder.States());

  const auto& results = recorder.Results();
  ASSERT_EQ(results.size(), 3u);
  const struct {
    const char* mission;
    int frameBudget;
  } kExpected[] = {{"Mission 1", 12000}, {"Mission 2", 8000}, {"Mission 3", 1}};
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(kExpected[i].mission);
    EXPECT_EQ(results[i].mission, kExpected[i].mission);
    EXPECT_TRUE(results[i].won);
    EXPECT_LE(results[i].frames, kExpected[i].frameBudget);
  }
  EXPECT_GE(results[0].kills, 10);
  EXPECT_GE(results[0].level, 2) << "ten kills are 400 experience";
  EXPECT_TRUE(run.Platform().Messages().empty()) << run.Platform().Messages().front().text;

  // The fight and the first kill may come in either order.
  const std::set<std::string> stages = {"title", "main-menu",     "mission-list", "briefing",      "fight",
                                        "kill",  "mission-1-won", "hud",          "mission-2-won", "all-missions-won"};
  EXPECT_EQ(std::set<std::string>(run.Pictures().begin(), run.Pictures().end()), stages);
  EXPECT_EQ(run.Pictures().size(), stages.size());
}

TEST(Playthrough, ALostMissionShowsItsEndScreenAndSpaceRetriesFromWhereItEnded) {
  BotRun run(1, BotGoal::LoseOnceThenWin, "loss-and-retry");
  game::World& world = run.World();
  ASSERT_TRUE(run.PlayUntil([&] { return world.GameState == kStateFailed; }, 12000));
  const std::size_t aliensAtTheLoss = world.Enemies.size();
  const int killsAtTheLoss = world.Player.kills;
  EXPECT_EQ(world.Player.lives, 0);

  ASSERT_TRUE(run.PlayUntil([&] { return world.GameState == kStatePlaying; }, 600)) << "Space retries";
  EXPECT_EQ(world.Enemies.size(), aliensAtTheLoss) << "the retry goes on with the aliens as they were";
  EXPECT_EQ(world.CurrentMission()->name, "Mission 1");
  // The retry plays: the aliens fire again and the bot's shots kill.
  const int retried = static_cast<int>(run.Platform().ElapsedMilliseconds());
  bool aliensFired = false;
  EXPECT_TRUE(run.PlayUntil(
      [&] {
        for (const game::Shot& shot : world.EnemyShots) aliensFired = aliensFired || shot.created > retried;
        return aliensFired && world.Player.kills > killsAtTheLoss;
      },
      6000));
  EXPECT_EQ(world.GameState, kStatePlaying);
  // Retried as often as it takes (the kills count on), the mission is won.
  ASSERT_TRUE(run.PlayUntil([&] { return world.GameState == kStateAccomplished; }, 20000));

  const std::vector<int>& states = run.Recorder().States();
  const std::vector<int> start = {kStateTitleFade, kStateTitle,  kStateMainMenu, kStateBriefing,
                                  kStatePlaying,   kStateFailed, kStatePlaying};
  ASSERT_GE(states.size(), start.size());
  EXPECT_TRUE(std::equal(start.begin(), start.end(), states.begin()));
  ExpectStatesFollowTheTable(states);
  const auto& results = run.Recorder().Results();
  ASSERT_GE(results.size(), 2u);
  EXPECT_FALSE(results.front().won);
  EXPECT_TRUE(results.back().won);
  EXPECT_GE(results.back().kills, 10);
  EXPECT_TRUE(run.Platform().Messages().empty());
  const auto& pictures = run.Pictures();
  EXPECT_NE(std::find(pictures.begin(), pictures.end(), "mission-1-lost"), pictures.end());
  EXPECT_NE(std::find(pictures.begin(), pictures.end(), "retry"), pictures.end());
}

// The menus a person may open in play (the soak's random input does): the bot goes back from the
// in-game menu's options page (where its first button cycles the difficulty) and closes the
// skill tree, then plays on.
TEST(Playthrough, TheBotFindsItsWayBackFromTheMenusOpenedInPlay) {
  BotRun run(2, BotGoal::WinEveryMission, "");
  game::World& world = run.World();
  ASSERT_TRUE(run.PlayUntil([&] { return world.GameState == kStatePlaying; }, 1000));
  run.PlayUntil([] { return false; }, 60);
  run.ClickAsAPerson(game::kOptionsButton);  // the in-game "Options"
  ASSERT_EQ(world.MenuOpen, 1);
  run.ClickAsAPerson(testing::kMenuOptionsButton);  // its "Options"
  ASSERT_EQ(world.OptionsPage, 1);
  const int difficulty = world.Difficulty;
  EXPECT_TRUE(run.PlayUntil([&] { return world.MenuOpen == 0; }, 300));
  EXPECT_EQ(world.OptionsPage, 0);
  EXPECT_EQ(world.Difficulty, difficulty) << "back, not round the difficulties";

  run.ClickAsAPerson(game::kSkillTreeButton);
  ASSERT_EQ(world.SkillTreeOpen, 1);
  EXPECT_TRUE(run.PlayUntil([&] { return world.SkillTreeOpen == 0; }, 300));
  const int kills = world.Player.kills;
  EXPECT_TRUE(run.PlayUntil([&] { return world.Player.kills > kills; }, 4000)) << "and plays on";
  EXPECT_EQ(world.GameState, kStatePlaying);
}

}  // namespace
}  // namespace kestrava
