// The recipes of every sound effect. Field order in each Layer initializer follows the Layer
// declaration: source, start, length, pitch, filter, cutoff, resonance, attack, hold, decayPower,
// gain, drive, fmRatio, fmIndex, wobbleHz, wobbleSemitones, jitter, vowelPosition, breath.
#include <string>

#include "Effects.h"

namespace kestrava::assetgen {

namespace {

using enum Source;
using enum FilterMode;

// Numbers below 10 gain a leading zero. Example: stem "HumanSteps", number 3 and suffix "c" give
// "sfx/HumanSteps03c.ogg".
std::string Numbered(const std::string& stem, int number, const std::string& suffix = "") {
  return "sfx/" + stem + (number < 10 ? "0" : "") + std::to_string(number) + suffix + ".ogg";
}

// ---- player weapons -------------------------------------------------------------------------

EffectRecipe FlameThrower() {
  // Seeds differ between all recipes in this file, so no two effects share the same random
  // sequence.
  return {"sfx/Weapon_1.ogg",
          101,
          {
              {.source = Sine, .length = 0.18f, .pitch = {95, 45, 2}, .gain = 0.7f, .drive = 1.0f},
              {.source = Noise,
               .length = 0.95f,
               .filter = Lowpass,
               .cutoff = {500, 2600, 0.6f},
               .resonance = 0.3f,
               .attack = 0.07f,
               .hold = 0.25f,
               .decayPower = 1.6f,
               .gain = 1.0f},
              {.source = Noise,
               .length = 0.8f,
               .filter = Lowpass,
               .cutoff = Fixed(220),
               .attack = 0.04f,
               .hold = 0.2f,
               .decayPower = 1.5f,
               .gain = 1.2f,
               .drive = 1.5f},
              {.source = Crackle,
               .start = 0.05f,
               .length = 0.8f,
               .pitch = Fixed(70),
               .filter = Highpass,
               .cutoff = Fixed(1200),
               .attack = 0.02f,
               .hold = 0.3f,
               .decayPower = 1.2f,
               .gain = 0.9f},
          },
          0.4f,
          0.25f};
}

// A short high-passed crack, a driven low noise body whose cutoff falls from 3500 to 500 Hz, a
// falling sine thump and a faint metal tick 10 ms in.
EffectRecipe AssaultRifle() {
  return {
      "sfx/Weapon_2.ogg",
      102,
      {
          {.source = Noise,
           .length = 0.05f,
           .filter = Highpass,
           .cutoff = Fixed(1800),
           .decayPower = 3.0f,
           .gain = 1.0f},
          {.source = Noise,
           .length = 0.28f,
           .filter = Lowpass,
           .cutoff = {3500, 500, 2},
           .decayPower = 3.5f,
           .gain = 1.1f,
           .drive = 2.0f},
          {.source = Sine, .length = 0.13f, .pitch = {150, 48, 3}, .decayPower = 2.0f, .gain = 1.0f, .drive = 1.0f},
          {.source = Metal, .start = 0.01f, .length = 0.06f, .pitch = Fixed(2300), .decayPower = 2.0f, .gain = 0.25f},
      },
      0.5f,
      0.3f};
}

// Shorter and lighter than the rifle: a 35 ms band-passed snap and a sine that falls only from 230
// to 90 Hz.
EffectRecipe Pistol() {
  return {"sfx/Weapon_3.ogg",
          103,
          {
              {.source = Noise,
               .length = 0.035f,
               .filter = Bandpass,
               .cutoff = Fixed(2800),
               .resonance = 0.4f,
               .decayPower = 3.0f,
               .gain = 1.2f},
              {.source = Noise,
               .length = 0.16f,
               .filter = Lowpass,
               .cutoff = {5000, 1200, 2},
               .decayPower = 4.0f,
               .gain = 0.9f,
               .drive = 1.5f},
              {.source = Sine, .length = 0.07f, .pitch = {230, 90, 3}, .decayPower = 2.0f, .gain = 0.7f},
          },
          0.3f,
          0.25f};
}

// The metal ring starts at 0.32 s, just after the 0.3 s sine body has ended.
EffectRecipe HeavyPistol() {
  return {
      "sfx/Weapon_4.ogg",
      104,
      {
          {.source = Noise,
           .length = 0.05f,
           .filter = Highpass,
           .cutoff = Fixed(1500),
           .decayPower = 3.0f,
           .gain = 1.0f},
          {.source = Noise,
           .length = 0.45f,
           .filter = Lowpass,
           .cutoff = {2600, 350, 2.5f},
           .decayPower = 2.5f,
           .gain = 1.2f,
           .drive = 2.5f},
          {.source = Sine, .length = 0.3f, .pitch = {120, 38, 3}, .decayPower = 2.0f, .gain = 1.2f, .drive = 1.5f},
          {.source = Metal, .start = 0.32f, .length = 0.15f, .pitch = Fixed(3100), .decayPower = 2.5f, .gain = 0.12f},
      },
      0.75f,
      0.35f};
}

// Both tonal layers start high and fall steeply; a curve of 3 makes most of each fall happen
// early.
EffectRecipe Laser() {
  return {"sfx/Weapon_5.ogg",
          105,
          {
              {.source = Square,
               .length = 0.3f,
               .pitch = {2400, 260, 3},
               .filter = Lowpass,
               .cutoff = {6000, 1500, 2},
               .resonance = 0.5f,
               .decayPower = 1.5f,
               .gain = 0.55f},
              {.source = Fm,
               .length = 0.36f,
               .pitch = {1700, 180, 2.5f},
               .decayPower = 1.8f,
               .gain = 0.7f,
               .fmRatio = 2.0f,
               .fmIndex = 3.0f},
              {.source = Sine, .length = 0.07f, .pitch = {6000, 1200, 2}, .decayPower = 2.0f, .gain = 0.35f},
          },
          0.45f,
          0.3f};
}

// ---- aliens ---------------------------------------------------------------------------------

// The alien weapon: a wet, wobbling plasma spit. It plays many times a second in a fight, so
// it is short and a little quieter than the player's guns.
EffectRecipe AlienShot(int number, float pitch, float wobble, float rise) {
  // The seed is 200 plus the number, 201 to 204 for the four shots in use.
  return {Numbered("AlienShot", number),
          200u + static_cast<std::uint32_t>(number),
          {
              {.source = Saw,
               .length = 0.22f,
               .pitch = {pitch, pitch * rise, 0.7f},
               .filter = Bandpass,
               .cutoff = {900, 2600, 1},
               .resonance = 0.6f,
               .decayPower = 2.0f,
               .gain = 1.0f,
               .wobbleHz = wobble,
               .wobbleSemitones = 1.5f},
              {.source = Fm,
               .length = 0.18f,
               .pitch = {pitch * 2.0f, pitch * 0.8f, 2},
               .decayPower = 2.5f,
               .gain = 0.5f,
               .fmRatio = 1.37f,
               .fmIndex = 2.5f},
              {.source = Noise,
               .length = 0.06f,
               .filter = Bandpass,
               .cutoff = Fixed(1400),
               .resonance = 0.5f,
               .decayPower = 3.0f,
               .gain = 0.6f},
          },
          0.12f,
          0.12f,
          0.7f};
}

// A short, thick burst, a wobbling band-passed saw falling from 950 to 620 Hz, and a low sine
// thump.
EffectRecipe AlienHit() {
  return {"sfx/Alienkill01.ogg",
          301,
          {
              {.source = Noise,
               .length = 0.16f,
               .filter = Bandpass,
               .cutoff = {900, 300, 2},
               .resonance = 0.4f,
               .decayPower = 2.0f,
               .gain = 1.0f},
              {.source = Saw,
               .start = 0.02f,
               .length = 0.3f,
               .pitch = {950, 620, 1},
               .filter = Bandpass,
               .cutoff = Fixed(1600),
               .resonance = 0.7f,
               .attack = 0.01f,
               .decayPower = 1.5f,
               .gain = 0.9f,
               .wobbleHz = 27,
               .wobbleSemitones = 2.0f},
              {.source = Sine, .length = 0.09f, .pitch = {130, 60, 2}, .decayPower = 2.0f, .gain = 0.8f},
          },
          0.3f,
          0.2f};
}

// Longer than the hit: a saw falling from 1150 to 240 Hz over 0.95 s, two wobbles at different
// rates, and a low crackle starting 0.2 s in.
EffectRecipe AlienDeath() {
  return {"sfx/Alienkill02.ogg",
          302,
          {
              {.source = Noise,
               .length = 0.2f,
               .filter = Bandpass,
               .cutoff = {1200, 300, 2},
               .resonance = 0.4f,
               .decayPower = 2.0f,
               .gain = 1.0f},
              {.source = Saw,
               .start = 0.03f,
               .length = 0.95f,
               .pitch = {1150, 240, 1.4f},
               .filter = Bandpass,
               .cutoff = {2600, 700, 1.2f},
               .resonance = 0.65f,
               .attack = 0.02f,
               .hold = 0.1f,
               .decayPower = 1.3f,
               .gain = 1.0f,
               .wobbleHz = 18,
               .wobbleSemitones = 3.0f},
              {.source = Fm,
               .start = 0.05f,
               .length = 0.8f,
               .pitch = {700, 180, 1.5f},
               .attack = 0.03f,
               .decayPower = 1.5f,
               .gain = 0.45f,
               .fmRatio = 1.51f,
               .fmIndex = 4.0f,
               .wobbleHz = 11,
               .wobbleSemitones = 1.0f},
              {.source = Crackle,
               .start = 0.2f,
               .length = 0.6f,
               .pitch = Fixed(45),
               .filter = Lowpass,
               .cutoff = Fixed(700),
               .resonance = 0.5f,
               .attack = 0.05f,
               .decayPower = 1.5f,
               .gain = 1.4f},
          },
          0.5f,
          0.3f};
}

// ---- the player's voice ----------------------------------------------------------------------

Layer Cry(float start, float length, Sweep pitch, Sweep vowelPosition, float gain) {
  // The hold is 30 % of the length, so a 1-second cry holds for 0.3 s before its decay.
  return {.source = Voice,
          .start = start,
          .length = length,
          .pitch = pitch,
          .attack = 0.03f,
          .hold = length * 0.3f,
          .decayPower = 1.3f,
          .gain = gain,
          .drive = 0.8f,
          .wobbleHz = 5.5f,
          .wobbleSemitones = 0.4f,
          .jitter = 1.2f,
          .vowelPosition = vowelPosition,
          .breath = 0.22f};
}

// Placed near the end of each death cry: at 0.75 s in a 1-second cry, for example.
Layer BodyFall(float start) {
  return {.source = Sine,
          .start = start,
          .length = 0.25f,
          .pitch = {90, 38, 2},
          .decayPower = 2.0f,
          .gain = 0.9f,
          .drive = 1.0f};
}

Layer Impact(float gain) {
  return {
      .source = Noise, .length = 0.08f, .filter = Lowpass, .cutoff = {2000, 400, 2}, .decayPower = 3.0f, .gain = gain};
}

EffectRecipe HumanDeath(int number) {
  // The layers are filled per number below; the seed is 400 plus the number.
  EffectRecipe recipe{Numbered("HumanDeath", number), 400u + static_cast<std::uint32_t>(number), {}, 0.45f, 0.25f};
  switch (number) {
    case 1:
      recipe.layers = {Cry(0.0f, 1.0f, {260, 140, 1}, {vowel::A, vowel::O, 1}, 1.0f), BodyFall(0.75f)};
      break;
    case 2:
      // A short U grunt of 0.16 s, then a second cry 0.04 s after it ends.
      recipe.layers = {Cry(0.0f, 0.16f, {170, 130, 1}, Fixed(vowel::U), 0.8f),
                       Cry(0.2f, 0.8f, {215, 105, 1.3f}, {vowel::E, vowel::A, 1}, 1.0f), BodyFall(0.85f)};
      break;
    // The braces give gurgle its own scope; without them the jump to default would skip its
    // initialisation, which C++ does not allow.
    case 3: {
      recipe.layers = {Cry(0.0f, 0.9f, {150, 88, 1}, {vowel::O, vowel::U, 1}, 1.0f), BodyFall(0.7f)};
      Layer gurgle{.source = Crackle,
                   .start = 0.15f,
                   .length = 0.7f,
                   .pitch = Fixed(35),
                   .filter = Lowpass,
                   .cutoff = Fixed(600),
                   .resonance = 0.6f,
                   .attack = 0.1f,
                   .decayPower = 1.5f,
                   .gain = 1.2f};
      recipe.layers.push_back(gurgle);
      break;
    }
    // Covers number 4 and any number not listed above.
    default:
      recipe.layers = {Cry(0.0f, 1.1f, {380, 175, 1.2f}, {vowel::A, vowel::E, 1}, 1.0f), BodyFall(0.9f)};
      break;
  }
  return recipe;
}

// HumanKill01 is the critical hit, HumanKill02 the normal one.
EffectRecipe HumanHit(int number) {
  // Only number 1 is critical: a louder impact and an A cry of 0.36 s instead of a U cry of 0.22
  // s.
  const bool critical = number == 1;
  return {Numbered("HumanKill", number),
          500u + static_cast<std::uint32_t>(number),
          {
              Impact(critical ? 1.0f : 0.7f),
              {.source = Sine, .length = 0.08f, .pitch = {120, 55, 2}, .decayPower = 2.0f, .gain = 0.7f},
              Cry(0.02f, critical ? 0.36f : 0.22f, critical ? Sweep{200, 125, 1} : Sweep{155, 118, 1},
                  Fixed(critical ? vowel::A : vowel::U), critical ? 1.0f : 0.8f),
          },
          0.3f,
          0.2f};
}

// ---- footsteps ------------------------------------------------------------------------------

// Concrete: a dull heel thud and a gritty scuff.
EffectRecipe ConcreteStep(int number) {
  // Numbers 1 to 5 give factors 1.00, 1.12, 0.94, 1.06 and 0.88, so no two concrete steps share a
  // pitch.
  const float v = 1.0f + 0.06f * ((number * 7) % 5 - 2);  // small per-file variation
  return {Numbered("HumanSteps", number, "c"),
          600u + static_cast<std::uint32_t>(number),
          {
              {.source = Sine, .length = 0.06f, .pitch = {115 * v, 62 * v, 2}, .decayPower = 2.0f, .gain = 0.8f},
              {.source = Noise,
               .length = 0.1f,
               .filter = Lowpass,
               .cutoff = {1900 * v, 500, 2},
               .attack = 0.003f,
               .decayPower = 3.0f,
               .gain = 0.9f},
              {.source = Crackle,
               .start = 0.012f,
               .length = 0.07f,
               .pitch = Fixed(900),
               .filter = Bandpass,
               .cutoff = Fixed(3200 * v),
               .resonance = 0.3f,
               .decayPower = 2.0f,
               .gain = 0.35f},
          },
          0.25f,
          0.12f,
          0.8f};
}

// Metal: a boot on a deck plate; the plate rings briefly.
EffectRecipe MetalStep(int number) {
  // Numbers 1 to 5 give 1.08, 0.92, 1.16, 1.00 and 0.84.
  const float v = 1.0f + 0.08f * ((number * 3) % 5 - 2);
  return {Numbered("HumanSteps", number, "m"),
          700u + static_cast<std::uint32_t>(number),
          {
              {.source = Sine, .length = 0.05f, .pitch = {160 * v, 90 * v, 2}, .decayPower = 2.0f, .gain = 0.6f},
              {.source = Metal,
               .length = 0.3f,
               .pitch = Fixed(520 * v),
               .attack = 0.001f,
               .decayPower = 2.5f,
               .gain = 0.8f},
              {.source = Metal, .length = 0.18f, .pitch = Fixed(1370 * v), .decayPower = 3.0f, .gain = 0.35f},
              {.source = Noise,
               .length = 0.04f,
               .filter = Bandpass,
               .cutoff = Fixed(2600 * v),
               .resonance = 0.5f,
               .decayPower = 3.0f,
               .gain = 0.5f},
          },
          0.3f,
          0.15f,
          0.8f};
}

// ---- world ----------------------------------------------------------------------------------

EffectRecipe EnergyBreak() {
  // A bright snap, a high crackle, a driven wobbling saw in a band around 450 Hz, and a sine
  // falling from 1300 to 90 Hz.
  return {"sfx/Energiebreak.ogg",
          801,
          {
              {.source = Noise,
               .length = 0.05f,
               .filter = Lowpass,
               .cutoff = Fixed(6000),
               .decayPower = 4.0f,
               .gain = 1.0f},
              {.source = Crackle,
               .length = 0.7f,
               .pitch = Fixed(220),
               .filter = Highpass,
               .cutoff = Fixed(1800),
               .decayPower = 1.4f,
               .gain = 1.2f},
              {.source = Saw,
               .length = 0.75f,
               .pitch = {100, 55, 1},
               .filter = Bandpass,
               .cutoff = Fixed(450),
               .resonance = 0.5f,
               .hold = 0.2f,
               .decayPower = 1.5f,
               .gain = 0.7f,
               .drive = 2.0f,
               .wobbleHz = 9,
               .wobbleSemitones = 0.8f},
              {.source = Sine,
               .start = 0.05f,
               .length = 0.55f,
               .pitch = {1300, 90, 1.5f},
               .decayPower = 1.2f,
               .gain = 0.3f},
          },
          0.4f,
          0.2f};
}

EffectRecipe LightBreak() {
  EffectRecipe recipe{"sfx/Lightbreak.ogg",
                      802,
                      {
                          {.source = Noise,
                           .length = 0.04f,
                           .filter = Highpass,
                           .cutoff = Fixed(700),
                           .decayPower = 3.0f,
                           .gain = 1.0f},
                          {.source = Noise,
                           .start = 0.01f,
                           .length = 0.4f,
                           .filter = Highpass,
                           .cutoff = Fixed(3500),
                           .decayPower = 2.0f,
                           .gain = 0.45f},
                      },
                      0.5f,
                      0.25f};
  // Falling shards: bright glass rings, each a little later and quieter.
  const float shards[][3] = {{0.02f, 3100, 0.6f},  {0.06f, 4300, 0.5f}, {0.11f, 2650, 0.45f},
                             {0.17f, 5200, 0.35f}, {0.24f, 3700, 0.3f}, {0.32f, 4800, 0.2f}};
  // Each row is start, pitch and gain; the starts grow from 0.02 to 0.32 s while the gains fall
  // from 0.6 to 0.2.
  for (const auto& shard : shards) {
    recipe.layers.push_back({.source = Metal,
                             .start = shard[0],
                             .length = 0.22f,
                             .pitch = Fixed(shard[1]),
                             .decayPower = 3.0f,
                             .gain = shard[2]});
  }
  return recipe;
}

// The beacon turns twice a second and starts the sound on every turn, so one rising whoop of half
// a second repeats as a siren.
EffectRecipe Alert() {
  // Attack 0.02 s and hold 0.36 s leave 0.12 s of decay inside the half second of each turn.
  return {"sfx/Alert.ogg",
          803,
          {
              {.source = Saw,
               .length = 0.5f,
               .pitch = {560, 1120, 0.7f},
               .filter = Lowpass,
               .cutoff = Fixed(2400),
               .resonance = 0.3f,
               .attack = 0.02f,
               .hold = 0.36f,
               .decayPower = 1.5f,
               .gain = 0.8f,
               .wobbleHz = 7,
               .wobbleSemitones = 0.25f},
              {.source = Square,
               .length = 0.5f,
               .pitch = {280, 560, 0.7f},
               .filter = Lowpass,
               .cutoff = Fixed(1800),
               .attack = 0.02f,
               .hold = 0.36f,
               .decayPower = 1.5f,
               .gain = 0.5f},
          },
          0.35f,
          0.25f};
}

// ---- pickups and reloads --------------------------------------------------------------------

EffectRecipe HitPointPickup() {
  EffectRecipe recipe{"sfx/Pickup_HP.ogg", 901, {}, 0.5f, 0.3f, 0.8f};
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C major arpeggio upwards
  for (int i = 0; i < 4; ++i) {
    // Notes start 0.065 s apart, at 0, 0.065, 0.13 and 0.195 s, and overlap because each lasts
    // 0.45 s.
    recipe.layers.push_back({.source = Fm,
                             .start = 0.065f * i,
                             .length = 0.45f,
                             .pitch = Fixed(notes[i]),
                             .decayPower = 2.2f,
                             .gain = 0.7f,
                             .fmRatio = 2.0f,
                             .fmIndex = 1.2f});
  }
  // 2093 Hz is one octave above the top note, 1046.5 Hz; it enters at 0.2 s, just after the last
  // note has started.
  recipe.layers.push_back({.source = Sine,
                           .start = 0.2f,
                           .length = 0.5f,
                           .pitch = Fixed(2093),
                           .attack = 0.02f,
                           .decayPower = 2.0f,
                           .gain = 0.2f,
                           .wobbleHz = 6,
                           .wobbleSemitones = 0.15f});
  return recipe;
}

EffectRecipe EnergyPickup() {
  // Saw and sine rise together; with SweepValue's shaping, a curve of 0.6 is only about 0.34 of
  // the way at the halfway point.
  return {"sfx/Pickup_E.ogg",
          902,
          {
              {.source = Saw,
               .length = 0.45f,
               .pitch = {220, 1700, 0.6f},
               .filter = Lowpass,
               .cutoff = {500, 6500, 1},
               .resonance = 0.6f,
               .attack = 0.02f,
               .hold = 0.15f,
               .decayPower = 1.5f,
               .gain = 0.6f},
              {.source = Sine,
               .length = 0.5f,
               .pitch = {440, 1760, 0.6f},
               .attack = 0.02f,
               .hold = 0.15f,
               .decayPower = 1.8f,
               .gain = 0.5f},
              {.source = Crackle,
               .start = 0.1f,
               .length = 0.35f,
               .pitch = Fixed(400),
               .filter = Highpass,
               .cutoff = Fixed(5000),
               .decayPower = 1.5f,
               .gain = 0.4f},
          },
          0.45f,
          0.3f,
          0.8f};
}

// A brief metal ring; the reload recipes start one together with a Clack at the same instant for
// each mechanical contact.
Layer Click(float start, float pitch, float gain) {
  return {.source = Metal, .start = start, .length = 0.07f, .pitch = Fixed(pitch), .decayPower = 3.0f, .gain = gain};
}

Layer Clack(float start, float gain) {
  return {.source = Noise,
          .start = start,
          .length = 0.035f,
          .filter = Bandpass,
          .cutoff = Fixed(2800),
          .resonance = 0.4f,
          .decayPower = 3.0f,
          .gain = gain};
}

// Magazine out, magazine in.
EffectRecipe MagazineLoad() {
  // The magazine comes out at 0 s and goes in at 0.22 s, with a faint sliding noise between the
  // two.
  return {
      "sfx/WeaponLoad01.ogg",
      1001,
      {
          Click(0.0f, 1900, 0.6f),
          Clack(0.0f, 0.5f),
          {.source = Noise,
           .start = 0.06f,
           .length = 0.12f,
           .filter = Bandpass,
           .cutoff = {1500, 2500, 1},
           .resonance = 0.3f,
           .attack = 0.03f,
           .decayPower = 1.5f,
           .gain = 0.25f},
          Click(0.22f, 1250, 0.9f),
          Clack(0.22f, 0.8f),
          {.source = Sine, .start = 0.22f, .length = 0.06f, .pitch = {320, 150, 2}, .decayPower = 2.0f, .gain = 0.5f},
      },
      0.25f,
      0.15f};
}

// Charging handle back and forward, then the energy cell spinning up.
EffectRecipe ChargeLoad() {
  // The handle clicks at 0 and 0.16 s; the spin-up sine rises from 300 to 1400 Hz with a fast 30
  // Hz wobble.
  return {"sfx/WeaponLoad02.ogg",
          1002,
          {
              Click(0.0f, 2300, 0.5f),
              {.source = Noise,
               .length = 0.1f,
               .filter = Bandpass,
               .cutoff = {2000, 3500, 1},
               .resonance = 0.3f,
               .attack = 0.02f,
               .decayPower = 1.5f,
               .gain = 0.35f},
              Click(0.16f, 1500, 0.9f),
              Clack(0.16f, 0.9f),
              {.source = Sine,
               .start = 0.2f,
               .length = 0.5f,
               .pitch = {300, 1400, 0.8f},
               .attack = 0.15f,
               .hold = 0.15f,
               .decayPower = 2.0f,
               .gain = 0.3f,
               .wobbleHz = 30,
               .wobbleSemitones = 0.3f},
          },
          0.25f,
          0.15f};
}

}  // namespace

// Builds 34 recipes, each with its own file name and seed.
std::vector<EffectRecipe> EffectRecipes() {
  std::vector<EffectRecipe> recipes = {HitPointPickup(), EnergyPickup(), FlameThrower(),
                                       AssaultRifle(),   AlienHit(),     AlienDeath()};
  recipes.push_back(AlienShot(1, 420, 24, 2.2f));
  recipes.push_back(AlienShot(2, 360, 31, 1.7f));
  recipes.push_back(AlienShot(3, 520, 19, 0.6f));
  recipes.push_back(AlienShot(4, 300, 40, 2.8f));
  recipes.push_back(EnergyBreak());
  recipes.push_back(LightBreak());
  // Numbers 1 to 4 reach every case of HumanDeath's switch, including the default.
  for (int i = 1; i <= 4; ++i) recipes.push_back(HumanDeath(i));
  for (int i = 1; i <= 2; ++i) recipes.push_back(HumanHit(i));
  // Concrete and metal steps share numbers 1 to 5 but differ by the c and m suffixes and by their
  // seed ranges, 600 and 700.
  for (int i = 1; i <= 5; ++i) {
    recipes.push_back(ConcreteStep(i));
    recipes.push_back(MetalStep(i));
  }
  recipes.push_back(Alert());
  recipes.push_back(MagazineLoad());
  recipes.push_back(ChargeLoad());
  recipes.push_back(Pistol());
  recipes.push_back(HeavyPistol());
  recipes.push_back(Laser());
  return recipes;
}

}  // namespace kestrava::assetgen
