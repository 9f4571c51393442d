// Instrument patches shared by the songs. Envelope values are seconds (attack, decay, release)
// and a level (sustain).
#include "Songs.h"

namespace kestrava::assetgen {

namespace patch {

// DarkPad starts from this patch and keeps its three-copy unison and slow envelopes.
SynthPatch WidePad() {
  SynthPatch p;
  p.unison = 3;
  p.unisonCents = 14.0f;
  p.detuneCents = 5.0f;
  p.amp = {1.2f, 1.5f, 0.8f, 2.0f};
  p.filterEnvelope = {1.5f, 2.0f, 0.4f, 2.0f};
  p.cutoffHz = 700.0f;
  p.envelopeOctaves = 1.2f;
  p.resonance = 0.15f;
  p.keyTracking = 0.3f;
  return p;
}

// Cutoff drops from 700 to 420 Hz, and the envelope opens only 0.8 octave. A 0.3 Hz vibrato of 8
// cents adds slow drift.
SynthPatch DarkPad() {
  SynthPatch p = WidePad();
  p.wave2 = Waveform::Square;
  p.cutoffHz = 420.0f;
  p.envelopeOctaves = 0.8f;
  p.vibratoHz = 0.3f;
  p.vibratoCents = 8.0f;
  return p;
}

SynthPatch SubBass() {
  SynthPatch p;
  p.wave1 = Waveform::Sine;
  p.wave2 = Waveform::Triangle;
  p.wave2Level = 0.4f;
  p.detuneCents = 0.0f;
  p.amp = {0.02f, 0.4f, 0.9f, 0.4f};
  p.cutoffHz = 500.0f;
  p.envelopeOctaves = 0.5f;
  p.keyTracking = 0.0f;
  return p;
}

// The sub adds a square an octave below, and drive 0.8 gives light grit. GrowlBass inherits both,
// along with the square second oscillator and key tracking 0.4.
SynthPatch PulseBass() {
  SynthPatch p;
  p.wave2 = Waveform::Square;
  p.wave2Level = 0.5f;
  p.subLevel = 0.45f;
  p.amp = {0.002f, 0.18f, 0.55f, 0.06f};
  p.filterEnvelope = {0.001f, 0.14f, 0.0f, 0.1f};
  p.cutoffHz = 260.0f;
  p.envelopeOctaves = 2.6f;
  p.resonance = 0.35f;
  p.keyTracking = 0.4f;
  p.drive = 0.8f;
  return p;
}

// Drive 2.5 sits near the top of the 0 to 3 range. Twelve cents of detune between the oscillators
// and resonance 0.45 make it rougher than PulseBass.
SynthPatch GrowlBass() {
  SynthPatch p = PulseBass();
  p.detuneCents = 12.0f;
  p.amp = {0.004f, 0.3f, 0.75f, 0.1f};
  p.filterEnvelope = {0.005f, 0.3f, 0.2f, 0.2f};
  p.cutoffHz = 220.0f;
  p.envelopeOctaves = 2.2f;
  p.resonance = 0.45f;
  p.drive = 2.5f;
  return p;
}

SynthPatch SawLead() {
  SynthPatch p;
  p.wave2 = Waveform::Square;
  p.wave2Level = 0.5f;
  p.detuneCents = 9.0f;
  p.amp = {0.012f, 0.4f, 0.75f, 0.25f};
  p.filterEnvelope = {0.02f, 0.5f, 0.35f, 0.3f};
  p.cutoffHz = 1100.0f;
  p.envelopeOctaves = 1.6f;
  p.resonance = 0.25f;
  p.vibratoHz = 5.5f;
  p.vibratoCents = 14.0f;
  p.glideFromSemitones = -0.6f;
  return p;
}

// Keeps SawLead's vibrato, envelopes and the glide from 0.6 semitone below, swapping only the
// waves, pulse width and cutoff.
SynthPatch SquareLead() {
  SynthPatch p = SawLead();
  p.wave1 = Waveform::Square;
  p.pulseWidth = 0.35f;
  p.wave2 = Waveform::Saw;
  p.wave2Level = 0.35f;
  p.cutoffHz = 1400.0f;
  return p;
}

SynthPatch BrassStab() {
  SynthPatch p;
  p.unison = 2;
  p.unisonCents = 10.0f;
  p.amp = {0.02f, 0.25f, 0.55f, 0.15f};
  p.filterEnvelope = {0.04f, 0.25f, 0.25f, 0.15f};
  p.cutoffHz = 600.0f;
  p.envelopeOctaves = 2.0f;
  p.resonance = 0.2f;
  return p;
}

SynthPatch SoftPulse() {
  SynthPatch p;
  p.wave1 = Waveform::Square;
  p.wave2 = Waveform::Triangle;
  p.pulseWidth = 0.3f;
  p.amp = {0.003f, 0.2f, 0.2f, 0.15f};
  p.filterEnvelope = {0.002f, 0.15f, 0.0f, 0.1f};
  p.cutoffHz = 900.0f;
  p.envelopeOctaves = 1.8f;
  p.resonance = 0.3f;
  return p;
}

// wave2Level 0 leaves only the noise oscillator. With key tracking 0, the note does not move the
// cutoff. Opened 4.5 octaves, the cutoff of 300 Hz rises to about 300 × 2^4.5 ≈ 6.8 kHz over the
// 3.5 s filter attack.
SynthPatch NoiseRiser() {
  SynthPatch p;
  p.wave1 = Waveform::Noise;
  p.wave2Level = 0.0f;
  p.amp = {2.5f, 1.0f, 1.0f, 0.3f};
  p.filterEnvelope = {3.5f, 1.0f, 1.0f, 0.3f};
  p.cutoffHz = 300.0f;
  p.envelopeOctaves = 4.5f;
  p.resonance = 0.5f;
  p.keyTracking = 0.0f;
  return p;
}

// Ratio 3.5 is not a whole number, so the modulator adds partials that are not harmonics of the
// note. GlassPluck's ratio of 2.0 keeps them harmonic.
FmPatch Bell() {
  FmPatch p;
  p.ratio = 3.5f;
  p.index = 3.0f;
  p.indexSustain = 0.4f;
  p.indexDecay = 0.5f;
  p.detuneCents = 6.0f;
  p.amp = {0.002f, 2.2f, 0.0f, 1.2f};
  return p;
}

FmPatch GlassPluck() {
  FmPatch p;
  p.ratio = 2.0f;
  p.index = 3.5f;
  p.indexSustain = 0.2f;
  p.indexDecay = 0.12f;
  p.amp = {0.001f, 0.5f, 0.0f, 0.2f};
  p.brightnessHz = 7000.0f;
  return p;
}

// Ratio 1.414, near the square root of two, gives the inharmonic tone. indexSustain 1.0 keeps much
// of the starting depth of 4, and feedback 0.3 adds grit.
FmPatch AlienBell() {
  FmPatch p;
  p.ratio = 1.414f;
  p.index = 4.0f;
  p.indexSustain = 1.0f;
  p.indexDecay = 0.6f;
  p.feedback = 0.3f;
  p.detuneCents = 9.0f;
  p.amp = {0.004f, 1.2f, 0.3f, 0.8f};
  p.brightnessHz = 6000.0f;
  return p;
}

// The fields are kind, tune, decay and tone. Only Kick sets tune and only Snare sets tone; all
// others use 1, 1 and 0.5.
DrumPatch Kick(float tune) { return {DrumKind::Kick, tune, 1.0f, 0.5f}; }
DrumPatch Snare(float tone) { return {DrumKind::Snare, 1.0f, 1.0f, tone}; }
DrumPatch Clap() { return {DrumKind::Clap, 1.0f, 1.0f, 0.5f}; }
DrumPatch ClosedHat() { return {DrumKind::ClosedHat, 1.0f, 1.0f, 0.5f}; }
DrumPatch OpenHat() { return {DrumKind::OpenHat, 1.0f, 1.0f, 0.5f}; }
DrumPatch Crash() { return {DrumKind::Crash, 1.0f, 1.0f, 0.5f}; }
DrumPatch Tom() { return {DrumKind::Tom, 1.0f, 1.0f, 0.5f}; }
DrumPatch Shaker() { return {DrumKind::Shaker, 1.0f, 1.0f, 0.5f}; }
DrumPatch Rim() { return {DrumKind::Rim, 1.0f, 1.0f, 0.5f}; }

}  // namespace patch

// steps counts the note itself. For example, Held("D2", 4) gives "D2 - - -". A steps value of 1 or
// less gives just the note.
std::string Held(const std::string& note, int steps) {
  std::string text = note;
  for (int i = 1; i < steps; ++i) text += " -";
  return text;
}

// Rest(3) gives ". . .", and Rest(0) gives an empty string.
std::string Rest(int steps) {
  std::string text;
  for (int i = 0; i < steps; ++i) text += i ? " ." : ".";
  return text;
}

// For each chord, 'x' places the chord and 'X' places the chord followed by '!'. Any other rhythm
// character is copied as is. A " |" is added after every chord, so the text also ends with a bar
// mark.
std::string Strum(const std::vector<std::string>& chords, const std::string& rhythm) {
  std::string text;
  for (const std::string& chord : chords) {
    for (char c : rhythm) {
      if (!text.empty()) text += ' ';
      if (c == 'x')
        text += chord;
      else if (c == 'X')
        text += chord + "!";
      else
        text += c;
    }
    text += " |";
  }
  return text;
}

// Digits index into the chord, and a digit past the chord's end becomes '.'. '-' is kept and every
// other character becomes '.'. For example, {{"C3","E3","G3"}} with "01-5" gives "C3 E3 - . |".
std::string Arpeggio(const std::vector<std::vector<std::string>>& chords, const std::string& rhythm) {
  std::string text;
  for (const auto& chord : chords) {
    for (char c : rhythm) {
      if (!text.empty()) text += ' ';
      const auto index = static_cast<std::size_t>(c - '0');
      if (c >= '0' && c <= '9' && index < chord.size())
        text += chord[index];
      else
        text += c == '-' ? '-' : '.';
    }
    text += " |";
  }
  return text;
}

// steps includes the hit. For example, Once("X", 32) is one hit plus 31 rests, and Once("X", 1)
// leaves a trailing space from the empty Rest(0).
std::string Once(const std::string& hit, int steps) { return hit + " " + Rest(steps - 1); }

// Songs are returned in the order Menu, Earth, Space, Mars.
std::vector<Song> AllSongs() { return {MenuSong(), EarthSong(), SpaceSong(), MarsSong()}; }

}  // namespace kestrava::assetgen
