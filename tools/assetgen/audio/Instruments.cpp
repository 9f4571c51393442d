/*
 * Renders one note for an instrument that is a subtractive synth patch, an FM patch or a drum
 * patch, and RenderNote picks the renderer from the variant. The synth builds detuned unison
 * oscillators and runs them through two lowpass stages, recomputing pitch and cutoff every 16
 * samples and interpolating the amplitude between those points. The FM voice uses one or two
 * carrier/modulator pairs whose modulation index decays per sample. Drums are mixed from three
 * building blocks: a swept sine, band-limited noise bursts and square clusters at inharmonic
 * ratios. All randomness comes from the caller's Random, so the same sequence of calls reproduces
 * the same audio.
 */
#include "Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrava::assetgen {

namespace {

// 1200 cents doubles the frequency, and 100 cents gives about 1.0595.
float CentsToRatio(float cents) { return std::pow(2.0f, cents / 1200.0f); }

// Keeps a phase in 0..1; the increments are far below one cycle per sample.
float Wrap(float phase) { return phase - std::floor(phase); }

// Per-sample factor of an exponential decay with time constant `seconds`.
float DecayFactor(float seconds) { return std::exp(-1.0f / (seconds * kSampleRate)); }

// ---- subtractive voice ----------------------------------------------------------------------

struct SynthVoice {
  std::vector<Oscillator> first;
  std::vector<Oscillator> second;
  // Indices line up with `first` and `second`: copy i uses spread[i] for both oscillators.
  std::vector<float> spread;  // frequency ratio of each unison copy
  float detune = 1.0f;        // frequency ratio of oscillator 2
  Oscillator sub;
  StateVariableFilter filter;
  StateVariableFilter filter2;  // two stages give a 24 dB slope
};

SynthVoice MakeSynthVoice(const SynthPatch& patch, Random& random) {
  SynthVoice voice;
  // Unison below 1 is raised to 1.
  const int copies = std::max(1, patch.unison);
  for (int i = 0; i < copies; ++i) {
    voice.first.emplace_back(random.Uniform());
    voice.second.emplace_back(random.Uniform());
    // Spreads the copies evenly from -1 to +1. Three copies at unisonCents 10 sit at -10, 0 and
    // +10 cents, and a single copy sits at 0.
    const float position = copies == 1 ? 0.0f : (2.0f * i / (copies - 1) - 1.0f);
    voice.spread.push_back(CentsToRatio(position * patch.unisonCents));
  }
  voice.detune = CentsToRatio(patch.detuneCents);
  return voice;
}

float SynthOscillators(const SynthPatch& patch, SynthVoice& voice, float hz, Random& random) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < voice.first.size(); ++i) {
    const float copyHz = hz * voice.spread[i];
    sum += voice.first[i].Next(patch.wave1, copyHz, random, patch.pulseWidth);
    if (patch.wave2Level != 0.0f) {
      sum += patch.wave2Level * voice.second[i].Next(patch.wave2, copyHz * voice.detune, random, patch.pulseWidth);
    }
  }
  // Dividing by sqrt(copies) keeps the loudness of unison copies with random phases roughly the
  // same as the copy count rises.
  sum /= std::sqrt(static_cast<float>(voice.first.size()));
  // The sub is a square one octave below the note and stays outside the unison normalisation.
  sum += patch.subLevel * voice.sub.Next(Waveform::Square, hz * 0.5f, random);
  sum += patch.noiseLevel * random.Bipolar();
  return sum;
}

// Pitch and cutoff move smoothly enough to be recomputed once per this many samples.
constexpr int kControlInterval = 16;

struct SynthControl {
  float hz;
  float cutoff;
  float level;
};

