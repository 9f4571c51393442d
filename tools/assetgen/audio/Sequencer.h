// A small step sequencer. Songs are data: tracks (an instrument with level, pan and effect sends),
// named note patterns written as text, sections that say which pattern each track plays, and an
// arrangement of sections.
//
// Pattern text: one token per sixteenth-note step, separated by blanks; "|" only marks bars.
//   C4  Eb3  F#2     a note (letter, optional # or b, octave); middle C is C4
//   C4+Eb4+G4        a chord
//   -                holds the previous note one more step
//   .                rest
//   suffix ! or ?    accent (velocity 1.0) or soft (0.5); plain notes have 0.8
//   x...x.o.X...     a drum token: every character is a step, x hit, X accent, o ghost, . rest
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Instruments.h"
#include "Reverb.h"

namespace kestrava::assetgen {

struct NoteEvent {
  int step = 0;              // sixteenths from the start of the pattern
  int length = 1;            // sixteenths
  std::vector<float> notes;  // MIDI note numbers
  float velocity = 0.8f;
};

struct ParsedPattern {
  int steps = 0;
  std::vector<NoteEvent> events;
};

// Fails with a message naming the bad token.
std::optional<ParsedPattern> ParsePattern(const std::string& text, std::string& error);

struct Track {
  std::string name;
  Instrument instrument;
  float gain = 1.0f;
  float pan = 0.0f;  // -1 left .. 1 right
  float reverbSend = 0.0f;
  float echoSend = 0.0f;
  float legato = 0.9f;      // share of the written length that the gate stays open
  float humanizeMs = 0.0f;  // random timing offset per note
};

struct Pattern {
  std::string name;
  std::string text;
};

// A track playing a pattern through a section, repeated as often as it fits. The pattern's n-th
// repeat is transposed by transpose[n mod size] semitones: a one-bar bass line plus {0, -4, -2, -5}
// follows a four-chord progression.
struct Part {
  std::string track;
  std::string pattern;
  std::vector<int> transpose = {0};
  float gain = 1.0f;
};

struct Section {
  std::string name;
  int bars = 4;
  std::vector<Part> parts;
};

struct Song {
  std::string file;  // relative to the game folder, e.g. "music/Menu.ogg"
  float bpm = 120.0f;
  float swing = 0.0f;  // 0 .. 0.5 of a step, delays every second sixteenth
  std::uint32_t seed = 1;
  std::vector<Track> tracks;
  std::vector<Pattern> patterns;
  std::vector<Section> sections;
  std::vector<std::string> arrangement;  // section names in playing order
  ReverbSettings reverb;
  float echoBeats = 0.75f;  // echo time in beats (dotted eighth by default)
  float echoFeedback = 0.35f;
};

float SongSeconds(const Song& song);

// Renders the song to stereo, mastered to a peak below full scale. Fails with a message when a
// part names an unknown track, pattern or section, or a pattern does not parse.
std::optional<Stereo> RenderSong(const Song& song, std::string& error);

}  // namespace kestrava::assetgen
