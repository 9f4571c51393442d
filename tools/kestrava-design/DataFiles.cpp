/*
 * Finds the data folder through the platform's search, with a given folder put in the override
 * place, and points the GUI's resource fallback at its design directory unless a fallback was set
 * already.
 */
#include "DataFiles.h"

#include "game/MenuFlow.h"
#include "gui/Design.h"
#include "platform/DataFolder.h"

namespace kestrava::design_tool {

std::optional<std::string> DesignDataFolder(const std::string& given) {
  platform::DataPlaces places = platform::DataPlacesOfThisProcess();
  if (!given.empty()) places.overrideFolder = given;
  return platform::FindDataFolder(places).folder;
}

void FindResourcesInDataFolder(gui::Gui& gui, const std::string& given) {
  if (!gui.resourceFallback.empty()) return;
  const std::optional<std::string> folder = DesignDataFolder(given);
  if (!folder) return;
  gui.resourceFallback = *folder + "/" + gui::DirectoryPart(game::kDesignPath);
}

}  // namespace kestrava::design_tool
