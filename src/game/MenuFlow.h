// The menus: which controls exist, and what the game does when the GUI reports one of them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/Game.h"

namespace kestrava::game {

// A menu control: its number, the control type of the design file and the argument text.
struct MenuControl {
  int number;
  std::string_view type;
  std::string_view arguments;
};

// The menu controls in creation order.
std::span<const MenuControl> MenuControls();
// "Easy", "Medium", "Hard"; empty for a value outside them.
std::string_view DifficultyName(int difficulty);
// The message that ends the program when the design file has no usable control type of a name.
std::string MissingControlTypeMessage(std::string_view type);

// The control that shows the loading screen's status text, the mission list and its GO button
// (which also starts the mission from the briefing).
inline constexpr std::string_view kDesignPath = "Gfx/Controls.xml";
inline constexpr int kLoadingTextControl = 6;
inline constexpr int kMissionListControl = 24;
inline constexpr int kGoButtonControl = 18;
// The in-game buttons that open the in-game menu and the skill tree; shown while a mission is played.
inline constexpr int kOptionsButton = 14;
inline constexpr int kSkillTreeButton = 15;
inline constexpr int kPlayButtons[] = {kOptionsButton, kSkillTreeButton};

// The controls that the first click on the title shows: the main menu's buttons and frame, in the
// order they are shown.
std::span<const int> MainMenuControls();

// Loads the design file and creates the menu controls, then hides them all. A design without one
// of the control types the menus need ends the program through the GUI's FatalError.
void CreateMenuControls(Game& game);
// Once per frame after drawing: one window event, the finished channels, the GUI's firings.
// Returns the number of the window event it read (16: the window's close request).
int HandleMenuEvents(Game& game);
// Acts on one fired control number (the menu table).
void ActOnControl(Game& game, int control);
void UnlockMissions(Game& game);
// The options page closes (the buttons read Start, Options and Quit again).
void CloseOptionsPage(Game& game);
// Everything else hidden: the mission list with its entries unlocked and the entry chosen.
void ShowMissionList(Game& game, int chosen);
// Everything else hidden: the briefing of the mission (state 8).
void ShowBriefing(Game& game, const Mission& mission);
// The in-game menu on its first page ("Options", 14, and the pause keys); an open skill tree
// closes first, as its own close does.
void OpenIngameMenu(Game& game);
// The in-game menu's Close: only the buttons that open the menu and the skill tree stay.
void CloseIngameMenu(Game& game);
// Everything else hidden: the main menu with its buttons reading Start, Options and Quit (state 7).
void OpenMainMenu(Game& game);
// From the final screen: the main menu with the title and the menu music of the program's start.
void ReturnToMainMenu(Game& game);

}  // namespace kestrava::game
