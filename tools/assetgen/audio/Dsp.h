// Building blocks of the sound generator: a seeded random source, band-limited oscillators,
// envelopes, filters and buffer helpers. All audio is float at kSampleRate, nominal range -1..1.
#pragma once

#include <cstdint>
#include <vector>

namespace kestrava::assetgen {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Mono = std::vector<float>;

struct Stereo {
  Mono left;
  Mono right;
};

// xorshift32: the generated files must be identical on every build, so no library randomness.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t Next();
  float Uniform();  // 0 .. 1
  float Bipolar();  // -1 .. 1
  float Range(float low, float high) { return low + (high - low) * Uniform(); }

 private:
  std::uint32_t state_;
};

float MidiToHz(float note);
int SecondsToSamples(float seconds);

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

// Phase-accumulating oscillator; saw and square use PolyBLEP so high notes do not alias.
class Oscillator {
 public:
  explicit Oscillator(float startPhase = 0.0f) : phase_(startPhase) {}
  float Next(Waveform wave, float hz, Random& random, float pulseWidth = 0.5f);

 private:
  float phase_;  // 0 .. 1
};

// Attack, decay and release in seconds; sustain is a level 0..1. The release starts at the end
// of the gate, from whatever level the envelope had reached.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
};

float EnvelopeLevel(const Envelope& env, float t, float gate);
float EnvelopeLength(const Envelope& env, float gate);

// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample.
// The coefficients are recomputed only when cutoff or resonance change.
class StateVariableFilter {
 public:
  struct Outputs {
    float low;
    float band;
    float high;
  };
  // resonance 0 .. ~0.95; higher values ring.
  Outputs Process(float input, float cutoffHz, float resonance);
  float Lowpass(float in, float hz, float res) { return Process(in, hz, res).low; }
  float Bandpass(float in, float hz, float res) { return Process(in, hz, res).band; }
  float Highpass(float in, float hz, float res) { return Process(in, hz, res).high; }

 private:
  void Tune(float cutoffHz, float resonance);

  float s1_ = 0.0f;
  float s2_ = 0.0f;
  float cutoff_ = -1.0f;
  float resonance_ = -1.0f;
  float k_ = 2.0f;
  float a1_ = 0.0f;
  float a2_ = 0.0f;
  float a3_ = 0.0f;
};

class OnePole {
 public:
  float Lowpass(float input, float cutoffHz);
  float Highpass(float input, float cutoffHz) { return input - Lowpass(input, cutoffHz); }

 private:
  float state_ = 0.0f;
};

float SoftClip(float x);

// Interpolates from start to end over 0..1; curve > 1 moves quickly first (exponential-like
// sweeps for pitch and cutoff), 1 is linear.
float SweepValue(float start, float end, float position, float curve);

void FadeEdges(Mono& samples, float fadeInSeconds, float fadeOutSeconds);
void TrimSilence(Mono& samples, float threshold);
float PeakLevel(const Mono& samples);
void NormalisePeak(Mono& samples, float peak);
void NormalisePeak(Stereo& samples, float peak);
void MixInto(Mono& target, const Mono& source, int offset, float gain);
void MixInto(Stereo& target, const Mono& source, int offset, float gain, float pan);
void RemoveDcOffset(Mono& samples);

}  // namespace kestrava::assetgen
