// The menu table row by row through ActOnControl, the option cycles, the mission list, the in-game
// pages, and one window event per frame through HandleMenuEvents.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/GameStates.h"
#include "game/Progress.h"
#include "gui/Design.h"
#include "menus/MenuFixture.h"

namespace kestrava::game::testing {
namespace {

using platform::WindowEvent;
using platform::WindowEventType;

// Control numbers each page shows, compared as sets with Shown(). An options page is its menu's
// controls plus its own: the main one adds 13, 16, 17, 23, 1 and 2 to kMainMenu, and the in-game
// one adds only 1 and 2 to kIngameMenu. A page switch that leaves a control behind, or shows one
// too many, fails as a set mismatch.
constexpr std::initializer_list<int> kMainMenu = {21, 7, 8, 9};
constexpr std::initializer_list<int> kOptionsPage = {21, 7, 8, 9, 13, 16, 17, 23, 1, 2};
constexpr std::initializer_list<int> kIngameMenu = {14, 15, 13, 16, 17, 8, 9, 7, 22, 23};
constexpr std::initializer_list<int> kIngameOptionsPage = {14, 15, 13, 16, 17, 8, 9, 7, 22, 23, 1, 2};
constexpr std::initializer_list<int> kMissionListPage = {24, 4, 18, 25};

// All state comes from MenuFixture. The tests below set world fields and the shown set directly,
// then call ActOnControl or the event handlers through game and read the GUI back.
class MenuFlowTest : public MenuFixture {};

// Every row of MenuControls() must exist in the GUI with the row's type name, and none may be
// visible yet. Control 7 starts with the main menu's text "Start", and the mission list's State
// starts at "0", the first entry.
TEST_F(MenuFlowTest, CreatesEveryMenuControlHidden) {
  for (const MenuControl& row : MenuControls()) {
    const gui::Control* control = gui::FindControl(gui, row.number);
    ASSERT_NE(control, nullptr) << row.number;
    EXPECT_EQ(control->type->name, row.type) << row.number;
  }
  // The count follows the table, so adding or removing a menu control means changing this number
  // too.
  EXPECT_EQ(MenuControls().size(), 23u);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(TextOf(7), "Start");
  EXPECT_EQ(gui::GetControlVariable(gui, kMissionListControl, "State"), "0");
}

// One row of the menu table: the situation, the control, and what follows.
struct Row {
  // The row's name goes into SCOPED_TRACE, so a failure names the situation and not an index.
  const char* name;
  // The world's GameState, OptionsPage and MenuOpen before the click.
  int gameState, optionsPage, menuOpen;
  // The controls made visible with ShowOnly before the click.
  std::initializer_list<int> shown;
  // The control passed to ActOnControl.
  int control;
  // The GameState, OptionsPage and MenuOpen expected after the click.
  int expectedState, expectedPage, expectedMenuOpen;
  // The exact set of visible controls expected after the click; anything else shown fails.
  std::initializer_list<int> expectedShown;
  std::vector<std::pair<int, std::string>> texts;  // control, its Text afterwards
};

TEST_F(MenuFlowTest, EachRowOfTheMenuTable) {
  const Row rows[] = {
      {"close the in-game menu", kStatePlaying, 0, 1, kIngameMenu, 7, kStatePlaying, 0, 0, {14, 15}, {}},
      {"start: the mission list", kStateMainMenu, 0, 1, kMainMenu, 7, kStateMainMenu, 0, 1, kMissionListPage, {}},
      {"difficulty on the main options page",
       kStateMainMenu,
       1,
       1,
       kOptionsPage,
       7,
       kStateMainMenu,
       1,
       1,
       kOptionsPage,
       {{7, "Hard"}}},
      {"difficulty on the in-game options page",
       kStatePlaying,
       1,
       1,
       kOptionsPage,
       7,
       kStatePlaying,
       1,
       1,
       kOptionsPage,
       {{7, "Hard"}}},
      {"options: the options page",
       kStateMainMenu,
       0,
       1,
       kMainMenu,
       8,
       kStateMainMenu,
       1,
       1,
       kOptionsPage,
       {{7, "Medium"}, {8, "High"}, {9, "Back"}}},
      {"graphics level on the options page",
       kStateMainMenu,
       1,
       1,
       kOptionsPage,
       8,
       kStateMainMenu,
       1,
       1,
       kOptionsPage,
       {{8, "Low"}}},
      {"back from the main options page",
       kStateMainMenu,
       1,
       1,
       kOptionsPage,
       9,
       kStateMainMenu,
       0,
       1,
       kMainMenu,
       {{7, "Start"}, {8, "Options"}, {9, "Quit"}}},
      {"back from the in-game options page",
       kStatePlaying,
       1,
       1,
       kIngameMenu,
       9,
       kStatePlaying,
       0,
       1,
       kIngameMenu,
       {{7, "Close"}, {8, "Options"}, {9, "Quit"}}},
      {"back from the sound page",
       kStateMainMenu,
       2,
       1,
       {3, 19, 0, 20, 9},
       9,
       kStateMainMenu,
       1,
       1,
       kOptionsPage,
       {{7, "Medium"}, {8, "High"}, {9, "Back"}}},
      {"quit", kStateMainMenu, 0, 1, kMainMenu, 9, kStateQuit, 0, 1, kMainMenu, {}},
      {"quit from the in-game menu", kStatePlaying, 0, 1, kIngameMenu, 9, kStateQuit, 0, 1, kIngameMenu, {}},
      {"open the in-game menu", kStatePlaying, 0, 0, {14, 15}, 14, kStatePlaying, 0, 1, kIngameMenu, {{7, "Close"}}},
      {"sound page from the options page",
       kStateMainMenu,
       1,
       1,
       kOptionsPage,
       13,
       kStateMainMenu,
       2,
       1,
       {3, 19, 0, 20, 9},
       {}},
      {"sound page from the in-game menu",
       kStatePlaying,
       0,
       1,
       kIngameMenu,
       13,
       kStatePlaying,
       2,
       1,
       {3, 19, 0, 20, 9},
       {}},
      {"back from the mission list",
       kStateMainMenu,
       0,
       1,
       kMissionListPage,
       25,
       kStateMainMenu,
       0,
       1,
       kMainMenu,
       {{7, "Start"}, {8, "Options"}, {9, "Quit"}}},
      {"the mission list's back does nothing on the briefing",
       kStateBriefing,
       0,
       1,
       {5, 4, 18},
       25,
       kStateBriefing,
       0,
       1,
       {5, 4, 18},
       {}},
      {"GO on the mission list: the briefing",
       kStateMainMenu,
       0,
       1,
       kMissionListPage,
       18,
       kStateBriefing,
       0,
       1,
       {5, 4, 18},
       {{5, "Kill all Enemies"}, {4, "Briefing -Mission 1"}}},
  };
  // Rows are independent. Each one overwrites the three state fields, the shown set, Difficulty
  // and GraphicsLevel, so no row relies on what the row before left behind.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    world.GameState = row.gameState;
    world.OptionsPage = row.optionsPage;
    world.MenuOpen = row.menuOpen;
    // Medium and level 2 are the starting points the options rows expect. One press of 7 gives
    // "Hard", and one press of 8 steps level 2 (High) round to "Low".
    world.Difficulty = kMedium;
    world.GraphicsLevel = 2;
    ShowOnly(row.shown);
    ActOnControl(game, row.control);
    EXPECT_EQ(world.GameState, row.expectedState);
    EXPECT_EQ(world.OptionsPage, row.expectedPage);
    EXPECT_EQ(world.MenuOpen, row.expectedMenuOpen);
    // Shown() is a std::set, so the table's list is turned into one; the order and any duplicates
    // in the table do not matter.
    EXPECT_EQ(Shown(), std::set<int>(row.expectedShown));
    // Only the listed controls' texts are checked. An empty texts list checks none, and the row
    // then rests on state and visibility alone.
    for (const auto& [control, text] : row.texts) EXPECT_EQ(TextOf(control), text) << "control " << control;
  }
}

// The list leaves out 7, 8, 9, 13, 14, 15, 18 and 25, the controls the table acts on. Each listed
// control must leave GameState, OptionsPage and the shown options controls exactly as they were.
TEST_F(MenuFlowTest, ControlsWithoutAnActionChangeNothing) {
  world.GameState = kStateMainMenu;
  ShowOnly(kOptionsPage);
  for (int control : {0, 1, 2, 3, 4, 5, 6, 16, 17, 19, 20, 21, 22, 23, 24}) {
    ActOnControl(game, control);
    EXPECT_EQ(world.GameState, kStateMainMenu) << control;
    EXPECT_EQ(world.OptionsPage, 0) << control;
    EXPECT_EQ(Shown(), std::set<int>(kOptionsPage)) << control;
  }
}

// Control 8 on the main menu first opens the options page, which shows Medium and High. Each press
// of 7 then steps Medium, Hard, Easy, Medium, Hard, wrapping after Hard. Each press of 8 steps
// High, Low, Medium, High, Low. Four presses from each start end one step on, at kHard and level
// 0.
TEST_F(MenuFlowTest, OptionButtonsCycleThroughTheirThreeValues) {
  world.GameState = kStateMainMenu;
  ActOnControl(game, 8);
  EXPECT_EQ(TextOf(7), "Medium");
  EXPECT_EQ(TextOf(8), "High");
  const char* difficulties[] = {"Hard", "Easy", "Medium", "Hard"};
  for (const char* name : difficulties) {
    ActOnControl(game, 7);
    EXPECT_EQ(TextOf(7), name);
  }
  EXPECT_EQ(world.Difficulty, kHard);
  const char* levels[] = {"Low", "Medium", "High", "Low"};
  for (const char* name : levels) {
    ActOnControl(game, 8);
    EXPECT_EQ(TextOf(8), name);
  }
  EXPECT_EQ(world.GraphicsLevel, 0);
  EXPECT_EQ(world.GameState, kStateMainMenu) << "the difficulty button never opens the mission list";
}

// Control 7 on the main menu opens the mission list, and EntryLocked(i) reads whether list entry i
// is locked. Only entry 0 is open at first. Marking mission 0 completed and calling UnlockMissions
// opens entry 1 and no further.
TEST_F(MenuFlowTest, TheMissionListUnlocksTheEntryAfterEachCompletedMission) {
  world.GameState = kStateMainMenu;
  ActOnControl(game, 7);
  EXPECT_FALSE(EntryLocked(0));
  EXPECT_TRUE(EntryLocked(1));
  EXPECT_TRUE(EntryLocked(2));

  // Missions iterates from the first mission, so this is the mission of entry 0.
  auto mission = world.Missions.begin();
  mission->completed = 1;
  UnlockMissions(game);
  EXPECT_FALSE(EntryLocked(1));
  EXPECT_TRUE(EntryLocked(2));

  // The last mission has no entry after it: asking to unlock one changes nothing.
  for (Mission& each : world.Missions) each.completed = 1;
  // With every mission completed, entry 2 opens through the mission before it. The call must also
  // cope with the last mission, which has no entry after it to open.
  UnlockMissions(game);
  EXPECT_FALSE(EntryLocked(2));
}

// Setting the list's State to "2" stands for the player picking the third entry. GO (18) then
// reads it, makes mission index 2 current and names the briefing with the 1-based number, "Mission
// 3".
TEST_F(MenuFlowTest, GoOpensTheBriefingOfTheChosenMission) {
  world.GameState = kStateMainMenu;
  ActOnControl(game, 7);
  gui::SetControlVariable(gui, kMissionListControl, "State", "2");
  ActOnControl(game, 18);
  EXPECT_EQ(world.GameState, kStateBriefing);
  EXPECT_EQ(world.Missions.CurrentIndex(), 2);
  EXPECT_EQ(TextOf(4), "Briefing -Mission 3");
}

// Neither "3" nor "-1" names a mission, so GO must keep the list page as shown and the state at
// the main menu. The current mission stays at index 0, where First() put it before the click.
TEST_F(MenuFlowTest, GoWithAChoiceOutsideTheMissionsKeepsTheList) {
  for (const char* state : {"3", "-1"}) {
    SCOPED_TRACE(state);
    world.GameState = kStateMainMenu;
    ShowOnly({24, 4, 18});
    world.Missions.First();
    gui::SetControlVariable(gui, kMissionListControl, "State", state);
    ActOnControl(game, 18);
    EXPECT_EQ(world.GameState, kStateMainMenu);
    EXPECT_EQ(Shown(), (std::set<int>{24, 4, 18}));
    EXPECT_EQ(world.Missions.CurrentIndex(), 0);
  }
}

// The first GO, on the mission list, opens the briefing; the second, on the briefing, starts play.
// The ASSERT makes sure the title's X shift is 0 before the second click, so the 150 afterwards
// comes from that click.
TEST_F(MenuFlowTest, GoOnTheBriefingStartsTheMission) {
  world.GameState = kStateMainMenu;
  ActOnControl(game, 7);
  ActOnControl(game, 18);
  // Added so the test can check that starting the mission removes every screen text with this
  // wording.
  world.ScreenTexts.Add().text = "Press Mousekey to start";
  ASSERT_EQ(world.TitleXShift, 0);
  ActOnControl(game, 18);
  EXPECT_EQ(world.GameState, kStatePlaying);
  EXPECT_EQ(world.MenuOpen, 0);
  EXPECT_EQ(world.TitleYShift, 0.3f);
  EXPECT_EQ(world.TitleSize, 1.0f);
  EXPECT_EQ(world.TitleXShift, 150);
  for (const FloatingText& text : world.ScreenTexts) EXPECT_NE(text.text, "Press Mousekey to start");
  EXPECT_EQ(Shown(), (std::set<int>{14, 15}));
}

// The in-game sound page is page 2 like the main one: Back returns to the options page, and only
// the Back after that leaves it; no click quits on the way.
TEST_F(MenuFlowTest, TheInGameSoundPageReturnsThroughTheOptionsPage) {
  // 14 opens the in-game menu, 13 its sound page (page 2), 9 goes back to page 1 with the in-game
  // options controls, 9 again goes to page 0 with the in-game menu, and 7 closes it.
  world.GameState = kStatePlaying;
  world.MenuOpen = 0;
  ShowOnly({14, 15});
  ActOnControl(game, 14);
  ActOnControl(game, 13);
  EXPECT_EQ(world.OptionsPage, 2);
  ActOnControl(game, 9);
  EXPECT_EQ(world.OptionsPage, 1);
  EXPECT_EQ(Shown(), std::set<int>(kIngameOptionsPage)) << "the in-game options page, not the main menu's";
  EXPECT_EQ(TextOf(7), "Medium");
  EXPECT_EQ(TextOf(8), "High");
  ActOnControl(game, 9);
  EXPECT_EQ(world.OptionsPage, 0);
  EXPECT_EQ(world.GameState, kStatePlaying);
  EXPECT_EQ(TextOf(7), "Close");
  EXPECT_EQ(Shown(), std::set<int>(kIngameMenu));
  ActOnControl(game, 7);
  EXPECT_EQ(world.MenuOpen, 0);
  EXPECT_EQ(Shown(), (std::set<int>{14, 15})) << "the in-game menu can be opened again";
}

// Whichever way the player leaves the in-game options page (Back, the sound page and Back twice,
// or "Options" (14) once more), the in-game menu is back as it was opened, every time, and its
// first button closes it.
TEST_F(MenuFlowTest, TheInGameMenuComesBackAsItWasOpened) {
  // The ways run one after another without a reset, so each starts from the menu exactly as the
  // previous way must have left it. 8 opens the options page. 14 pressed there, or on the open
  // menu itself, leads back to the menu and does not close it. 8, 8, 7 on the options page cycle
  // the graphics level and the difficulty first.
  world.GameState = kStatePlaying;
  world.MenuOpen = 0;
  ShowOnly({14, 15});
  ActOnControl(game, 14);
  const std::set<int> opened = Shown();
  ASSERT_EQ(opened, std::set<int>(kIngameMenu));
  const std::vector<std::string> openedTexts = {"Close", "Options", "Quit"};
  const std::vector<int> ways[] = {{8, 9}, {8, 13, 9, 9}, {8, 14}, {8, 9}, {14}, {8, 8, 7, 14}};
  for (const std::vector<int>& way : ways) {
    for (int control : way) ActOnControl(game, control);
    SCOPED_TRACE(::testing::PrintToString(way));
    EXPECT_EQ(world.OptionsPage, 0);
    EXPECT_EQ(world.MenuOpen, 1);
    EXPECT_EQ(Shown(), opened);
    EXPECT_EQ((std::vector<std::string>{TextOf(7), TextOf(8), TextOf(9)}), openedTexts);
  }
  // The difficulty is read after the ways, one of which cycled it with 7 on the options page. On
  // the menu page the same control 7 must close the menu and leave this value alone.
  const int difficulty = world.Difficulty;
  ActOnControl(game, 7);
  EXPECT_EQ(world.MenuOpen, 0);
  EXPECT_EQ(world.Difficulty, difficulty) << "Close closes; it does not cycle the difficulty";
  EXPECT_EQ(Shown(), (std::set<int>{14, 15}));
}

TEST_F(MenuFlowTest, SkilltreeOpensTheSkillTree) {
  world.GameState = kStatePlaying;
  // Control 15 during play opens the skill tree.
  ActOnControl(game, 15);
  EXPECT_EQ(world.SkillTreeOpen, 1);
}

// The in-game menu and the skill tree are never open together: opening one closes the other as
// its own close does, from whichever page of the menu.
TEST_F(MenuFlowTest, TheInGameMenuAndTheSkillTreeAreNeverOpenTogether) {
  // The player has 2 earned points, 1 unspent and skill 0 owned. ToggleSkill(game, 4) spends the
  // one point without confirming it. Opening the menu with 14 must then close the tree, give the
  // point back and reset skills to ownedSkills.
  world.GameState = kStatePlaying;
  world.MenuOpen = 0;
  ShowOnly({14, 15});
  Unit& player = world.Player;
  player.earnedSkillPoints = 2;
  player.skillPoints = 1;
  player.ownedSkills[0] = 1;

  ActOnControl(game, 15);
  ToggleSkill(game, 4);  // not confirmed
  ASSERT_EQ(player.skillPoints, 0);
  ActOnControl(game, 14);
  EXPECT_EQ(world.SkillTreeOpen, 0);
  EXPECT_EQ(world.MenuOpen, 1);
  EXPECT_EQ(Shown(), std::set<int>(kIngameMenu));
  EXPECT_EQ(player.skillPoints, 1) << "the unconfirmed choice is given back";
  EXPECT_EQ(player.skills, player.ownedSkills);

  // The three ways press 15 from page 0, from page 1 (via 8) and from page 1 again after visiting
  // the sound page (8, 13, 9). Each time 15 must close the menu, reset the page to 0 and show only
  // 14 and 15.
  for (const std::vector<int>& way : {std::vector<int>{}, {8}, {8, 13, 9}}) {
    SCOPED_TRACE(::testing::PrintToString(way));
    ActOnControl(game, 14);
    for (int control : way) ActOnControl(game, control);
    ActOnControl(game, 15);
    EXPECT_EQ(world.SkillTreeOpen, 1);
    EXPECT_EQ(world.MenuOpen, 0);
    EXPECT_EQ(world.OptionsPage, 0);
    EXPECT_EQ(Shown(), (std::set<int>{14, 15}));
    EXPECT_EQ(world.GameState, kStatePlaying);
    // Here 14 closes the tree and brings back the in-game menu, so the next way's 14 finds the
    // menu already open.
    ActOnControl(game, 14);
    EXPECT_EQ(world.SkillTreeOpen, 0);
    EXPECT_EQ(TextOf(7), "Close");
  }
}

// A control that is shown already keeps its look when a page shows it again: the in-game
// "Options" under the pointer keeps its glow when its click opens the menu.
TEST_F(MenuFlowTest, AControlShownAlreadyIsNotShownAfresh) {
  // Glow is set on 14 and 15 while they are visible. Showing an already visible control again must
  // keep its variables. 8, 9 and 7 then go to the options page, back and close, and afterwards 15
  // still has its glow.
  world.GameState = kStatePlaying;
  world.MenuOpen = 0;
  ShowOnly({14, 15});
  gui::SetControlVariable(gui, 14, "Glow", "0.75");
  gui::SetControlVariable(gui, 15, "Glow", "0.5");
  ActOnControl(game, 14);
  EXPECT_EQ(gui::GetControlVariable(gui, 14, "Glow"), "0.75");
  ActOnControl(game, 8);
  ActOnControl(game, 9);
  ActOnControl(game, 7);
  EXPECT_EQ(gui::GetControlVariable(gui, 15, "Glow"), "0.5");
  EXPECT_EQ(Shown(), (std::set<int>{14, 15}));
}

// P and Pause open the in-game menu as its "Options" button does; outside a mission they do
// nothing.
TEST_F(MenuFlowTest, PauseKeysOpenTheInGameMenu) {
  // The key acts on its release. The frame with it held changes nothing, and the frame after it is
  // let go opens the menu and closes the skill tree that was set open. On the main menu the same
  // press and release must change neither the shown set nor control 7.
  for (const platform::Key key : {platform::Key::P, platform::Key::Pause}) {
    SCOPED_TRACE(static_cast<int>(key));
    world.GameState = kStatePlaying;
    world.MenuOpen = 0;
    world.SkillTreeOpen = 1;
    ShowOnly({14, 15});
    platform.SetKeyDown(key, true);
    UpdateGame(game, 0.016f);
    EXPECT_EQ(world.MenuOpen, 0) << "on the key's release";
    platform.SetKeyDown(key, false);
    UpdateGame(game, 0.016f);
    EXPECT_EQ(world.MenuOpen, 1);
    EXPECT_EQ(world.SkillTreeOpen, 0);
    EXPECT_EQ(Shown(), std::set<int>(kIngameMenu));
    EXPECT_EQ(TextOf(7), "Close");

    world.GameState = kStateMainMenu;
    ShowOnly(kMainMenu);
    platform.SetKeyDown(key, true);
    UpdateGame(game, 0.016f);
    platform.SetKeyDown(key, false);
    UpdateGame(game, 0.016f);
    EXPECT_EQ(Shown(), std::set<int>(kMainMenu));
    // "Close" is the text the in-game half left on control 7. The main-menu press must not rewrite
    // it, so it still reads "Close" and not "Start".
    EXPECT_EQ(TextOf(7), "Close") << "untouched";
  }
}

// HandleMenuEvents takes one queued window event per call and returns its type as an int. The
// move, press and release over Start open the mission list. The fourth call returns 16 for the
// queued CloseRequest, and a fifth call on the empty queue returns 0.
TEST_F(MenuFlowTest, HandleMenuEventsReadsOneEventAndActsOnTheClickedButton) {
  world.GameState = kStateMainMenu;
  ShowOnly(kMainMenu);
  PointAt(kestrava::testing::kStartButton);
  const WindowEventType clicks[] = {WindowEventType::MouseMove, WindowEventType::LeftButtonDown,
                                    WindowEventType::LeftButtonUp};
  for (WindowEventType type : clicks) platform.PushWindowEvent(WindowEvent{type});
  platform.PushWindowEvent(WindowEvent{WindowEventType::CloseRequest});
  for (WindowEventType type : clicks) {
    EXPECT_EQ(HandleMenuEvents(game), static_cast<int>(type));
    platform.AdvanceTime(16);
  }
  EXPECT_EQ(Shown(), std::set<int>(kMissionListPage));
  EXPECT_EQ(HandleMenuEvents(game), 16);
  EXPECT_EQ(HandleMenuEvents(game), 0);
}

// A click counts where the button went down: pressing elsewhere and releasing on a button does
// nothing.
TEST_F(MenuFlowTest, AReleaseOnAButtonPressedElsewhereDoesNothing) {
  // The press lands at (100, 100), away from the buttons; the move and the release then happen
  // over Quit. Quit would set kStateQuit, so a state still at the main menu shows the release
  // alone does not count. Each event needs its own HandleMenuEvents call.
  world.GameState = kStateMainMenu;
  ShowOnly(kMainMenu);
  platform.SetMousePosition(100, 100);
  platform.PushWindowEvent(WindowEvent{WindowEventType::LeftButtonDown});
  HandleMenuEvents(game);
  PointAt(kestrava::testing::kQuitButton);
  platform.PushWindowEvent(WindowEvent{WindowEventType::MouseMove});
  platform.PushWindowEvent(WindowEvent{WindowEventType::LeftButtonUp});
  HandleMenuEvents(game);
  HandleMenuEvents(game);
  EXPECT_EQ(world.GameState, kStateMainMenu);
}

// A game context with its GUI wired, before the menu controls are created.
class MenuDesignTest : public GameFixture {
 protected:
  // The GUI is wired into game and its script functions are registered, but CreateMenuControls is
  // not called. Each test creates the controls itself, after changing the design if it needs to.
  MenuDesignTest() {
    game.gui = &gui;
    gui::RegisterGuiFunctions(gui);
  }