SynthControl SynthControlAt(const SynthPatch& patch, float baseHz, float keyFactor, float t, float gate,
                            float velocity) {
  // The glide starts glideFromSemitones away from the note and decays towards it with a 20 ms time
  // constant.
  const float glide = patch.glideFromSemitones * std::exp(-t / 0.02f);
  // Vibrato depth ramps in linearly over the first 0.4 s.
  const float vibratoRamp = std::min(1.0f, t / 0.4f);
  const float vibrato = patch.vibratoCents * vibratoRamp * std::sin(kTwoPi * patch.vibratoHz * t);
  const float hz = baseHz * std::pow(2.0f, glide / 12.0f + vibrato / 1200.0f);
  const float filterLevel = EnvelopeLevel(patch.filterEnvelope, t, gate);
  // The cutoff tracks the key relative to 261.6 Hz, scales with velocity between 0.6 and 1.0, and
  // opens by envelopeOctaves at full filter envelope; 2 octaves multiply it by 4.
  const float cutoff =
      patch.cutoffHz * keyFactor * (0.6f + 0.4f * velocity) * std::pow(2.0f, patch.envelopeOctaves * filterLevel);
  return {hz, cutoff, EnvelopeLevel(patch.amp, t, gate)};
}

Mono RenderSynth(const SynthPatch& patch, float midiNote, float gate, float velocity, Random& random) {
  const float baseHz = MidiToHz(midiNote);
  const int length = SecondsToSamples(EnvelopeLength(patch.amp, gate));
  // For example, note 72 (about 523 Hz) with keyTracking 1 gives 2, while keyTracking 0 always
  // gives 1.
  const float keyFactor = std::pow(baseHz / 261.6f, patch.keyTracking);
  SynthVoice voice = MakeSynthVoice(patch, random);
  Mono out(length);
  SynthControl control{};
  // Computed one interval ahead so that each block can interpolate from `control` towards `next`.
  // At i = 0 the block spans t = 0 to 16 samples.
  SynthControl next = SynthControlAt(patch, baseHz, keyFactor, 0.0f, gate, velocity);
  for (int i = 0; i < length; ++i) {
    const int phase = i % kControlInterval;
    if (phase == 0) {
      control = next;
      const float t = static_cast<float>(i + kControlInterval) / kSampleRate;
      next = SynthControlAt(patch, baseHz, keyFactor, t, gate, velocity);
    }
    // The amplitude is interpolated between control points so that fast envelopes stay smooth.
    const float level = control.level + (next.level - control.level) * phase / kControlInterval;
    // Pitch and cutoff are held constant within each block; only the level is interpolated.
    float s = SynthOscillators(patch, voice, control.hz, random);
    s = voice.filter.Lowpass(s, control.cutoff, patch.resonance);
    // The second stage runs without resonance so that the peak comes only from the first stage.
    s = voice.filter2.Lowpass(s, control.cutoff, 0.0f);
    if (patch.drive > 0.0f) s = SoftClip(s * (1.0f + patch.drive)) / std::sqrt(1.0f + patch.drive);
    // Velocity scales the level here as well as the cutoff.
    out[i] = s * level * velocity * 0.3f;
  }
  return out;
}

// ---- FM voice -------------------------------------------------------------------------------

struct FmPair {
  float carrierPhase = 0.0f;
  float modulatorPhase = 0.0f;
  // The previous modulator output, fed back into the modulator's own phase with a delay of one
  // sample.
  float lastModulator = 0.0f;

  float Next(float hz, float ratio, float index, float feedback) {
    const float modulator = std::sin(kTwoPi * modulatorPhase + feedback * lastModulator);
    lastModulator = modulator;
    const float out = std::sin(kTwoPi * carrierPhase + index * modulator);
    carrierPhase = Wrap(carrierPhase + hz / kSampleRate);
    modulatorPhase = Wrap(modulatorPhase + hz * ratio / kSampleRate);
    return out;
  }
};

Mono RenderFm(const FmPatch& patch, float midiNote, float gate, float velocity, Random& random) {
  const float hz = MidiToHz(midiNote);
  const int length = SecondsToSamples(EnvelopeLength(patch.amp, gate));
  FmPair main{random.Uniform(), random.Uniform(), 0.0f};
  // Phases for the detuned pair are drawn even when it stays unused, so the Random sequence does
  // not depend on detuneCents.
  FmPair wide{random.Uniform(), random.Uniform(), 0.0f};
  const float wideRatio = CentsToRatio(patch.detuneCents);
  OnePole tone;
  Mono out(length);
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float index =
        patch.indexSustain + (patch.index - patch.indexSustain) * std::exp(-t / std::max(patch.indexDecay, 1e-3f));
    float s = main.Next(hz, patch.ratio, index * velocity, patch.feedback);
    if (patch.detuneCents != 0.0f) {
      // Averaging with the detuned pair keeps the peak within that of a single pair.
      s = 0.5f * (s + wide.Next(hz * wideRatio, patch.ratio, index * velocity, patch.feedback));
    }
    s = tone.Lowpass(s, patch.brightnessHz);
    out[i] = s * EnvelopeLevel(patch.amp, t, gate) * velocity * 0.3f;
  }
  return out;
}

