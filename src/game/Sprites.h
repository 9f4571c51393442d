// The numbered graphics of the game, created at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"
#include "platform/EmbeddedFiles.h"

namespace kestrava::game {

// Finds a picture stored in the program by name ("graphic-37.png"); nullptr when absent.
using EmbeddedLookup = std::function<const platform::EmbeddedFile*(std::string_view)>;

struct SpriteSource {
  int number;
  std::string_view message;  // shown when the graphic can't be created
};

// The creation order; all but number 33 are stored in the program.
std::span<const SpriteSource> SpriteTable();

inline constexpr int kPlainWhiteGraphic = 33;
inline constexpr std::string_view kPlainWhiteFile = "gfx/button_white.png";

// The embedded file name of a graphic: "graphic-" and two digits, ".png".
std::string EmbeddedGraphicName(int number);

// The bytes of the table's stored pictures, in creation order, for decoding them ahead.
std::vector<std::span<const std::uint8_t>> StoredSpritePictures(const EmbeddedLookup& lookup);

// Creates every graphic of the table in order; the first one that can't be created ends the
// program with its message (title "Fehler"). Pass a lookup to read pictures from elsewhere than
// the program's own table (the default needs `kestrava_embedded` linked).
void LoadSprites(Game& game, const EmbeddedLookup& lookup = platform::FindEmbeddedFile);

}  // namespace kestrava::game
