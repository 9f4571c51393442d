/*
 * Lists the numbered graphics the game needs with the message to report when one fails, and
 * creates each from an embedded PNG found by name through the caller's lookup. The plain white
 * graphic is the one exception: it is loaded from its own file rather than looked up. SpriteTable
 * exposes the list, and StoredSpritePictures gathers the bytes of every embedded picture that the
 * lookup finds. LoadSprites creates the graphics in table order and hands each result to
 * RequireLoaded.
 */
#include "game/Sprites.h"

#include <array>
#include <cstdio>

#include "game/Fatal.h"

namespace kestrava::game {

namespace {

// Messages shared by several entries: the six entries that use kObj13 report the same text, and so
// do the eleven that use kSkill.
constexpr std::string_view kObj13 = "Fehler beim laden von Grafiken obj 13!";
constexpr std::string_view kSkill = "Fehler beim laden von Grafiken skill 1!";

// The order here is the load order. Numbers are not sorted, and several entries share one message
// (30 and 31, 34 to 36), so a message alone does not tell which graphic failed.
constexpr SpriteSource kSprites[] = {
    {37, "Cant load image tiles"},
    {33, "Cant load image Button_white"},
    {45, "Cant load image light"},
    {47, "Cant load image lightbig"},
    {46, "Cant load image lightcorner"},
    {2, "Cant load image player"},
    {3, "Cant load image ammo0"},
    {4, "Cant load image ammo1"},
    {5, "Cant load image ammo2"},
    {6, "Cant load image ammo3"},
    {7, "Cant load image ammo4"},
    {8, "Cant load image Enemy1"},
    {18, "Cant load image blood"},
    {19, "Cant load image blood1"},
    {20, "Cant load image blood2"},
    {21, "Cant load image blood3"},
    {22, "Cant load image blood4"},
    {23, "Cant load image blood5"},
    {24, "Cant load image blood6"},
    {25, "Cant load image blood7 "},
    {26, "Cant load image blood8"},
    {27, "Cant load image blood9"},
    {28, "Cant load image blood10"},
    {29, "Cant load image blood11"},
    {30, "Cant load image greenblood"},
    {31, "Cant load image greenblood"},
    {34, "Cant load image crosshair"},
    {35, "Cant load image crosshair"},
    {36, "Cant load image crosshair"},
    {48, "Cant load image u1"},
    {49, "Cant load image u2"},
    {50, "Cant load image u2"},
    {53, "Cant load image w1"},
    {54, "Cant load image w2"},
    {55, "Cant load image w3"},
    {51, "Cant load image w4"},
    {52, "Cant load image w4"},
    {59, "Cant load image redscreen"},
    {61, "Cant load image hp"},
    {62, "Cant load image symb hp"},
    {75, "Fehler beim laden von Grafiken parikel 1!"},
    {76, "Fehler beim laden von Grafiken parikel 2!"},
    {77, "Fehler beim laden von Grafiken parikel 3!"},
    {78, "Fehler beim laden von Grafiken parikel 4!"},
    {79, "Fehler beim laden von Grafiken parikel 5!"},
    {80, "Fehler beim laden von Grafiken parikel 6!"},
    {81, "Fehler beim laden von Grafiken parikel 7!"},
    {82, "Fehler beim laden von Grafiken parikel 8!"},
    {83, "Fehler beim laden von Grafiken obj 1!"},
    {84, "Fehler beim laden von Grafiken obj 2!"},
    {85, "Fehler beim laden von Grafiken obj 3!"},
    {86, "Fehler beim laden von Grafiken obj 4!"},
    {87, "Fehler beim laden von Grafiken obj 5!"},
    {88, "Fehler beim laden von Grafiken obj 6!"},
    {91, "Fehler beim laden von Grafiken obj 7!"},
    {90, "Fehler beim laden von Grafiken obj 8!"},
    {89, "Fehler beim laden von Grafiken obj 9!"},
    {92, "Fehler beim laden von Grafiken obj 10!"},
    {95, "Fehler beim laden von Grafiken obj 11!"},
    {93, "Fehler beim laden von Grafiken obj 12!"},
    {94, kObj13},
    {96, kObj13},
    {97, kObj13},
    {98, kObj13},
    {99, kObj13},
    {58, kObj13},
    {63, "Fehler beim laden von Grafiken skilltree!"},
    {64, kSkill},
    {65, kSkill},
    {66, kSkill},
    {72, kSkill},
    {73, kSkill},
    {74, kSkill},
    {67, kSkill},
    {68, kSkill},
    {69, kSkill},
    {70, kSkill},
    {71, kSkill},
};

// The number becomes the graphic's slot in the registry. The result is empty when no lookup was
// given or the name is not embedded; otherwise it is whatever CatchGraphic returns for the
// embedded bytes.
std::optional<int> CreateSprite(Game& game, const EmbeddedLookup& lookup, int number) {
  if (number == kPlainWhiteGraphic) return gfx::LoadGraphic(game.graphics, number, kPlainWhiteFile);
  const platform::EmbeddedFile* file = lookup ? lookup(EmbeddedGraphicName(number)) : nullptr;
  if (file == nullptr) return std::nullopt;
  return gfx::CatchGraphic(game.graphics, number, file->bytes.data(), file->bytes.size());
}

}  // namespace

std::span<const SpriteSource> SpriteTable() { return kSprites; }

// Pads to two digits: 7 gives graphic-07.png and 94 gives graphic-94.png, while larger numbers
// simply get more digits. The 32-byte buffer holds the name for any int.
std::string EmbeddedGraphicName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "graphic-%02d.png", number);
  return name;
}

// Skips the plain white graphic and any number the lookup does not find, so the vector may be
// shorter than the table; an empty lookup gives an empty vector. The spans view the lookup's own
// file bytes.
std::vector<std::span<const std::uint8_t>> StoredSpritePictures(const EmbeddedLookup& lookup) {
  std::vector<std::span<const std::uint8_t>> pictures;
  if (!lookup) return pictures;
  for (const SpriteSource& sprite : kSprites) {
    if (sprite.number == kPlainWhiteGraphic) continue;
    if (const platform::EmbeddedFile* file = lookup(EmbeddedGraphicName(sprite.number)))
      pictures.push_back(file->bytes);
  }
  return pictures;
}

// Every entry is attempted in table order. What a failure does is left to RequireLoaded, which
// receives the entry's message.
void LoadSprites(Game& game, const EmbeddedLookup& lookup) {
  for (const SpriteSource& sprite : kSprites) {
    RequireLoaded(game.platform, CreateSprite(game, lookup, sprite.number), sprite.message);
  }
}

}  // namespace kestrava::game
