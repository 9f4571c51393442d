// The whole program on the headless platform, clicked through its menus as a player does: the
// title, the main menu, the options and sound pages, the mission list, the briefing, the mission
// start and the in-game menu. Each page is also saved as a screenshot for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/GameStates.h"
#include "game/MenuFlow.h"
#include "gui/Gui.h"
#include "support/HeadlessGame.h"

namespace kestrava::app {
namespace {

using platform::WindowEvent;
using platform::WindowEventType;

class MenuPagesTest : public ::testing::Test {
 protected:
  MenuPagesTest() { program.StartUp(); }

  void Frame(WindowEventType event = WindowEventType::None) {
    if (event != WindowEventType::None) platform.PushWindowEvent(WindowEvent{event});
    ASSERT_TRUE(program.RunFrame());
  }

  void MoveTo(int x, int y) {
    platform.SetMousePosition(x, y);
    Frame(WindowEventType::MouseMove);
  }

  // Press and release at the point, then one more frame so that the next page is drawn. The GUI
  // takes the frame's window event, the game's input the buttons' state: both are given.
  void Click(int x, int y) {
    MoveTo(x, y);
    platform.SetMouseButtonDown(1, true);
    Frame(WindowEventType::LeftButtonDown);
    platform.SetMouseButtonDown(1, false);
    Frame(WindowEventType::LeftButtonUp);
    Frame();
  }

  std::set<int> Shown() {
    std::set<int> shown;
    for (const game::MenuControl& row : game::MenuControls()) {
      const gui::Control* control = gui::FindControl(program.Gui(), row.number);
      if (control != nullptr && control->hidden == 0) shown.insert(row.number);
    }
    return shown;
  }

  std::string TextOf(int control) { return gui::GetControlVariable(program.Gui(), control, "Text"); }

  void Screenshot(const std::string& name) {
    std::filesystem::create_directories(KESTRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(platform.SaveScreenshot(std::string(KESTRAVA_SCREENSHOT_DIR) + "/" + name + ".png")) << name;
  }

  testing::HeadlessGame headless;
  platform::HeadlessPlatform& platform = headless.platform;
  Program& program = headless.program;
  game::World& world = program.World();
};

TEST_F(MenuPagesTest, FromTheTitleThroughEveryPageIntoTheMission) {
  while (world.GameState == game::kStateTitleFade) Frame();
  ASSERT_EQ(world.GameState, game::kStateTitle);
  EXPECT_TRUE(Shown().empty());
  Click(900, 150);
  ASSERT_EQ(world.GameState, game::kStateMainMenu);
  EXPECT_EQ(Shown(), (std::set<int>{21, 7, 8, 9}));
  MoveTo(440, 500);  // over Options
  Frame();
  Screenshot("main-menu");

  Click(440, 500);
  EXPECT_EQ(world.OptionsPage, 1);
  EXPECT_EQ(TextOf(7), "Medium");
  Click(440, 410);
  EXPECT_EQ(TextOf(7), "Hard");
  Screenshot("options");

  Click(700, 410);  // Sound
  ASSERT_EQ(world.OptionsPage, 2);
  // Drag the music slider's knob from 80 % to the middle.
  MoveTo(500, 385);
  platform.SetMouseButtonDown(1, true);
  Frame(WindowEventType::LeftButtonDown);
  MoveTo(450, 420);
  EXPECT_EQ(gui::GetControlVariable(program.Gui(), 19, "Value"), "0.5");
  platform.SetMouseButtonDown(1, false);
  Frame(WindowEventType::LeftButtonUp);
  MoveTo(600, 300);
  EXPECT_EQ(gui::GetControlVariable(program.Gui(), 19, "Value"), "0.5") << "released, the knob stays";
  Screenshot("sound");

  Click(440, 590);  // Back to the options
  EXPECT_EQ(world.OptionsPage, 1);
  Click(440, 590);  // Back to the main menu
  EXPECT_EQ(world.OptionsPage, 0);
  EXPECT_EQ(world.GameState, game::kStateMainMenu);

  Click(440, 410);  // Start
  EXPECT_EQ(Shown(), (std::set<int>{24, 4, 18}));
  Click(420, 440);  // the locked second entry does not take the choice
  EXPECT_EQ(gui::GetControlVariable(program.Gui(), game::kMissionListControl, "State"), "0");
  MoveTo(420, 405);
  Frame();
  Screenshot("mission-list");

  Click(450, 625);  // GO
  ASSERT_EQ(world.GameState, game::kStateBriefing);
  EXPECT_EQ(TextOf(4), "Briefing -Mission 1");
  Screenshot("briefing");

  Click(450, 625);  // GO
  ASSERT_EQ(world.GameState, game::kStatePlaying);
  EXPECT_EQ(world.Missions.CurrentIndex(), 0);
  EXPECT_EQ(world.MenuOpen, 0);
  EXPECT_EQ(Shown(), (std::set<int>{14, 15}));

  Click(920, 730);  // the in-game Options
  EXPECT_EQ(world.MenuOpen, 1);
  EXPECT_EQ(TextOf(7), "Close");
  Screenshot("ingame-menu");
  Click(440, 410);  // Close
  EXPECT_EQ(world.MenuOpen, 0);
  EXPECT_EQ(Shown(), (std::set<int>{14, 15}));
}

TEST_F(MenuPagesTest, TheLoadingScreenShowsTheLoadingTitles) {
  // Start-up has shown the titles one by one; the last loading frame still shows the last one.
  EXPECT_EQ(TextOf(game::kLoadingTextControl), "Prepare Game");
  EXPECT_TRUE(Shown().empty()) << "the loading text is hidden again before the title";
  Screenshot("loading");
}

TEST_F(MenuPagesTest, QuitOnTheMainMenuEndsTheLoopAfterTheFrame) {
  while (world.GameState == game::kStateTitleFade) Frame();
  Click(900, 150);
  MoveTo(440, 590);
  platform.SetMouseButtonDown(1, true);
  Frame(WindowEventType::LeftButtonDown);
  platform.SetMouseButtonDown(1, false);
  platform.PushWindowEvent(WindowEvent{WindowEventType::LeftButtonUp});
  EXPECT_FALSE(program.RunFrame());
  EXPECT_EQ(world.GameState, game::kStateQuit);
}

}  // namespace
}  // namespace kestrava::app
