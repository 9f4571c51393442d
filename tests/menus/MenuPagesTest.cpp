// The whole program on the headless platform, clicked through its menus as a player does: the
// title, the main menu, the options and sound pages, the mission list, the briefing, the mission
// start and the in-game menu. Each page is also saved as a screenshot for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/GameStates.h"
#include "game/MenuFlow.h"
#include "game/Missions.h"
#include "gui/Gui.h"
#include "support/HeadlessGame.h"
#include "support/MenuControls.h"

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
  void MoveTo(testing::ScreenPoint at) { MoveTo(at.x, at.y); }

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
  // On the centre of a menu control.
  void ClickControl(int control) {
    const testing::ScreenPoint at = testing::MenuControlCentre(control);
    Click(at.x, at.y);
  }

  std::set<int> Shown() { return testing::ShownMenuControls(program.Gui()); }
  std::string TextOf(int control) { return testing::TextOf(program.Gui(), control); }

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
  MoveTo(testing::MenuControlCentre(testing::kMenuOptionsButton));
  Frame();
  Screenshot("main-menu");

  ClickControl(testing::kMenuOptionsButton);
  EXPECT_EQ(world.OptionsPage, 1);
  EXPECT_EQ(TextOf(7), "Medium");
  ClickControl(testing::kStartButton);  // the difficulty
  EXPECT_EQ(TextOf(7), "Hard");
  Screenshot("options");

  ClickControl(testing::kSoundButton);
  ASSERT_EQ(world.OptionsPage, 2);
  // Drag the music slider's knob from 100 % (the kept volume's default) to the middle.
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

  ClickControl(testing::kQuitButton);  // Back to the options
  EXPECT_EQ(world.OptionsPage, 1);
  ClickControl(testing::kQuitButton);  // Back to the main menu
  EXPECT_EQ(world.OptionsPage, 0);
  EXPECT_EQ(world.GameState, game::kStateMainMenu);

  ClickControl(testing::kStartButton);
  EXPECT_EQ(Shown(), (std::set<int>{24, 4, 18, 25}));
  Click(420, 440);  // the locked second entry does not take the choice
  EXPECT_EQ(gui::GetControlVariable(program.Gui(), game::kMissionListControl, "State"), "0");
  MoveTo(420, 405);
  Frame();
  Screenshot("mission-list");

  ClickControl(game::kGoButtonControl);
  ASSERT_EQ(world.GameState, game::kStateBriefing);
  EXPECT_EQ(TextOf(4), "Briefing -Mission 1");
  Screenshot("briefing");

  ClickControl(game::kGoButtonControl);
  ASSERT_EQ(world.GameState, game::kStatePlaying);
  EXPECT_EQ(world.Missions.CurrentIndex(), 0);
  EXPECT_EQ(world.MenuOpen, 0);
  EXPECT_EQ(Shown(), (std::set<int>{14, 15}));

  ClickControl(game::kOptionsButton);  // the in-game Options
  EXPECT_EQ(world.MenuOpen, 1);
  EXPECT_EQ(TextOf(7), "Close");
  Screenshot("ingame-menu");
  ClickControl(testing::kStartButton);  // Close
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
  MoveTo(testing::MenuControlCentre(testing::kQuitButton));
  platform.SetMouseButtonDown(1, true);
  Frame(WindowEventType::LeftButtonDown);
  platform.SetMouseButtonDown(1, false);
  platform.PushWindowEvent(WindowEvent{WindowEventType::LeftButtonUp});
  EXPECT_FALSE(program.RunFrame());
  EXPECT_EQ(world.GameState, game::kStateQuit);
}

}  // namespace
}  // namespace kestrava::app
