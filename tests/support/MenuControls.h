// The menu controls as a person meets them on the screen: where each one sits (the first four
// numbers of its argument text in the menu table) and which are shown.
#pragma once

#include <array>
#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "game/MenuFlow.h"
#include "gui/Gui.h"

namespace kestrava::testing {

// Menu buttons by number, each with the jobs it has on the different pages.
inline constexpr int kStartButton = 7;        // "Start"; the in-game "Close"; the options' difficulty
inline constexpr int kMenuOptionsButton = 8;  // "Options" in the main and in-game menus; the graphics level
inline constexpr int kQuitButton = 9;         // "Quit"; "Back" on the options and sound pages
inline constexpr int kSoundButton = 13;
inline constexpr int kMusicSlider = 19;
inline constexpr int kEffectsSlider = 20;

// Window pixels.
struct ScreenPoint {
  int x = 0, y = 0;
};
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// "x,y,width,height,..." of a menu control's argument text.
inline std::array<int, 4> LeadingNumbers(std::string_view text) {
  std::array<int, 4> numbers{};
  for (int& number : numbers) {
    const std::size_t comma = text.find(',');
    const std::string_view field = text.substr(0, comma);
    std::from_chars(field.data(), field.data() + field.size(), number);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return numbers;
}

// The place of a menu control; empty for a number the menu table does not hold.
inline ScreenRect MenuControlRect(int number) {
  for (const game::MenuControl& row : game::MenuControls()) {
    if (row.number != number) continue;
    const auto numbers = LeadingNumbers(row.arguments);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
  }
  return {};
}

inline ScreenPoint MenuControlCentre(int number) {
  const ScreenRect rect = MenuControlRect(number);
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// Whether the control exists and is not hidden.
inline bool ControlShown(gui::Gui& gui, int id) {
  const gui::Control* control = gui::FindControl(gui, id);
  return control != nullptr && control->hidden == 0;
}

// The menu controls that are shown, by number.
inline std::set<int> ShownMenuControls(gui::Gui& gui) {
  std::set<int> shown;
  for (const game::MenuControl& row : game::MenuControls()) {
    if (ControlShown(gui, row.number)) shown.insert(row.number);
  }
  return shown;
}

inline std::string TextOf(gui::Gui& gui, int control) { return gui::GetControlVariable(gui, control, "Text"); }

}  // namespace kestrava::testing
