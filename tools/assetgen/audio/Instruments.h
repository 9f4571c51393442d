// The instruments of the music: a subtractive synth voice (two detunable oscillators, sub, noise,
// resonant low-pass with its own envelope), a two-operator FM voice for bells, pads and plucks, and
// a noise/sine drum kit. Each renders one note into a fresh mono buffer.
#pragma once

#include <variant>

#include "Dsp.h"

namespace kestrava::assetgen {

struct SynthPatch {
  Waveform wave1 = Waveform::Saw;
  Waveform wave2 = Waveform::Saw;
  float wave2Level = 0.7f;
  float detuneCents = 7.0f;  // oscillator 2 against oscillator 1
  int unison = 1;            // copies of each oscillator, spread over +-unisonCents
  float unisonCents = 12.0f;
  float pulseWidth = 0.5f;
  float subLevel = 0.0f;  // square one octave below
  float noiseLevel = 0.0f;
  Envelope amp;
  Envelope filterEnvelope{0.005f, 0.3f, 0.0f, 0.2f};
  float cutoffHz = 1200.0f;
  float envelopeOctaves = 2.0f;  // how far the filter envelope opens the cutoff
  float resonance = 0.2f;
  float keyTracking = 0.5f;  // 1: cutoff follows the note one-to-one
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float drive = 0.0f;               // 0 clean .. 3 gritty
  float glideFromSemitones = 0.0f;  // starts this far off and slides in over 60 ms
};

struct FmPatch {
  float ratio = 1.0f;         // modulator frequency / carrier frequency
  float index = 2.0f;         // modulation depth at the start of the note
  float indexSustain = 0.3f;  // depth it settles to
  float indexDecay = 0.4f;    // seconds
  float feedback = 0.0f;      // modulator self-feedback, adds grit
  float detuneCents = 0.0f;   // a second detuned carrier pair for width (0: none)
  Envelope amp;
  float brightnessHz = 9000.0f;  // gentle low-pass on the result
};

enum class DrumKind { Kick, Snare, ClosedHat, OpenHat, Clap, Tom, Crash, Rim, Shaker };

struct DrumPatch {
  DrumKind kind = DrumKind::Kick;
  float tune = 1.0f;   // pitch factor
  float decay = 1.0f;  // length factor
  float tone = 0.5f;   // 0 dark .. 1 bright
};

using Instrument = std::variant<SynthPatch, FmPatch, DrumPatch>;

// velocity 0..1; the buffer includes the release tail. Drums ignore gate and, except toms,
// the note.
Mono RenderNote(const Instrument& instrument, float midiNote, float gateSeconds, float velocity, Random& random);

}  // namespace kestrava::assetgen
