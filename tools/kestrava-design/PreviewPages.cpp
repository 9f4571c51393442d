#include "PreviewPages.h"

#include <array>

#include "game/GameStates.h"
#include "game/MenuFlow.h"
#include "game/MissionTable.h"
#include "gui/Gui.h"

namespace kestrava::design_tool {

namespace {

constexpr std::array<PageInfo, 7> kPages = {{
    {PreviewPage::Loading, "loading", "Loading screen"},
    {PreviewPage::MainMenu, "main", "Main menu"},
    {PreviewPage::Options, "options", "Options"},
    {PreviewPage::Sound, "sound", "Sound"},
    {PreviewPage::MissionList, "missions", "Mission list"},
    {PreviewPage::Briefing, "briefing", "Briefing"},
    {PreviewPage::IngameMenu, "ingame", "In-game menu"},
}};

// The first status text of the loading screen.
constexpr std::string_view kLoadingText = "Load Sprites";

// The title caption's opacity once it has faded in.
constexpr float kTitleShown = 255;

// Menu control numbers the player clicks on the way to a page.
constexpr int kStartButton = 7, kMainOptionsButton = 8, kSoundButton = 13;

// The first click shows the main menu once the title has faded in.
void ShowMainMenu(game::Game& game) {
  game.world.GameState = game::kStateMainMenu;
  game.world.TitleFade = kTitleShown;
  for (int control : game::MainMenuControls()) gui::SetControlHidden(*game.gui, control, 0);
}

// The briefing opens for the entry the list has chosen; the preview chooses the first.
void ChooseFirstMission(game::Game& game) {
  gui::SetControlVariable(*game.gui, game::kMissionListControl, "State", "0");
}

// In play the title stands small to the side, where the GO button of the briefing puts it.
void ShowIngameMenu(game::Game& game) {
  game.world.GameState = game::kStatePlaying;
  game.world.TitleFade = kTitleShown;
  game.world.TitleYShift = 0.3f;
  game.world.TitleSize = 1.0f;
  game.world.TitleXShift = 150;
  game.world.MenuOpen = 0;
  for (int control : game::kPlayButtons) gui::SetControlHidden(*game.gui, control, 0);
  game::ActOnControl(game, game::kOptionsButton);
}

}  // namespace

std::span<const PageInfo> PreviewPages() { return kPages; }

const PageInfo& InfoOf(PreviewPage page) { return kPages[static_cast<std::size_t>(page)]; }

std::optional<PreviewPage> PageNamed(std::string_view name) {
  for (const PageInfo& info : kPages) {
    if (info.name == name) return info.page;
  }
  return std::nullopt;
}

PreviewPage NextPage(PreviewPage page, int steps) {
  const int count = static_cast<int>(kPages.size());
  const int next = ((static_cast<int>(page) + steps) % count + count) % count;
  return kPages[static_cast<std::size_t>(next)].page;
}

void BuildPage(game::Game& game, PreviewPage page) {
  gui::Gui& gui = *game.gui;
  game.world = game::World{};
  for (const game::MenuControl& row : game::MenuControls()) {
    gui::CreateControl(gui, row.number, row.type, row.arguments);
  }
  gui::SetControlHidden(gui, -1, 1);
  game::ListMissions(game);
  switch (page) {
    case PreviewPage::Loading:
      gui::SetControlVariable(gui, game::kLoadingTextControl, "Text", kLoadingText);
      gui::SetControlHidden(gui, game::kLoadingTextControl, 0);
      break;
    case PreviewPage::MainMenu:
      ShowMainMenu(game);
      break;
    case PreviewPage::Options:
      ShowMainMenu(game);
      game::ActOnControl(game, kMainOptionsButton);
      break;
    case PreviewPage::Sound:
      ShowMainMenu(game);
      game::ActOnControl(game, kMainOptionsButton);
      game::ActOnControl(game, kSoundButton);
      break;
    case PreviewPage::MissionList:
      ShowMainMenu(game);
      game::ActOnControl(game, kStartButton);
      break;
    case PreviewPage::Briefing:
      ShowMainMenu(game);
      game::ActOnControl(game, kStartButton);
      ChooseFirstMission(game);
      game::ActOnControl(game, game::kGoButtonControl);
      break;
    case PreviewPage::IngameMenu:
      ShowIngameMenu(game);
      break;
  }
}

}  // namespace kestrava::design_tool
