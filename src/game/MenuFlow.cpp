#include "game/MenuFlow.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "game/Campaign.h"
#include "game/GameStates.h"
#include "game/MapLoader.h"
#include "game/Missions.h"
#include "game/Progress.h"
#include "gui/Gui.h"
#include "gui/XmlTree.h"

namespace kestrava::game {

namespace {

// The menu controls by number (named after their role; the same button may play several).
enum MenuControlNumber : int {
  kSfxLabel = 0,
  kDifficultyLabel = 1,
  kGraphicsLabel = 2,
  kMusicLabel = 3,
  kListTitle = 4,
  kBriefingText = 5,
  kLoadingText = kLoadingTextControl,
  kStartButton = 7,
  kMainOptionsButton = 8,
  kQuitButton = 9,
  kSoundButton = 13,
  kLoadButton = 16,
  kSaveButton = 17,
  kGoButton = kGoButtonControl,
  kMusicSlider = 19,
  kSfxSlider = 20,
  kMainFrame = 21,
  kIngameFrame = 22,
  kSaveLoadFrame = 23,
  kMissionList = kMissionListControl,
};

// In creation order.
constexpr std::array<MenuControl, 22> kMenuControls = {{
    {kMainFrame, "Container", "340,370,200,260,1"},
    {kIngameFrame, "Container2", "320,350,500,300"},
    {kStartButton, "Button", "350,380,180,60,'Start'"},
    {kMainOptionsButton, "Button", "350,470,180,60,'Options'"},
    {kQuitButton, "Button", "350,560,180,60,'Quit'"},
    {kSoundButton, "Button", "600,380,200,60,'Sound'"},
    {kMusicLabel, "Text", "350,360,'Music'"},
    {kMusicSlider, "Slider", "350,380,200,10"},
    {kSfxLabel, "Text", "350,430,'Sfx'"},
    {kSfxSlider, "Slider", "350,450,200,10"},
    {kSaveLoadFrame, "Container", "590,480,220,150,1"},
    {kSaveButton, "Button", "600,490,200,60,'Save'"},
    {kLoadButton, "Button", "600,560,200,60,'Load'"},
    {kOptionsButton, "Button", "820,700,200,60,'Options'"},
    {kSkillTreeButton, "Button", "820,630,200,60,'Skilltree'"},
    {kDifficultyLabel, "Text", "350,350,'Difficult',1.5"},
    {kGraphicsLabel, "Text", "350,440,'Grafik',1.5"},
    {kListTitle, "Text", "350,350,'Choose Your Mission',1.5"},
    {kGoButton, "Button", "350,600,200,50,'GO'"},
    {kMissionList, "List", "350,380,180,170"},
    {kBriefingText, "Text", "330,450,'',2.0"},
    {kLoadingText, "Text", "350,560,'',2.0"},
}};

constexpr int kOptionsPageMain = 0, kOptionsPageOptions = 1, kOptionsPageSound = 2;

constexpr std::array<std::string_view, 3> kDifficultyNames = {"Easy", "Medium", "Hard"};
constexpr std::array<std::string_view, 3> kGraphicsLevelNames = {"Low", "Medium", "High"};

// Values outside the table (never set by the menus) show no name.
std::string_view NameOf(const std::array<std::string_view, 3>& names, int value) {
  return value >= 0 && value < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(value)] : "";
}

// Steps the value 0 -> 1 -> 2 -> 0.
int NextOfThree(int value) { return value >= 2 ? 0 : value + 1; }

gui::Gui& GuiOf(Game& game) { return *game.gui; }

void Show(Game& game, std::span<const int> controls) {
  for (int control : controls) gui::SetControlHidden(GuiOf(game), control, 0);
}

void Show(Game& game, std::initializer_list<int> controls) { Show(game, {controls.begin(), controls.size()}); }

void Hide(Game& game, std::initializer_list<int> controls) {
  for (int control : controls) gui::SetControlHidden(GuiOf(game), control, 1);
}

void HideAll(Game& game) { gui::SetControlHidden(GuiOf(game), -1, 1); }

void SetText(Game& game, int control, std::string_view text) {
  gui::SetControlVariable(GuiOf(game), control, "Text", text);
}

void ShowOptionValues(Game& game) {
  SetText(game, kStartButton, NameOf(kDifficultyNames, game.world.Difficulty));
  SetText(game, kMainOptionsButton, NameOf(kGraphicsLevelNames, game.world.GraphicsLevel));
}

// Control 7: Start on the main menu, the difficulty on the options page, Close in the in-game menu.
// The options page is asked first: the main menu and the in-game menu both stay in their game
// state while it is open, and their own meanings of the button would make the difficulty
// impossible to change.
void ActOnStartButton(Game& game) {
  World& world = game.world;
  if (world.OptionsPage == kOptionsPageOptions) {
    world.Difficulty = NextOfThree(world.Difficulty);
    SetText(game, kStartButton, NameOf(kDifficultyNames, world.Difficulty));
  } else if (world.GameState == kStatePlaying && world.MenuOpen == 1) {
    HideAll(game);
    world.MenuOpen = 0;
    // The buttons that open the in-game menu and the skill tree stay for the rest of the mission.
    Show(game, kPlayButtons);
  } else if (world.GameState == kStateMainMenu) {
    HideAll(game);
    Show(game, {kMissionList, kListTitle, kGoButton});
    UnlockMissions(game);
  }
}

// Control 8: Options on the main and in-game menus, the graphics level on the options page.
void ActOnOptionsButton(Game& game) {
  World& world = game.world;
  if (world.OptionsPage == kOptionsPageMain) {
    ShowOptionValues(game);
    Show(game, {kSoundButton, kLoadButton, kSaveButton, kSaveLoadFrame, kDifficultyLabel, kGraphicsLabel});
    SetText(game, kQuitButton, "Back");
    world.OptionsPage += 1;
  } else if (world.OptionsPage == kOptionsPageOptions) {
    world.GraphicsLevel = NextOfThree(world.GraphicsLevel);
    SetText(game, kMainOptionsButton, NameOf(kGraphicsLevelNames, world.GraphicsLevel));
  }
}

// The in-game menu as "Options" (14) opens it, on its first page over the two play buttons. Back
// from its options page and another click on 14 come back to exactly this, so that the buttons'
// texts and meanings never fall out of step with OptionsPage.
void OpenIngameMenu(Game& game) {
  World& world = game.world;
  world.MenuOpen = 1;
  world.OptionsPage = kOptionsPageMain;
  HideAll(game);
  Show(game, kPlayButtons);
  Show(game, {kSoundButton, kLoadButton, kSaveButton, kMainOptionsButton, kQuitButton, kStartButton, kIngameFrame,
              kSaveLoadFrame});
  SetText(game, kStartButton, "Close");
  SetText(game, kMainOptionsButton, "Options");
  SetText(game, kQuitButton, "Quit");
}

// Control 9: Quit on a menu, Back on the options and sound pages.
void ActOnQuitButton(Game& game) {
  World& world = game.world;
  if (world.OptionsPage == kOptionsPageOptions && world.GameState == kStatePlaying) {
    OpenIngameMenu(game);
  } else if (world.OptionsPage == kOptionsPageOptions) {
    CloseOptionsPage(game);
  } else if (world.OptionsPage == kOptionsPageSound) {
    world.OptionsPage -= 1;
    HideAll(game);
    Show(game, {kSoundButton, kSaveLoadFrame, kLoadButton, kSaveButton, kDifficultyLabel, kGraphicsLabel});
    SetText(game, kQuitButton, "Back");
    // The sound page may have been opened from the in-game menu, whose buttons read Close and
    // Options: back on the options page they show the values they cycle.
    ShowOptionValues(game);
    Show(game, {kMainFrame, kMainOptionsButton, kQuitButton, kStartButton});
  } else if (world.OptionsPage == kOptionsPageMain) {
    world.GameState = kStateQuit;
  }
}

// The sound page is page 2 wherever it is opened from; counting up from the in-game menu's page 0
// would leave it on page 1, where Back acts as the options page's Back and the next click quits.
void ActOnSoundButton(Game& game) {
  game.world.OptionsPage = kOptionsPageSound;
  HideAll(game);
  Show(game, {kMusicLabel, kMusicSlider, kSfxLabel, kSfxSlider, kQuitButton});
}

// The mission chosen in the list, or nullptr when the list's State names no mission.
Mission* ChosenMission(Game& game) {
  const int chosen = gui::ReadIntValue(gui::GetControlVariable(GuiOf(game), kMissionList, "State"));
  if (chosen < 0 || chosen >= static_cast<int>(game.world.Missions.size())) return nullptr;
  return game.world.Missions.Select(static_cast<std::size_t>(chosen));
}

// Control 18: GO on the mission list opens the briefing, GO on the briefing starts the mission.
void ActOnGoButton(Game& game) {
  World& world = game.world;
  if (world.GameState == kStateBriefing) {
    world.TitleYShift = 0.3f;
    world.TitleSize = 1.0f;
    world.TitleXShift = 150;
    ResetWorld(game);
    HideAll(game);
    world.MenuOpen = 0;
    if (!world.ScreenTexts.empty()) world.ScreenTexts.DeleteCurrent();
    StartMission(game);
    return;
  }
  // A State outside the missions keeps the list on screen rather than brief no mission.
  const Mission* mission = ChosenMission(game);
  if (mission != nullptr) ShowBriefing(game, *mission);
}

}  // namespace

