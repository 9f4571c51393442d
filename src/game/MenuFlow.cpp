#include "game/MenuFlow.h"

#include <algorithm>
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
  kListBackButton = 25,
};

// In creation order.
constexpr std::array<MenuControl, 23> kMenuControls = {{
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
    {kListBackButton, "Button", "570,600,180,50,'Back'"},
}};

constexpr int kOptionsPageMain = 0, kOptionsPageOptions = 1, kOptionsPageSound = 2;

// The controls of each page, as a set shown alone.
constexpr int kMainMenuPage[] = {kStartButton, kMainOptionsButton, kQuitButton, kMainFrame};
constexpr int kMainOptionsPage[] = {kMainFrame,  kStartButton, kMainOptionsButton, kQuitButton,      kSoundButton,
                                    kLoadButton, kSaveButton,  kSaveLoadFrame,     kDifficultyLabel, kGraphicsLabel};
constexpr int kIngameMenuPage[] = {kOptionsButton,     kSkillTreeButton, kIngameFrame, kSaveLoadFrame, kStartButton,
                                   kMainOptionsButton, kQuitButton,      kSoundButton, kLoadButton,    kSaveButton};
constexpr int kIngameOptionsPage[] = {kOptionsButton, kSkillTreeButton,   kIngameFrame,     kSaveLoadFrame,
                                      kStartButton,   kMainOptionsButton, kQuitButton,      kSoundButton,
                                      kLoadButton,    kSaveButton,        kDifficultyLabel, kGraphicsLabel};
constexpr int kSoundPage[] = {kMusicLabel, kMusicSlider, kSfxLabel, kSfxSlider, kQuitButton};
constexpr int kMissionListPage[] = {kMissionList, kListTitle, kGoButton, kListBackButton};
constexpr int kBriefingPage[] = {kBriefingText, kListTitle, kGoButton};

// The title caption over the main menu, and once a mission has been started.
struct TitlePlacement {
  float yShift, size;
  int xShift;
};
constexpr TitlePlacement kMenuTitle = {0, 2.0f, 0};
constexpr TitlePlacement kPlayTitle = {0.3f, 1.0f, 150};

constexpr std::array<std::string_view, 3> kDifficultyNames = {"Easy", "Medium", "Hard"};
constexpr std::array<std::string_view, 3> kGraphicsLevelNames = {"Low", "Medium", "High"};

// Values outside the table (never set by the menus) show no name.
std::string_view NameOf(const std::array<std::string_view, 3>& names, int value) {
  return value >= 0 && value < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(value)] : "";
}

// Steps the value 0 -> 1 -> 2 -> 0.
int NextOfThree(int value) { return value >= 2 ? 0 : value + 1; }

gui::Gui& GuiOf(Game& game) { return *game.gui; }

// A control already shown is left as it is: showing it afresh would put it back into its first
// look, dropping the glow of the button under the pointer and playing its hover sound again.
void Show(Game& game, std::span<const int> controls) {
  for (int control : controls) {
    const gui::Control* shown = gui::FindControl(GuiOf(game), control);
    if (shown != nullptr && shown->hidden != 0) gui::SetControlHidden(GuiOf(game), control, 0);
  }
}

void Hide(Game& game, std::initializer_list<int> controls) {
  for (int control : controls) gui::SetControlHidden(GuiOf(game), control, 1);
}

void HideAll(Game& game) { gui::SetControlHidden(GuiOf(game), -1, 1); }

// Shows the page's controls and hides every other one.
void ShowOnly(Game& game, std::span<const int> page) {
  for (const MenuControl& control : kMenuControls) {
    if (std::find(page.begin(), page.end(), control.number) == page.end()) {
      gui::SetControlHidden(GuiOf(game), control.number, 1);
    }
  }
  Show(game, page);
}

void PlaceTitle(World& world, const TitlePlacement& title) {
  world.TitleYShift = title.yShift;
  world.TitleSize = title.size;
  world.TitleXShift = title.xShift;
}

void SetText(Game& game, int control, std::string_view text) {
  gui::SetControlVariable(GuiOf(game), control, "Text", text);
}

void ShowOptionValues(Game& game) {
  SetText(game, kStartButton, NameOf(kDifficultyNames, game.world.Difficulty));
  SetText(game, kMainOptionsButton, NameOf(kGraphicsLevelNames, game.world.GraphicsLevel));
}

// The options page of the menu it belongs to: the main menu's, or the in-game menu's while a
// mission is played. The buttons show the values they cycle.
void ShowOptionsPage(Game& game) {
  World& world = game.world;
  world.OptionsPage = kOptionsPageOptions;
  ShowOnly(game, world.GameState == kStatePlaying ? std::span<const int>(kIngameOptionsPage)
                                                  : std::span<const int>(kMainOptionsPage));
  ShowOptionValues(game);
  SetText(game, kQuitButton, "Back");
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
    CloseIngameMenu(game);
  } else if (world.GameState == kStateMainMenu) {
    ShowOnly(game, kMissionListPage);
    UnlockMissions(game);
  }
}