  // Declared before gui, so it is constructed first: gui is built from it, and members are
  // initialized in declaration order.
  script::ScriptEngine engine;
  gui::Gui gui{platform, graphics, typefaces, engine};
};

// A design without a control type the menus create ends the program naming the type, in the
// GUI's box, before any control is used.
TEST_F(MenuDesignTest, AMissingControlTypeIsFatalAndNamesIt) {
  // Reads the shipped design, cuts out the whole Slider ControlType element, closing tag included,
  // and puts the altered text back under the same path for CreateMenuControls to read.
  auto design = platform::ReadWholeFile("Gfx/Controls.xml");
  ASSERT_TRUE(design);
  std::string text(design->begin(), design->end());
  const auto start = text.find("<ControlType Name=\"Slider\"");
  const auto end = text.find("</ControlType>", start);
  ASSERT_NE(start, std::string::npos);
  text.erase(start, end + std::string("</ControlType>").size() - start);

  platform.AddFile("Gfx/Controls.xml", Bytes(text));
  ::testing::internal::CaptureStderr();
  // The fatal path throws ProcessExit instead of ending the test process. The message is printed
  // on standard error with a "Kestrava: " prefix, and shown as exactly one message box titled
  // Kestrava without the prefix.
  EXPECT_THROW(CreateMenuControls(game), platform::ProcessExit);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Kestrava: Designdatei 'Controls.xml' definiert den Steuerelementtyp 'Slider' nicht!\n")
      << "also on standard error, for a script that started the game";
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Kestrava");
  EXPECT_EQ(platform.Messages()[0].text, "Designdatei 'Controls.xml' definiert den Steuerelementtyp 'Slider' nicht!");
}

}  // namespace
}  // namespace kestrava::game::testing
