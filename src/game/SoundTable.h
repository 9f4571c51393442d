// The numbered sounds of the game, loaded at start-up.
#pragma once

#include <span>
#include <string_view>

#include "game/Game.h"

namespace kestrava::game {

struct SoundSource {
  int number;
  std::string_view file;
  int pan;
  int volume;
};

// The load order; 32 and 33 appear twice.
std::span<const SoundSource> SoundTable();

// Loads every sound of the table (play flag 2) and shows a loading frame after each with
// "Load Music & Effects\r\n" and its file name. A sound that can't be loaded is skipped.
void LoadSounds(Game& game);

}  // namespace kestrava::game