std::span<const MenuControl> MenuControls() { return kMenuControls; }

std::span<const int> MainMenuControls() {
  static constexpr int kControls[] = {kStartButton, kMainOptionsButton, kQuitButton, kMainFrame};
  return kControls;
}

std::string MissingControlTypeMessage(std::string_view type) {
  return "Designdatei 'Controls.xml' definiert den Steuerelementtyp '" + std::string(type) + "' nicht!";
}

// A control the menus cannot make would leave a hole that a later action runs into: a missing
// or unusable type ends the program at once, naming the type.
void CreateMenuControls(Game& game) {
  gui::Gui& gui = GuiOf(game);
  gui::LoadDesign(gui, kDesignPath);
  for (const MenuControl& control : kMenuControls) {
    if (gui::CreateControl(gui, control.number, control.type, control.arguments) == nullptr) {
      gui::FatalError(gui, MissingControlTypeMessage(control.type));
    }
  }
  HideAll(game);
}

int HandleMenuEvents(Game& game) {
  const platform::WindowEvent event = game.platform.NextWindowEvent();
  game.sounds.CleanupChannels();
  gui::Gui& gui = GuiOf(game);
  const int fired = gui::ProcessGuiEvent(gui, event);
  for (int i = 0; i < fired && gui::NextFiredEvent(gui); ++i) ActOnControl(game, gui::FiredControlId(gui));
  return static_cast<int>(event.type);
}