// ---- drums ----------------------------------------------------------------------------------

// Pitched sine with a fast downward sweep: the body of kicks and toms.
Mono SweptSine(float startHz, float endHz, float sweepSeconds, float decaySeconds, float length) {
  const int samples = SecondsToSamples(length);
  Mono out(samples);
  float phase = 0.0f;
  float sweep = 1.0f;
  float level = 1.0f;
  const float sweepFactor = DecayFactor(sweepSeconds);
  const float levelFactor = DecayFactor(decaySeconds);
  for (int i = 0; i < samples; ++i) {
    // The frequency starts at startHz and approaches endHz exponentially; after sweepSeconds about
    // 37% of the gap remains.
    const float hz = endHz + (startHz - endHz) * sweep;
    phase = Wrap(phase + hz / kSampleRate);
    out[i] = std::sin(kTwoPi * phase) * level;
    sweep *= sweepFactor;
    level *= levelFactor;
  }
  return out;
}

// Noise through a band (lowHz..highHz), decaying exponentially.
Mono NoiseBurst(float lowHz, float highHz, float decaySeconds, float length, Random& random) {
  const int samples = SecondsToSamples(length);
  Mono out(samples);
  StateVariableFilter high;
  StateVariableFilter low;
  float level = 1.0f;
  const float factor = DecayFactor(decaySeconds);
  for (int i = 0; i < samples; ++i) {
    // A highpass at lowHz followed by a lowpass at highHz forms the band.
    float s = high.Highpass(random.Bipolar(), lowHz, 0.1f);
    s = low.Lowpass(s, highHz, 0.1f);
    out[i] = s * level;
    level *= factor;
  }
  return out;
}

// Six detuned squares at inharmonic ratios, high-passed: the classic drum-machine cymbal metal.
Mono MetalNoise(float baseHz, float cutoffHz, float decaySeconds, float length, Random& random) {
  constexpr std::array<float, 6> kRatios = {1.0f, 1.4826f, 1.8004f, 2.5464f, 2.6307f, 3.8968f};
  std::vector<Oscillator> oscillators;
  for (std::size_t k = 0; k < kRatios.size(); ++k) oscillators.emplace_back(random.Uniform());
  const int samples = SecondsToSamples(length);
  Mono out(samples);
  StateVariableFilter filter;
  float level = 1.0f;
  const float factor = DecayFactor(decaySeconds);
  for (int i = 0; i < samples; ++i) {
    float s = 0.0f;
    for (std::size_t k = 0; k < kRatios.size(); ++k) {
      s += oscillators[k].Next(Waveform::Square, baseHz * kRatios[k], random);
    }
    // Dividing by 6 averages the squares before 0.3 of noise is added. The highpass keeps only the
    // bright part.
    s = filter.Highpass(s / 6.0f + 0.3f * random.Bipolar(), cutoffHz, 0.3f);
    out[i] = s * level;
    level *= factor;
  }
  return out;
}

Mono Kick(const DrumPatch& p, Random& random) {
  Mono body = SweptSine(160.0f * p.tune, 46.0f * p.tune, 0.035f, 0.32f * p.decay, 0.7f * p.decay);
  // A gain of 1.6 into SoftClip flattens the peaks of the kick body.
  for (float& s : body) s = SoftClip(s * 1.6f);
  // A 20 ms noise click on the attack, louder as tone rises: 0.25 at tone 0 and 0.65 at tone 1.
  MixInto(body, NoiseBurst(1500.0f, 9000.0f, 0.004f, 0.02f, random), 0, 0.25f + 0.4f * p.tone);
  return body;
}

