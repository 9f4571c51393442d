/*
 * Holds the fixed table of numbered sounds with their file, pan and own volume, and loads it into
 * the game's sound catalogue in table order. Files under music/ are put in the Music group, so
 * that the music volume setting reaches them; the other entries are not given a group here.
 */
#include "game/SoundTable.h"

#include <string>

namespace kestrava::game {

namespace {

// Each sound's own volume as given to LoadSound; the player's percentages count from it, so music
// at 100 percent plays at this 40.
constexpr int kMusicVolume = 40, kEffectVolume = 100, kStepVolume = 50;

// Pan is 0 for every entry except the footsteps, which are set to 100 or -100 file by file; the
// numbers do not follow table order.
constexpr SoundSource kSounds[] = {
    {2, "music/Earth.ogg", 0, kMusicVolume},          {3, "music/Space.ogg", 0, kMusicVolume},
    {1, "music/Mars.ogg", 0, kMusicVolume},           {38, "sfx/Pickup_HP.ogg", 0, kEffectVolume},
    {37, "sfx/Pickup_E.ogg", 0, kEffectVolume},       {32, "sfx/Weapon_1.ogg", 0, kEffectVolume},
    {33, "sfx/Weapon_2.ogg", 0, kEffectVolume},       {5, "sfx/Alienkill01.ogg", 0, kEffectVolume},
    {6, "sfx/Alienkill02.ogg", 0, kEffectVolume},     {7, "sfx/AlienShot01.ogg", 0, kEffectVolume},
    {8, "sfx/AlienShot02.ogg", 0, kEffectVolume},     {9, "sfx/AlienShot03.ogg", 0, kEffectVolume},
    {10, "sfx/AlienShot04.ogg", 0, kEffectVolume},    {11, "sfx/Energiebreak.ogg", 0, kEffectVolume},
    {12, "sfx/Lightbreak.ogg", 0, kEffectVolume},     {13, "sfx/HumanDeath01.ogg", 0, kEffectVolume},
    {14, "sfx/HumanDeath02.ogg", 0, kEffectVolume},   {15, "sfx/HumanDeath03.ogg", 0, kEffectVolume},
    {16, "sfx/HumanDeath04.ogg", 0, kEffectVolume},   {17, "sfx/HumanKill01.ogg", 0, kEffectVolume},
    {18, "sfx/HumanKill02.ogg", 0, kEffectVolume},    {19, "sfx/HumanSteps01c.ogg", 100, kStepVolume},
    {20, "sfx/HumanSteps01m.ogg", 100, kStepVolume},  {21, "sfx/HumanSteps02c.ogg", -100, kStepVolume},
    {22, "sfx/HumanSteps02m.ogg", -100, kStepVolume}, {23, "sfx/HumanSteps03c.ogg", 100, kStepVolume},
    {24, "sfx/HumanSteps03m.ogg", -100, kStepVolume}, {25, "sfx/HumanSteps04c.ogg", -100, kStepVolume},
    {26, "sfx/HumanSteps04m.ogg", 100, kStepVolume},  {27, "sfx/HumanSteps05c.ogg", 0, kStepVolume},
    {28, "sfx/HumanSteps05m.ogg", 0, kStepVolume},    {29, "sfx/Alert.ogg", 0, kEffectVolume},
    {30, "sfx/WeaponLoad01.ogg", 0, kEffectVolume},   {31, "sfx/WeaponLoad02.ogg", 0, kEffectVolume},
    {32, "sfx/Weapon_1.ogg", 0, kEffectVolume},       {33, "sfx/Weapon_2.ogg", 0, kEffectVolume},
    {34, "sfx/Weapon_3.ogg", 0, kEffectVolume},       {35, "sfx/Weapon_4.ogg", 0, kEffectVolume},
    {36, "sfx/Weapon_5.ogg", 0, kEffectVolume},
};

}  // namespace

std::span<const SoundSource> SoundTable() { return kSounds; }

void LoadSounds(Game& game) {
  for (const SoundSource& sound : kSounds) {
    game.sounds.LoadSound(sound.number, sound.file, sound.pan, sound.volume, 0, sound::kPlayMultiChannel);
    // The group is chosen by the path prefix alone, so a music file kept outside music/ would not
    // join the Music group.
    if (sound.file.starts_with("music/")) game.sounds.SetSoundGroup(sound.number, sound::SoundGroup::Music);
    // Shown after every entry, whether or not its load succeeded, with the file name on a second
    // line.
    game.showLoadingText("Load Music & Effects\r\n" + std::string(sound.file));
  }
}

}  // namespace kestrava::game
