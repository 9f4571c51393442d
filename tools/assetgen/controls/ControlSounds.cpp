#include "ControlSounds.h"

namespace kestrava::assetgen {

namespace {

using enum Source;
using enum FilterMode;

// A short bright blip over a tiny filtered click: a switch on a console.
EffectRecipe Click() {
  return {"Click.ogg",
          701,
          {
              {.source = Noise,
               .length = 0.02f,
               .filter = Bandpass,
               .cutoff = Fixed(3800),
               .resonance = 0.4f,
               .attack = 0.001f,
               .decayPower = 3.0f,
               .gain = 0.5f},
              {.source = Sine, .length = 0.07f, .pitch = {1900, 1250, 1.5f}, .attack = 0.002f, .gain = 0.7f},
              {.source = Triangle,
               .start = 0.035f,
               .length = 0.09f,
               .pitch = Fixed(2500),
               .attack = 0.002f,
               .decayPower = 2.5f,
               .gain = 0.35f},
          },
          0.15f,
          0.12f,
          0.6f};
}

// A faint high tick, quiet enough to run over the menu music at every hover.
EffectRecipe Hover() {
  return {"Hover.ogg",
          702,
          {
              {.source = Sine, .length = 0.045f, .pitch = {3200, 2900, 1}, .attack = 0.002f, .gain = 0.5f},
              {.source = Noise,
               .length = 0.015f,
               .filter = Highpass,
               .cutoff = Fixed(6000),
               .attack = 0.001f,
               .decayPower = 3.0f,
               .gain = 0.2f},
          },
          0.1f,
          0.1f,
          0.4f};
}

}  // namespace

std::vector<EffectRecipe> ControlSoundRecipes() { return {Click(), Hover()}; }

}  // namespace kestrava::assetgen
