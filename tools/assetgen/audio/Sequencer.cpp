/*
 * Turns a Song into a mastered stereo buffer. IndexSong parses every pattern's text into note
 * events through PatternBuilder and maps tracks, patterns and sections by name before anything is
 * rendered. RenderSong then walks the arrangement, and each part repeats its pattern across its
 * section, rendering every note into a dry bus and two effect-send buses. One Random seeded from
 * the song is drawn from in rendering order, so reordering parts or events changes the result. The
 * sends then go through reverb and echo, are added to the dry bus, and the sum is mastered.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace kestrava::assetgen {

namespace {

constexpr float kPlainVelocity = 0.8f;
constexpr float kReverbTailSeconds = 4.0f;
constexpr float kMasterPeak = 0.89f;  // about -1 dBFS, headroom for the encoder's overshoot

// Gives the MIDI number 12 * (octave + 1) + semitone: "C4" is 60, "Eb3" is 12*4 + 4 - 1 = 51,
// "F#2" is 12*3 + 6 = 42. The octave must be one digit ending the text.
std::optional<float> ParseNoteName(const std::string& text) {
  static const std::map<char, int> kSemitones = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (text.size() < 2 || !kSemitones.count(text[0])) return std::nullopt;
  int semitone = kSemitones.at(text[0]);
  std::size_t pos = 1;
  if (text[pos] == '#' || text[pos] == 'b') {
    semitone += text[pos] == '#' ? 1 : -1;
    ++pos;
  }
  if (pos + 1 != text.size() || text[pos] < '0' || text[pos] > '9') return std::nullopt;
  const int octave = text[pos] - '0';
  return static_cast<float>(12 * (octave + 1) + semitone);
}

// A lone "-" or "." also counts, so holds and rests in melodic patterns go through AddDrumToken
// too.
bool IsDrumToken(const std::string& token) { return token.find_first_not_of("xXo.-") == std::string::npos; }

// steps_ counts sixteenths so far; open_ says whether the last event may still be lengthened, so a
// hold after a rest only advances time.
class PatternBuilder {
 public:
  void Rest() {
    open_ = false;
    ++steps_;
  }
  void Hold() {
    if (open_) ++pattern_.events.back().length;
    ++steps_;
  }
  void Hit(std::vector<float> notes, float velocity) {
    pattern_.events.push_back({steps_, 1, std::move(notes), velocity});
    open_ = true;
    ++steps_;
  }
  ParsedPattern Finish() {
    pattern_.steps = steps_;
    return pattern_;
  }

 private:
  ParsedPattern pattern_;
  int steps_ = 0;
  bool open_ = false;
};

// Every hit is note 60; X gives velocity 1.0, o 0.45, x the plain 0.8.
void AddDrumToken(PatternBuilder& builder, const std::string& token) {
  for (char c : token) {
    if (c == '.')
      builder.Rest();
    else if (c == '-')
      builder.Hold();
    else
      builder.Hit({60.0f}, c == 'X' ? 1.0f : c == 'o' ? 0.45f : kPlainVelocity);
  }
}

bool AddNoteToken(PatternBuilder& builder, std::string token) {
  float velocity = kPlainVelocity;
  // A bare "!" is empty after pop_back and then fails on the empty chord below.
  if (token.back() == '!' || token.back() == '?') {
    velocity = token.back() == '!' ? 1.0f : 0.5f;
    token.pop_back();
  }
  std::vector<float> notes;
  std::stringstream chord(token);
  std::string name;
  while (std::getline(chord, name, '+')) {
    const auto note = ParseNoteName(name);
    if (!note) return false;
    notes.push_back(*note);
  }
  if (notes.empty()) return false;
  builder.Hit(std::move(notes), velocity);
  return true;
}

}  // namespace

// Example: "C4 - - . | x" gives an event at step 0 of length 3 and a hit at step 4, 5 steps in
// all, since "|" adds none.
std::optional<ParsedPattern> ParsePattern(const std::string& text, std::string& error) {
  PatternBuilder builder;
  std::stringstream stream(text);
  std::string token;
  while (stream >> token) {
    if (token == "|") continue;
    if (IsDrumToken(token)) {
      AddDrumToken(builder, token);
    } else if (!AddNoteToken(builder, token)) {
      error = "bad note \"" + token + "\"";
      return std::nullopt;
    }
  }
  ParsedPattern pattern = builder.Finish();
  // Refused because RenderPart advances by pattern.steps and would never end with zero.
  if (pattern.steps == 0) {
    error = "empty pattern";
    return std::nullopt;
  }
  return pattern;
}

namespace {

// One sixteenth, a quarter note over four: 60 / 126 / 4 ≈ 0.119 s at 126 BPM.
float StepSeconds(const Song& song) { return 60.0f / song.bpm / 4.0f; }

int SectionSteps(const Section& section) { return section.bars * 16; }

struct Buses {
  Stereo dry;
  Stereo reverbSend;
  Stereo echoSend;
};

// Holds pointers into the song's vectors, so the song must outlive it; a repeated name keeps the
// last entry.
struct SongIndex {
  std::map<std::string, const Track*> tracks;
  std::map<std::string, ParsedPattern> patterns;
  std::map<std::string, const Section*> sections;
};

std::optional<SongIndex> IndexSong(const Song& song, std::string& error) {
  SongIndex index;
  for (const Track& track : song.tracks) index.tracks[track.name] = &track;
  for (const Section& section : song.sections) index.sections[section.name] = &section;
  for (const Pattern& pattern : song.patterns) {
    auto parsed = ParsePattern(pattern.text, error);
    if (!parsed) {
      error = song.file + ": pattern " + pattern.name + ": " + error;
      return std::nullopt;
    }
    index.patterns[pattern.name] = std::move(*parsed);
  }
  return index;
}

void MixNote(Buses& buses, const Track& track, const Mono& note, int offset, float gain) {
  MixInto(buses.dry, note, offset, gain, track.pan);
  if (track.reverbSend > 0.0f) MixInto(buses.reverbSend, note, offset, gain * track.reverbSend, track.pan);
  if (track.echoSend > 0.0f) MixInto(buses.echoSend, note, offset, gain * track.echoSend, track.pan);
}

struct Placement {
  const Song& song;
  const Track& track;
  const Part& part;
  int sectionStartStep;
  int sectionSteps;
};

// The gate is the written length clipped at the section end, times legato, but at least 20 ms: 4
// steps at 126 BPM with legato 0.7 gate about 0.33 s. Odd steps are delayed by swing, and
// humanizeMs scales a random shift.
void RenderEvent(Buses& buses, const Placement& where, const NoteEvent& event, int step, int transpose,
                 Random& random) {
  const float stepSeconds = StepSeconds(where.song);
  const int length = std::min(event.length, where.sectionSteps - step);
  float start = (where.sectionStartStep + step) * stepSeconds;
  if (step % 2 == 1) start += where.song.swing * stepSeconds;
  start += where.track.humanizeMs * 0.001f * random.Bipolar();
  const float gate = std::max(0.02f, length * stepSeconds * where.track.legato);
  // A triad plays each note at 1/sqrt(3) ≈ 0.577; parsed events always hold at least one note.
  const float chordGain = 1.0f / std::sqrt(static_cast<float>(event.notes.size()));
  for (float note : event.notes) {
    Mono rendered = RenderNote(where.track.instrument, note + transpose, gate, event.velocity, random);
    MixNote(buses, where.track, rendered, SecondsToSamples(std::max(0.0f, start)),
            where.track.gain * where.part.gain * chordGain);
  }
}

// Repeat n uses transpose[n mod size]: a 16-step bass in an 8-bar section runs once through an
// 8-entry list. A repeat that overruns the section is cut there.
void RenderPart(Buses& buses, const Placement& where, const ParsedPattern& pattern, Random& random) {
  const std::vector<int>& transposes = where.part.transpose;
  int repeat = 0;
  for (int offset = 0; offset < where.sectionSteps; offset += pattern.steps, ++repeat) {
    const int transpose = transposes.empty() ? 0 : transposes[repeat % transposes.size()];
    for (const NoteEvent& event : pattern.events) {
      const int step = offset + event.step;
      if (step < where.sectionSteps) RenderEvent(buses, where, event, step, transpose, random);
    }
  }
}

bool RenderSection(Buses& buses, const Song& song, const SongIndex& index, const Section& section, int startStep,
                   Random& random, std::string& error) {
  for (const Part& part : section.parts) {
    const auto track = index.tracks.find(part.track);
    const auto pattern = index.patterns.find(part.pattern);
    if (track == index.tracks.end() || pattern == index.patterns.end()) {
      error = song.file + ": section " + section.name + " names unknown track or pattern " + part.track + "/" +
              part.pattern;
      return false;
    }
    RenderPart(buses, {song, *track->second, part, startStep, SectionSteps(section)}, pattern->second, random);
  }
  return true;
}

void AddScaled(Stereo& target, const Stereo& source, float gain) {
  target.left.resize(std::max(target.left.size(), source.left.size()), 0.0f);
  target.right.resize(target.left.size(), 0.0f);
  for (std::size_t i = 0; i < source.left.size(); ++i) {
    target.left[i] += source.left[i] * gain;
    target.right[i] += source.right[i] * gain;
  }
}

// A gentle high shelf (about +3.5 dB above 2.5 kHz): the synth voices are low-passed and the mix
// would otherwise sound dull on small speakers.
void Brighten(Mono& samples) {
  OnePole lowpass;
  for (float& s : samples) s += 0.5f * (s - lowpass.Lowpass(s, 2500.0f));
}

// Glue for the mix: a gentle tanh saturation takes the sharpest drum peaks down a few dB before
// the final peak normalisation, so the music plays louder without audible clipping.
void Master(Stereo& mix) {
  for (Mono* channel : {&mix.left, &mix.right}) {
    RemoveDcOffset(*channel);
    Brighten(*channel);
  }
  // Normalising to full scale first makes the 1.5x drive into SoftClip bite equally whatever the
  // mix level; the result is then scaled to kMasterPeak.
  NormalisePeak(mix, 1.0f);
  for (Mono* channel : {&mix.left, &mix.right}) {
    for (float& s : *channel) s = SoftClip(1.5f * s);
  }
  NormalisePeak(mix, kMasterPeak);
  FadeEdges(mix.left, 0.005f, 1.0f);
  FadeEdges(mix.right, 0.005f, 1.0f);
}

}  // namespace

// The mission song's 60 bars are 960 steps, about 114 s at 126 BPM; unknown names add nothing.
float SongSeconds(const Song& song) {
  int steps = 0;
  for (const std::string& name : song.arrangement) {
    for (const Section& section : song.sections) {
      if (section.name == name) steps += SectionSteps(section);
    }
  }
  return steps * StepSeconds(song);
}

std::optional<Stereo> RenderSong(const Song& song, std::string& error) {
  auto index = IndexSong(song, error);
  if (!index) return std::nullopt;
  // Each bus gets the song plus a fixed tail, so the effects ring out inside the buffers.
  const std::size_t reserve = SecondsToSamples(SongSeconds(song) + kReverbTailSeconds);
  Buses buses;
  for (Stereo* bus : {&buses.dry, &buses.reverbSend, &buses.echoSend}) {
    bus->left.assign(reserve, 0.0f);
    bus->right.assign(reserve, 0.0f);
  }
  Random random(song.seed);
  int step = 0;
  for (const std::string& name : song.arrangement) {
    const auto section = index->sections.find(name);
    if (section == index->sections.end()) {
      error = song.file + ": unknown section " + name;
      return std::nullopt;
    }
    if (!RenderSection(buses, song, *index, *section->second, step, random, error)) return std::nullopt;
    step += SectionSteps(*section->second);
  }
  // 0.75 beats at 126 BPM is 0.75 * 60 / 126 ≈ 0.357 s.
  const float echoSeconds = song.echoBeats * 60.0f / song.bpm;
  Stereo mix = std::move(buses.dry);
  // Tail 0 because the sends already end in kReverbTailSeconds of silence.
  AddScaled(mix, ApplyReverb(buses.reverbSend, song.reverb, 0.0f), 1.0f);
  AddScaled(mix, ApplyEcho(buses.echoSend, {echoSeconds, song.echoFeedback, 3500.0f}, 0.0f), 1.0f);
  // Cuts effect tails back so the output is the song plus four seconds.
  mix.left.resize(reserve);
  mix.right.resize(reserve);
  Master(mix);
  return mix;
}

}  // namespace kestrava::assetgen
