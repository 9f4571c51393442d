/*
 * Builds the mission list from a fixed table of three rows and, at start-up, loads each mission's
 * map from a "map/" folder under the platform's current directory. ListMissions fills
 * World::Missions and the GUI's mission list; PrepareMissions calls it and then loads the maps,
 * ending the program on the first map that fails. Both walk the list with First/Next and call
 * First again at the end, so the first mission is current afterwards.
 */
#include "game/MissionTable.h"

#include <array>
#include <string_view>

#include "game/Fatal.h"
#include "game/MapLoader.h"

namespace kestrava::game {

namespace {

struct MissionRow {
  std::string_view name, objective, briefing;
  int kind, killTarget;
  std::string_view mapFile;
  int tileset, music;
};

constexpr std::array<MissionRow, 3> kMissions = {{
    {"Mission 1", "Kill all Enemies", "Kill all Enemies", 1, 10, "map1.tmx", 37, 3},
    {"Mission 2", "Go to the Hangar", "Kill all Enemies", 2, 0, "map1.tmx", 37, 3},
    {"Mission 3", "Go Defend the NPC", "Kill all Enemies", 3, 0, "map1.tmx", 37, 3},
}};

// Only the first mission's map gets this cell, so PlaceAlerts finds an "ALERT" cell in no other
// mission.
constexpr int kAlertCellColumn = 40, kAlertCellRow = 40;

// For example, "/games/k" gives "/games/k/map/", and an empty directory gives just "map/".
std::string MapDirectory(platform::Platform& platform) {
  std::string directory = platform.CurrentDirectory();
  // An unknown directory leaves the path relative to the working directory.
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory + "map/";
}

}  // namespace

void ListMissions(Game& game) {
  CurrentList<Mission>& missions = game.world.Missions;
  for (const MissionRow& row : kMissions) {
    Mission& mission = missions.Add();
    mission.name = row.name;
    mission.objective = row.objective;
    mission.briefing = row.briefing;
    mission.kind = row.kind;
    mission.killTarget = row.killTarget;
    mission.map.file = row.mapFile;
    mission.map.tileset = row.tileset;
    mission.map.music = row.music;
  }
  missions.First()->map.cells[kAlertCellColumn][kAlertCellRow].name = "ALERT";
  // Entries are numbered from 0 in list order. That index is what ChosenMission reads back from
  // the list's State to pick the mission.
  int index = 0;
  for (Mission* mission = missions.First(); mission != nullptr; mission = missions.Next(), ++index) {
    game.addMissionListEntry(index, "'" + mission->name + "'");
  }
  missions.First();
}

void PrepareMissions(Game& game) {
  // ListMissions appends, so calling it before PrepareMissions would list every mission twice.
  ListMissions(game);
  CurrentList<Mission>& missions = game.world.Missions;
  const std::string directory = MapDirectory(game.platform);
  for (Mission* mission = missions.First(); mission != nullptr; mission = missions.Next()) {
    if (LoadMapFile(game, directory, mission->map.file) == 0) {
      FatalError(game.platform, kWindowTitle, "Can't open MAP: map/" + mission->map.file);
    }
  }
  missions.First();
}

}  // namespace kestrava::game