void ActOnControl(Game& game, int control) {
  switch (control) {
    case kStartButton:
      ActOnStartButton(game);
      break;
    case kMainOptionsButton:
      ActOnOptionsButton(game);
      break;
    case kQuitButton:
      ActOnQuitButton(game);
      break;
    case kOptionsButton:
      OpenIngameMenu(game);
      break;
    case kSkillTreeButton:
      OpenSkillTree(game);
      break;
    case kSoundButton:
      ActOnSoundButton(game);
      break;
    case kGoButton:
      ActOnGoButton(game);
      break;
    case kSaveButton:
      SaveCampaign(game);
      break;
    case kLoadButton:
      LoadCampaign(game);
      break;
    default:
      break;  // labels, frames, the list itself and the sliders (read every frame by the settings)
  }
}

void CloseOptionsPage(Game& game) {
  World& world = game.world;
  SetText(game, kStartButton, "Start");
  SetText(game, kMainOptionsButton, "Options");
  world.OptionsPage = kOptionsPageMain;
  SetText(game, kQuitButton, "Quit");
  Hide(game, {kSoundButton, kLoadButton, kSaveButton, kSaveLoadFrame, kDifficultyLabel, kGraphicsLabel});
}

void ShowMissionList(Game& game, int chosen) {
  HideAll(game);
  gui::SetControlVariable(GuiOf(game), kMissionList, "State", std::to_string(chosen));
  Show(game, {kMissionList, kListTitle, kGoButton});
  UnlockMissions(game);
}

void ShowBriefing(Game& game, const Mission& mission) {
  HideAll(game);
  game.world.GameState = kStateBriefing;
  SetText(game, kBriefingText, mission.briefing);
  Show(game, {kBriefingText});
  SetText(game, kListTitle, "Briefing -" + mission.name);
  Show(game, {kListTitle, kGoButton});
}

void UnlockMissions(Game& game) {
  gui::Gui& gui = GuiOf(game);
  const int count = static_cast<int>(game.world.Missions.size());
  for (int index = 0; index < count; ++index) gui::SetItemDisabled(gui, kMissionList, index, 1);
  gui::SetItemDisabled(gui, kMissionList, 0, 0);
  int index = 0;
  for (const Mission& mission : game.world.Missions) {
    if (mission.completed == 1) gui::SetItemDisabled(gui, kMissionList, index + 1, 0);
    ++index;
  }
}

}  // namespace kestrava::game
