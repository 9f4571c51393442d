// The menus over the game's own design file (the tests run in the game folder): a game context
// with a GUI wired as the program wires it, the menu controls created, the three missions in the
// mission list, and what a started mission needs.
#pragma once

#include <algorithm>
#include <set>
#include <string>

#include "game/Definitions.h"
#include "game/GameFixture.h"
#include "game/MenuFlow.h"
#include "game/MissionTable.h"
#include "gui/Gui.h"
#include "script/ScriptEngine.h"
#include "support/MenuControls.h"

namespace kestrava::game::testing {

class MenuFixture : public GameFixture {
 protected:
  MenuFixture() {
    game.gui = &gui;
    game.setControlHidden = [this](int id, int hidden) { gui::SetControlHidden(gui, id, hidden); };
    game.drawControls = [this] { gui::DrawControls(gui, -1, 0, 0); };
    game.addMissionListEntry = [this](int index, const std::string& text) {
      gui::AddItem(gui, kMissionListControl, index, text);
    };
    gui::RegisterGuiFunctions(gui);
    CreateMenuControls(game);
    PrepareMissions(game);
    DefineWeaponTypes(game);
    DefineAlertTypes(game);
    GiveWeapons(game);
    world.Difficulty = kMedium;
    world.GraphicsLevel = 2;
  }

  // The menu controls that are shown, by number.
  std::set<int> Shown() { return kestrava::testing::ShownMenuControls(gui); }

  void ShowOnly(std::initializer_list<int> controls) {
    gui::SetControlHidden(gui, -1, 1);
    for (int control : controls) gui::SetControlHidden(gui, control, 0);
  }

  std::string TextOf(int control) { return kestrava::testing::TextOf(gui, control); }

  // The pointer on the centre of a menu control.
  void PointAt(int control) {
    const kestrava::testing::ScreenPoint at = kestrava::testing::MenuControlCentre(control);
    platform.SetMousePosition(at.x, at.y);
  }

  // Whether entry `position` of the mission list is locked.
  bool EntryLocked(int position) {
    const gui::Control* list = gui::FindControl(gui, kMissionListControl);
    return list->items->controls.at(static_cast<std::size_t>(position))->disabled == 1;
  }

  script::ScriptEngine engine;
  gui::Gui gui{platform, graphics, typefaces, engine};
};

}  // namespace kestrava::game::testing
