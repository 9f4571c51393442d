/*
 * Renders one sound effect from a recipe by synthesising each layer on its own and mixing the
 * layers at their start times. Every layer runs the same chain per sample: pitch (sweep, wobble,
 * jitter), then a source, then the swept filter, optional drive, and finally envelope and gain. A
 * single Random seeded from the recipe feeds every layer in order, so adding, removing or
 * reordering a layer changes the random draws of every later layer. After mixing, the result is
 * finished with DC removal, optional room, trimming, edge fades and peak normalisation.
 */
#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Reverb.h"

namespace kestrava::assetgen {

namespace {

// Three formant centre frequencies in Hz for one vowel, as fed to the voice source's bandpass
// filters.
struct Formants {
  float f1, f2, f3;
};

// Adult male formant frequencies of the vowels a, e, i, o, u.
constexpr std::array<Formants, 5> kVowels = {{
    {730.0f, 1090.0f, 2440.0f},
    {530.0f, 1840.0f, 2480.0f},
    {270.0f, 2290.0f, 3010.0f},
    {570.0f, 840.0f, 2410.0f},
    {440.0f, 1020.0f, 2240.0f},
}};

// Blends the two neighbouring vowels linearly and clamps position to 0..4. For example, 1.5 gives
// low 1 (e), high 2 (i) and mix 0.5, so f1 = 530 + (270 - 530) * 0.5 = 400 Hz; 4.0 gives low =
// high = 4 and mix 0.
Formants VowelAt(float position) {
  const float p = std::clamp(position, 0.0f, static_cast<float>(kVowels.size() - 1));
  const auto low = static_cast<std::size_t>(p);
  const auto high = std::min(low + 1, kVowels.size() - 1);
  const float mix = p - low;
  const Formants& a = kVowels[low];
  const Formants& b = kVowels[high];
  return {a.f1 + (b.f1 - a.f1) * mix, a.f2 + (b.f2 - a.f2) * mix, a.f3 + (b.f3 - a.f3) * mix};
}

// Ratios of the first vibration modes of a thin circular plate.
constexpr std::array<float, 6> kPlateModes = {1.0f, 1.593f, 2.135f, 2.295f, 2.917f, 3.598f};

// Per-layer running state of every source kind; only the fields of the layer's source are used.
struct SourceState {
  // Shared by the plain waveforms and by the saw pulse of the voice source.
  Oscillator oscillator;
  // FM phases are in cycles (0..1) and are wrapped with fmod after each step.
  float fmCarrier = 0.0f;
  float fmModulator = 0.0f;
  // Phases of the plate modes, advanced only while the mode stays below the cutoff tested in
  // MetalSample.
  std::array<float, 6> modePhases{};
  OnePole glottal;
  std::array<StateVariableFilter, 3> formants;
  StateVariableFilter mouth;  // takes the hiss above the voice's range away
  // Leaky random walk behind the pitch jitter; see LayerPitch.
  float wander = 0.0f;
  float crackleLevel = 0.0f;
};

float FmSample(SourceState& state, const Layer& layer, float hz) {
  // fmIndex acts as the modulation depth in radians added to the carrier phase.
  const float out = std::sin(kTwoPi * state.fmCarrier + layer.fmIndex * std::sin(kTwoPi * state.fmModulator));
  state.fmCarrier = std::fmod(state.fmCarrier + hz / kSampleRate, 1.0f);
  state.fmModulator = std::fmod(state.fmModulator + hz * layer.fmRatio / kSampleRate, 1.0f);
  return out;
}

float MetalSample(SourceState& state, float hz, float t) {
  float sum = 0.0f;
  for (std::size_t k = 0; k < kPlateModes.size(); ++k) {
    const float modeHz = hz * kPlateModes[k];
    // Drops modes above 0.45 of the sample rate, just under Nyquist, so they do not alias; a
    // skipped mode's phase stays still.
    if (modeHz > 0.45f * kSampleRate) continue;
    // Higher modes die away sooner, as on a struck plate.
    sum += std::sin(kTwoPi * state.modePhases[k]) * std::exp(-t * 6.0f * (1.0f + k)) / (1.0f + 0.5f * k);
    state.modePhases[k] = std::fmod(state.modePhases[k] + modeHz / kSampleRate, 1.0f);
  }
  // Mode k starts at 1 / (1 + 0.5k) and falls as exp(-6(1+k)t). At t = 0.5 s the fundamental has
  // fallen to about 0.05.
  return sum * 0.5f;
}

float VoiceSample(SourceState& state, const Layer& layer, float hz, float position, Random& random) {
  float pulse = state.oscillator.Next(Waveform::Saw, hz, random);
  // A saw softened by a one-pole lowpass at 1800 Hz stands in for the glottal pulse, with `breath`
  // setting how much white noise is added.
  pulse = state.glottal.Lowpass(pulse, 1800.0f) + layer.breath * random.Bipolar();
  const Formants f =
      VowelAt(SweepValue(layer.vowelPosition.start, layer.vowelPosition.end, position, layer.vowelPosition.curve));
  // The formants are weighted 1, 0.6 and 0.3, so the higher ones come through weaker.
  const float out = state.formants[0].Bandpass(pulse, f.f1, 0.85f) +
                    0.6f * state.formants[1].Bandpass(pulse, f.f2, 0.88f) +
                    0.3f * state.formants[2].Bandpass(pulse, f.f3, 0.9f);
  return state.mouth.Lowpass(out * 1.5f, 3800.0f, 0.0f);
}

float CrackleSample(SourceState& state, float perSecond, Random& random) {
  // The chance per sample is perSecond / kSampleRate, so the clicks average out to `perSecond` per
  // second. Here perSecond is the layer's pitch after wobble and jitter.
  if (random.Uniform() < perSecond / kSampleRate) state.crackleLevel = random.Bipolar();
  const float out = state.crackleLevel;
  // Multiplying by 0.6 each sample leaves about 0.08 of the click after five samples.
  state.crackleLevel *= 0.6f;  // each click dies within a few samples
  return out;
}

float SourceSample(SourceState& state, const Layer& layer, float hz, float t, float position, Random& random) {
  switch (layer.source) {
    case Source::Noise:
      return random.Bipolar();
    case Source::Sine:
      return state.oscillator.Next(Waveform::Sine, hz, random);
    case Source::Triangle:
      return state.oscillator.Next(Waveform::Triangle, hz, random);
    case Source::Saw:
      return state.oscillator.Next(Waveform::Saw, hz, random);
    case Source::Square:
      return state.oscillator.Next(Waveform::Square, hz, random);
    case Source::Fm:
      return FmSample(state, layer, hz);
    case Source::Metal:
      return MetalSample(state, hz, t);
    case Source::Voice:
      return VoiceSample(state, layer, hz, position, random);
    case Source::Crackle:
      return CrackleSample(state, hz, random);
  }
  // Reached only for a Source value outside the listed cases.
  return 0.0f;
}

float LayerEnvelope(const Layer& layer, float t) {
  // With attack 0 the test t < 0 never holds, so there is no division by zero.
  if (t < layer.attack) return t / layer.attack;
  const float decayStart = layer.attack + layer.hold;
  if (t < decayStart) return 1.0f;
  // The floor keeps the division finite when attack + hold reaches the layer length. Example:
  // attack 0.002, hold 0, length 0.2, power 2 at t = 0.101 gives (1 - 0.099 / 0.198)^2 = 0.25.
  const float decayLength = std::max(layer.length - decayStart, 1e-4f);
  return std::pow(std::max(0.0f, 1.0f - (t - decayStart) / decayLength), layer.decayPower);
}

float LayerPitch(const Layer& layer, SourceState& state, float t, float position, Random& random) {
  float semitones = layer.wobbleSemitones * std::sin(kTwoPi * layer.wobbleHz * t);
  if (layer.jitter > 0.0f) {
    // A leak of 0.999 with steps of 0.02 keeps the walk bounded and slow, and jitter scales it
    // into semitones.
    state.wander = 0.999f * state.wander + 0.02f * random.Bipolar();
    semitones += layer.jitter * state.wander;
  }
  // The semitone offset becomes a frequency ratio: +1 semitone multiplies the swept pitch by about
  // 1.059.
  return SweepValue(layer.pitch.start, layer.pitch.end, position, layer.pitch.curve) *
         std::pow(2.0f, semitones / 12.0f);
}

float ApplyFilter(StateVariableFilter& filter, const Layer& layer, float input, float position) {
  const float cutoff = SweepValue(layer.cutoff.start, layer.cutoff.end, position, layer.cutoff.curve);
  switch (layer.filter) {
    case FilterMode::None:
      return input;
    case FilterMode::Lowpass:
      return filter.Lowpass(input, cutoff, layer.resonance);
    case FilterMode::Highpass:
      return filter.Highpass(input, cutoff, layer.resonance);
    case FilterMode::Bandpass:
      return filter.Bandpass(input, cutoff, layer.resonance);
  }
  return input;
}

// The filter lives outside SourceState, so every layer starts with a fresh filter and a random
// oscillator phase.
Mono RenderLayer(const Layer& layer, Random& random) {
  const int samples = SecondsToSamples(layer.length);
  Mono out(samples);
  SourceState state;
  state.oscillator = Oscillator(random.Uniform());
  StateVariableFilter filter;
  for (int i = 0; i < samples; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Runs from 0 up to just under 1 and drives every sweep in the layer.
    const float position = t / layer.length;
    const float hz = LayerPitch(layer, state, t, position, random);
    float s = SourceSample(state, layer, hz, t, position, random);
    s = ApplyFilter(filter, layer, s, position);
    // The signal is driven into SoftClip at a gain of 1 + drive and then divided by sqrt(1 +
    // drive); drive 3, for instance, gives gain 4 and a division by 2.
    if (layer.drive > 0.0f) s = SoftClip(s * (1.0f + layer.drive)) / std::sqrt(1.0f + layer.drive);
    out[i] = s * LayerEnvelope(layer, t) * layer.gain;
  }
  return out;
}

}  // namespace

Mono RenderEffect(const EffectRecipe& recipe) {
  Random random(recipe.seed);
  Mono mix;
  for (const Layer& layer : recipe.layers) {
    // Layers are placed at their start offsets and mixed at unit gain; the final normalisation
    // sets the level.
    MixInto(mix, RenderLayer(layer, random), SecondsToSamples(layer.start), 1.0f);
  }
  // DC is removed before the room so that no offset feeds the reverb.
  RemoveDcOffset(mix);
  if (recipe.roomSize > 0.0f) AddRoom(mix, recipe.roomSize, recipe.roomWet);
  // Normalising to 1 first makes the 0.002 trim threshold relative to the peak rather than to the
  // raw mix level.
  NormalisePeak(mix, 1.0f);
  TrimSilence(mix, 0.002f);
  FadeEdges(mix, 0.002f, 0.012f);
  // Sets the final level only after trimming and fading, so recipe.peak is the true output peak.
  NormalisePeak(mix, recipe.peak);
  return mix;
}

}  // namespace kestrava::assetgen
