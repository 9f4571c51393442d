// Sound effects as layered recipes: each effect is a list of short layers (a source with pitch
// sweep, a filter with cutoff sweep, an attack-then-decay envelope) mixed and finished with an
// optional room. The recipes themselves are data in EffectRecipes.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Dsp.h"

namespace kestrava::assetgen {

enum class Source {
  Noise,
  Sine,
  Triangle,
  Saw,
  Square,
  Fm,       // sine carrier with a sine modulator at fmRatio, depth fmIndex
  Metal,    // inharmonic plate modes above the pitch: clanks, rings, glass
  Voice,    // glottal pulses through three vowel formants: cries and grunts
  Crackle,  // random clicks, `pitch` of them per second: fire, sparks, gurgle
};

enum class FilterMode { None, Lowpass, Highpass, Bandpass };

// A value moving from start to end over the layer; see SweepValue for the curve.
struct Sweep {
  float start = 0.0f;
  float end = 0.0f;
  float curve = 1.0f;
};

constexpr Sweep Fixed(float value) { return {value, value, 1.0f}; }

// Vowel positions for Source::Voice, fractional values blend neighbours.
namespace vowel {
constexpr float A = 0.0f;
constexpr float E = 1.0f;
constexpr float I = 2.0f;
constexpr float O = 3.0f;
constexpr float U = 4.0f;
}  // namespace vowel

struct Layer {
  Source source = Source::Noise;
  float start = 0.0f;           // seconds into the effect
  float length = 0.2f;          // seconds
  Sweep pitch = Fixed(440.0f);  // Hz
  FilterMode filter = FilterMode::None;
  Sweep cutoff = Fixed(2000.0f);  // Hz
  float resonance = 0.2f;
  float attack = 0.002f;    // seconds
  float hold = 0.0f;        // seconds at full level after the attack
  float decayPower = 2.0f;  // shape of the fall to zero: 1 linear, higher drops faster
  float gain = 1.0f;
  float drive = 0.0f;  // tanh saturation amount
  float fmRatio = 1.41f;
  float fmIndex = 0.0f;
  float wobbleHz = 0.0f;  // pitch LFO
  float wobbleSemitones = 0.0f;
  float jitter = 0.0f;  // random pitch wander, semitones (voices)
  Sweep vowelPosition = Fixed(vowel::A);
  float breath = 0.08f;  // voices: share of breath noise beside the vocal folds' pulses
};

struct EffectRecipe {
  std::string file;  // relative to the game folder, e.g. "sfx/Weapon_1.ogg"
  std::uint32_t seed = 1;
  std::vector<Layer> layers;
  float roomSize = 0.0f;  // 0: dry
  float roomWet = 0.0f;
  float peak = 0.84f;  // final peak level; the encoder overshoots sharp attacks a little
};

Mono RenderEffect(const EffectRecipe& recipe);

// Every effect the game loads, in catalogue order.
std::vector<EffectRecipe> EffectRecipes();

}  // namespace kestrava::assetgen
