/*
 * Implements the sound generator's building blocks: a xorshift random source, an oscillator that
 * advances a 0..1 phase each sample, an ADSR envelope computed as a pure function of time,
 * state-variable and one-pole filters that keep memory between samples, and helpers that fade,
 * trim, normalise and mix whole buffers. Oscillators and filters must be fed samples one after
 * another in order, because every call moves their phase or filter state. The envelope and sweep
 * functions can be asked about any time in any order.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace kestrava::assetgen {

std::uint32_t Random::Next() {
  // The shifts 13, 17 and 5 mix the state; a state of zero would stay zero forever, which the
  // constructor's seed substitution prevents.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Keeps the top 24 bits and divides by 2^24, giving values from 0 up to but never reaching 1.
float Random::Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

float Random::Bipolar() { return Uniform() * 2.0f - 1.0f; }

// Note 69 gives 440 Hz; each 12 notes double it, so note 81 gives 880 Hz.
float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Rounded to the nearest sample; 0.5 s gives 22050, and negative times give 0.
int SecondsToSamples(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate))); }

namespace {

// Correction of a naive discontinuity at phase 0, spread over one sample on each side.
float PolyBlep(float t, float dt) {
  // Just after the wrap, t/dt runs 0..1 and the correction runs from -1 up to 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  // Just before the wrap, the correction runs from 0 up to 1, mirroring the branch above.
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

}  // namespace

float Oscillator::Next(Waveform wave, float hz, Random& random, float pulseWidth) {
  // The per-sample phase step, capped below half a cycle so the PolyBLEP windows on either side of
  // an edge never overlap.
  const float dt = std::clamp(hz / kSampleRate, 0.0f, 0.49f);
  const float t = phase_;
  float out = 0.0f;
  switch (wave) {
    case Waveform::Sine:
      out = std::sin(kTwoPi * t);
      break;
    case Waveform::Triangle:
      out = 4.0f * std::fabs(t - 0.5f) - 1.0f;
      break;
    case Waveform::Saw:
      // The naive saw drops from +1 to -1 at the wrap; subtracting the correction rounds that jump
      // off over two samples.
      out = 2.0f * t - 1.0f - PolyBlep(t, dt);
      break;
    case Waveform::Square: {
      // Moves the falling edge to phase 0 of a shifted phase, so the same correction applies
      // there. Example: width 0.5 at t = 0.5 gives a shifted phase of 0.
      float shifted = t + 1.0f - pulseWidth;
      if (shifted >= 1.0f) shifted -= 1.0f;
      out = (t < pulseWidth ? 1.0f : -1.0f) + PolyBlep(t, dt) - PolyBlep(shifted, dt);
      break;
    }
    case Waveform::Noise:
      out = random.Bipolar();
      break;
  }
  phase_ += dt;
  // Single subtraction suffices because dt is capped at 0.49.
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return out;
}

namespace {

// Exponential segments reach about 0.7 % of their distance at the end of their time.
constexpr float kSegmentSteepness = 5.0f;

float LevelBeforeRelease(const Envelope& env, float t) {
  // A linear rise from 0 to 1; with zero attack this branch never runs, because t is already at
  // least 0.
  if (t < env.attack) return t / env.attack;
  const float sinceDecay = t - env.attack;
  const float decayTime = std::max(env.decay, 1e-4f);
  // exp(-5) is about 0.0067, so with sustain 0.7 the level is about 0.702 at the end of the decay
  // time.
  return env.sustain + (1.0f - env.sustain) * std::exp(-kSegmentSteepness * sinceDecay / decayTime);
}

}  // namespace

float EnvelopeLevel(const Envelope& env, float t, float gate) {
  if (t < 0.0f) return 0.0f;
  if (t < gate) return LevelBeforeRelease(env, t);
  const float release = std::max(env.release, 1e-3f);
  const float sinceRelease = t - gate;
  // The release floor of 1e-3 matches EnvelopeLength, so the level is exactly 0 from that length
  // on.
  if (sinceRelease >= release) return 0.0f;
  const float start = LevelBeforeRelease(env, gate);
  // The linear factor pulls the exponential tail to exactly zero, so notes never end in a click.
  return start * std::exp(-kSegmentSteepness * sinceRelease / release) * (1.0f - sinceRelease / release);
}

float EnvelopeLength(const Envelope& env, float gate) { return gate + std::max(env.release, 1e-3f); }

void StateVariableFilter::Tune(float cutoffHz, float resonance) {
  cutoff_ = cutoffHz;
  resonance_ = resonance;
  const float hz = std::clamp(cutoffHz, 10.0f, 0.45f * kSampleRate);
  const float g = std::tan(kPi * hz / kSampleRate);
  // Resonance 0 gives damping 2 (no peak); the clamp to 0.99 and the 0.02 floor keep damping above
  // zero, so the filter cannot self-oscillate without bound.
  k_ = std::max(0.02f, 2.0f * (1.0f - std::clamp(resonance, 0.0f, 0.99f)));
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

StateVariableFilter::Outputs StateVariableFilter::Process(float input, float cutoffHz, float resonance) {
  // The cached values start at -1, so the first call always computes coefficients.
  if (cutoffHz != cutoff_ || resonance != resonance_) Tune(cutoffHz, resonance);
  const float v3 = input - s2_;
  const float v1 = a1_ * s1_ + a2_ * v3;
  const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2.0f * v1 - s1_;
  s2_ = 2.0f * v2 - s2_;
  return {v2, v1, input - k_ * v1 - v2};
}

float OnePole::Lowpass(float input, float cutoffHz) {
  // At 20 Hz the feedback factor a is about 0.99715; cutoffs below 1 Hz are raised to 1 Hz.
  const float a = std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / kSampleRate);
  state_ = input * (1.0f - a) + state_ * a;
  return state_;
}

float SoftClip(float x) { return std::tanh(x); }

float SweepValue(float start, float end, float position, float curve) {
  const float p = std::clamp(position, 0.0f, 1.0f);
  // With curve 2, halfway gives 1 - 0.25 = 0.75 of the way; with curve 0.6, only about 0.34.
  const float shaped = 1.0f - std::pow(1.0f - p, std::max(curve, 0.05f));
  // When both ends are positive the sweep is geometric, even steps in ratio. Example: 95 to 45
  // passes 95·(45/95)^0.75 at shaped 0.75. Zero or negative ends fall back to linear.
  if (start > 0.0f && end > 0.0f) return start * std::pow(end / start, shaped);
  return start + (end - start) * shaped;
}

void FadeEdges(Mono& samples, float fadeInSeconds, float fadeOutSeconds) {
  const int total = static_cast<int>(samples.size());
  const int in = std::min(total, SecondsToSamples(fadeInSeconds));
  const int out = std::min(total, SecondsToSamples(fadeOutSeconds));
  // A raised cosine whose first factor is 0, so the first sample becomes silent. A zero-length
  // fade skips the loop, which also avoids dividing by zero.
  for (int i = 0; i < in; ++i) samples[i] *= 0.5f - 0.5f * std::cos(kPi * i / in);
  // Mirrors the fade-in from the last sample backwards. Fades longer than half the buffer overlap
  // and multiply.
  for (int i = 0; i < out; ++i) samples[total - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * i / out);
}

void TrimSilence(Mono& samples, float threshold) {
  auto last = samples.size();
  while (last > 0 && std::fabs(samples[last - 1]) < threshold) --last;
  // Only the tail is cut, leading quiet samples stay; a buffer quieter than the threshold
  // throughout ends up empty.
  samples.resize(last);
}

float PeakLevel(const Mono& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void NormalisePeak(Mono& samples, float peak) {
  const float current = PeakLevel(samples);
  // Silence is left as it is rather than divided by zero.
  if (current <= 0.0f) return;
  for (float& s : samples) s *= peak / current;
}

void NormalisePeak(Stereo& samples, float peak) {
  // One factor for both channels, so the louder side reaches the peak and the balance between
  // sides is kept.
  const float current = std::max(PeakLevel(samples.left), PeakLevel(samples.right));
  if (current <= 0.0f) return;
  for (float& s : samples.left) s *= peak / current;
  for (float& s : samples.right) s *= peak / current;
}

void MixInto(Mono& target, const Mono& source, int offset, float gain) {
  const auto end = static_cast<std::size_t>(offset) + source.size();
  // The target grows with zeros to fit, so a source can be mixed in past the current end.
  if (target.size() < end) target.resize(end, 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

void MixInto(Stereo& target, const Mono& source, int offset, float gain, float pan) {
  // Equal-power pan, scaled so that the centre keeps unity gain on each side.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
  MixInto(target.left, source, offset, gain * std::cos(angle) * std::sqrt(2.0f));
  MixInto(target.right, source, offset, gain * std::sin(angle) * std::sqrt(2.0f));
}

void RemoveDcOffset(Mono& samples) {
  // A 20 Hz high-pass: keeps sub-bass, removes the offset that asymmetric shaping leaves.
  OnePole lowpass;
  // Subtracting a low-pass from the signal leaves a high-pass; the filter starts from 0 on each
  // call, so buffers do not affect each other.
  for (float& s : samples) s = s - lowpass.Lowpass(s, 20.0f);
}

}  // namespace kestrava::assetgen