Mono Snare(const DrumPatch& p, Random& random) {
  // The tonal body has a fixed 0.2 s length, while the noise length scales with decay.
  Mono out = SweptSine(330.0f * p.tune, 185.0f * p.tune, 0.02f, 0.07f * p.decay, 0.2f);
  MixInto(out, NoiseBurst(1200.0f, 5000.0f + 5000.0f * p.tone, 0.13f * p.decay, 0.45f * p.decay, random), 0, 0.9f);
  return out;
}

Mono Clap(const DrumPatch& p, Random& random) {
  Mono out;
  // Three quick slaps, then the room: how a clap of several hands sounds.
  for (int hit = 0; hit < 3; ++hit) {
    // The slaps start at 0, 11 and 22 ms.
    MixInto(out, NoiseBurst(900.0f * p.tune, 2600.0f * p.tune, 0.006f, 0.02f, random), SecondsToSamples(0.011f * hit),
            0.8f);
  }
  // The longer tail starts at 33 ms, just after the third slap begins.
  MixInto(out, NoiseBurst(900.0f * p.tune, 3000.0f * p.tune, 0.09f * p.decay, 0.35f * p.decay, random),
          SecondsToSamples(0.033f), 0.6f);
  return out;
}

Mono Tom(const DrumPatch& p, float midiNote, Random& random) {
  const float hz = MidiToHz(midiNote) * p.tune;
  // Starts at 1.6 times the note's pitch and falls to it within about 50 ms.
  Mono out = SweptSine(hz * 1.6f, hz, 0.05f, 0.22f * p.decay, 0.8f * p.decay);
  MixInto(out, NoiseBurst(300.0f, 3000.0f, 0.03f, 0.1f, random), 0, 0.2f);
  return out;
}

Mono Rim(const DrumPatch& p, Random& random) {
  Mono out = SweptSine(1700.0f * p.tune, 1600.0f * p.tune, 0.01f, 0.012f, 0.08f);
  MixInto(out, NoiseBurst(2000.0f, 6000.0f, 0.008f, 0.05f, random), 0, 0.5f);
  return out;
}

Mono RenderDrum(const DrumPatch& p, float midiNote, Random& random) {
  switch (p.kind) {
    case DrumKind::Kick:
      return Kick(p, random);
    case DrumKind::Snare:
      return Snare(p, random);
    case DrumKind::ClosedHat:
      // Closed hat, open hat and crash share MetalNoise and differ in base pitch, cutoff and
      // decay. Only Tom uses midiNote.
      return MetalNoise(330.0f * p.tune, 7000.0f + 2000.0f * p.tone, 0.035f * p.decay, 0.15f * p.decay, random);
    case DrumKind::OpenHat:
      return MetalNoise(330.0f * p.tune, 6500.0f + 2000.0f * p.tone, 0.22f * p.decay, 0.9f * p.decay, random);
    case DrumKind::Crash:
      return MetalNoise(280.0f * p.tune, 3500.0f + 2000.0f * p.tone, 0.9f * p.decay, 3.5f * p.decay, random);
    case DrumKind::Shaker:
      return NoiseBurst(5000.0f, 12000.0f, 0.03f * p.decay, 0.12f * p.decay, random);
    case DrumKind::Clap:
      return Clap(p, random);
    case DrumKind::Tom:
      return Tom(p, midiNote, random);
    case DrumKind::Rim:
      return Rim(p, random);
  }
  return {};
}

}  // namespace

Mono RenderNote(const Instrument& instrument, float midiNote, float gateSeconds, float velocity, Random& random) {
  if (const auto* synth = std::get_if<SynthPatch>(&instrument)) {
    return RenderSynth(*synth, midiNote, gateSeconds, velocity, random);
  }
  if (const auto* fm = std::get_if<FmPatch>(&instrument)) {
    return RenderFm(*fm, midiNote, gateSeconds, velocity, random);
  }
  Mono drum = RenderDrum(std::get<DrumPatch>(instrument), midiNote, random);
  // Drums are scaled by velocity * 0.5 and faded over the last 10 ms, with no fade-in so the
  // attack stays sharp.
  for (float& s : drum) s *= velocity * 0.5f;
  FadeEdges(drum, 0.0f, 0.01f);
  return drum;
}

}  // namespace kestrava::assetgen