// Control 8: Options on the main and in-game menus, the graphics level on the options page.
void ActOnOptionsButton(Game& game) {
  World& world = game.world;
  if (world.OptionsPage == kOptionsPageMain) {
    ShowOptionsPage(game);
  } else if (world.OptionsPage == kOptionsPageOptions) {
    world.GraphicsLevel = NextOfThree(world.GraphicsLevel);
    SetText(game, kMainOptionsButton, NameOf(kGraphicsLevelNames, world.GraphicsLevel));
  }
}

// Control 9: Quit on a menu, Back on the options and sound pages.
void ActOnQuitButton(Game& game) {
  World& world = game.world;
  if (world.OptionsPage == kOptionsPageOptions && world.GameState == kStatePlaying) {
    OpenIngameMenu(game);
  } else if (world.OptionsPage == kOptionsPageOptions) {
    CloseOptionsPage(game);
  } else if (world.OptionsPage == kOptionsPageSound) {
    ShowOptionsPage(game);
  } else if (world.OptionsPage == kOptionsPageMain) {
    world.GameState = kStateQuit;
  }
}

// The sound page is page 2 wherever it is opened from; counting up from the in-game menu's page 0
// would leave it on page 1, where Back acts as the options page's Back and the next click quits.
void ActOnSoundButton(Game& game) {
  game.world.OptionsPage = kOptionsPageSound;
  ShowOnly(game, kSoundPage);
}

// Only one of the in-game menu and the skill tree is open at a time, so that a click meets one
// panel: opening the skill tree closes the menu as its Close does.
void ActOnSkillTreeButton(Game& game) {
  if (game.world.GameState == kStatePlaying && game.world.MenuOpen == 1) CloseIngameMenu(game);
  OpenSkillTree(game);
}

// The mission list's Back: the main menu as the title's click showed it.
void ActOnListBackButton(Game& game) {
  if (game.world.GameState == kStateMainMenu) OpenMainMenu(game);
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
    PlaceTitle(world, kPlayTitle);
    ResetWorld(game);
    HideAll(game);
    world.MenuOpen = 0;
    if (!world.ScreenTexts.empty()) world.ScreenTexts.DeleteCurrent();
    // The mission briefed is the one played: the next mission and the end screens count from it.
    world.Player.missionIndex = std::max(0, world.Missions.CurrentIndex());
    StartMission(game);
    return;
  }
  // A State outside the missions keeps the list on screen rather than brief no mission.
  const Mission* mission = ChosenMission(game);
  if (mission != nullptr) ShowBriefing(game, *mission);
}

}  // namespace

std::span<const MenuControl> MenuControls() { return kMenuControls; }

std::string_view DifficultyName(int difficulty) { return NameOf(kDifficultyNames, difficulty); }

std::span<const int> MainMenuControls() { return kMainMenuPage; }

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
      ActOnSkillTreeButton(game);
      break;
    case kListBackButton:
      ActOnListBackButton(game);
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
  gui::SetControlVariable(GuiOf(game), kMissionList, "State", std::to_string(chosen));
  ShowOnly(game, kMissionListPage);
  UnlockMissions(game);
}

void ShowBriefing(Game& game, const Mission& mission) {
  game.world.GameState = kStateBriefing;
  SetText(game, kBriefingText, mission.briefing);
  SetText(game, kListTitle, "Briefing -" + mission.name);
  ShowOnly(game, kBriefingPage);
}

// The in-game menu as "Options" (14) opens it, on its first page over the two play buttons. Back
// from its options page and another click on 14 come back to exactly this, so that the buttons'
// texts and meanings never fall out of step with OptionsPage. An open skill tree closes first, as
// its own close does.
void OpenIngameMenu(Game& game) {
  World& world = game.world;
  if (world.SkillTreeOpen == 1) CloseSkillTree(world);
  world.MenuOpen = 1;
  world.OptionsPage = kOptionsPageMain;
  ShowOnly(game, kIngameMenuPage);
  SetText(game, kStartButton, "Close");
  SetText(game, kMainOptionsButton, "Options");
  SetText(game, kQuitButton, "Quit");
}

// The buttons that open the in-game menu and the skill tree stay for the rest of the mission.
void CloseIngameMenu(Game& game) {
  game.world.MenuOpen = 0;
  game.world.OptionsPage = kOptionsPageMain;
  ShowOnly(game, kPlayButtons);
}

void OpenMainMenu(Game& game) {
  World& world = game.world;
  world.GameState = kStateMainMenu;
  world.MenuOpen = 1;
  world.SkillTreeOpen = 0;
  CloseOptionsPage(game);
  ShowOnly(game, kMainMenuPage);
}

// The campaign is kept when the last mission is won; the title and the menu music come back as
// the program started them.
void ReturnToMainMenu(Game& game) {
  if (const Mission* mission = game.world.CurrentMission()) game.sounds.StopSound(mission->map.music);
  if (!game.sounds.SoundPlaying(kMenuMusic)) game.sounds.PlaySound(kMenuMusic);
  PlaceTitle(game.world, kMenuTitle);
  OpenMainMenu(game);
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
