// Placeholders for the rules' missions and progress that the menus call, until the branch that
// implements them arrives (this file is deleted then). They do only what the menus rely on.
#include "game/GameStates.h"
#include "game/Missions.h"
#include "game/Progress.h"

namespace kestrava::game {

void StartMission(Game& game) {
  game.world.GameState = kStatePlaying;
  game.setControlHidden(14, 0);
  game.setControlHidden(15, 0);
}

void OpenSkillTree(Game& game) { game.world.SkillTreeOpen = 1; }

}  // namespace kestrava::game
