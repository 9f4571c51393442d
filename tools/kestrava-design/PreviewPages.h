// The menu pages the preview shows, each reached as a player reaches it: the menu flow of the
// game acts on the same control numbers a player's clicks report.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/Game.h"

namespace kestrava::design_tool {

enum class PreviewPage { Loading, MainMenu, Options, Sound, MissionList, Briefing, IngameMenu };

struct PageInfo {
  PreviewPage page;
  std::string_view name;   // on the command line
  std::string_view title;  // in the window title
};

// In the order the player meets them.
std::span<const PageInfo> PreviewPages();
const PageInfo& InfoOf(PreviewPage page);
std::optional<PreviewPage> PageNamed(std::string_view name);
// The page that many steps on (negative: back), going round.
PreviewPage NextPage(PreviewPage page, int steps);

// Creates the menu controls afresh (in the table's order, replacing any of the same number),
// lists the missions and shows the page. The game's gui must hold a loaded design.
void BuildPage(game::Game& game, PreviewPage page);

// Whether the loading picture lies behind the page; its controls are then drawn without
// additive blending, as at start-up.
inline bool OverLoadingPicture(PreviewPage page) { return page == PreviewPage::Loading; }

}  // namespace kestrava::design_tool
