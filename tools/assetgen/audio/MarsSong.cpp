// Mission music: C# minor at 96 BPM in a heavy half-time feel. A distorted bass, dark pads, an
// inharmonic FM bell for the alien theme and a nervous sixteenth pulse. Sections: intro - theme A
// - theme B with toms - theme A - ending.
#include "Songs.h"

namespace kestrava::assetgen {

namespace {

// Eight chords, one per bar once Strum stretches each over the sixteen-step rhythm "x" plus
// fifteen "-".
const std::vector<std::string> kChordsA = {"C#3+E3+G#3", "C#3+E3+G#3", "D3+F#3+A3", "C#3+E3+G#3",
                                           "C#3+E3+G#3", "C#3+E3+G#3", "A2+C#3+E3", "G#2+B#2+D#3"};
const std::vector<std::string> kChordsB = {"A2+C#3+E3", "B2+D#3+F#3", "C#3+E3+G#3",  "C#3+E3+G#3",
                                           "A2+C#3+E3", "B2+D#3+F#3", "G#2+B#2+D#3", "G#2+B#2+D#3"};
// Semitones from C# to the root of each kChordsA chord, in the same order: D is 1 above, A is 4
// below and G# is 5 below. The bass and pulse patterns are written on C#, and the sections pass
// these lists alongside them.
const std::vector<int> kRootsA = {0, 0, 1, 0, 0, 0, -4, -5};
// The same offsets for kChordsB: A is -4, B is -2, C# is 0 and G# is -5.
const std::vector<int> kRootsB = {-4, -2, 0, 0, -4, -2, -5, -5};

// The first string of each section entry names one of these tracks, so a rename here must be
// matched in MarsSections.
std::vector<Track> MarsTracks() {
  return {
      {"kick", patch::Kick(0.85f), 1.0f, 0.0f, 0.05f, 0.0f, 1.0f, 0.0f},
      {"snare", patch::Snare(0.35f), 0.65f, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f},
      {"hat", patch::ClosedHat(), 0.22f, 0.3f, 0.05f, 0.0f, 1.0f, 3.0f},
      {"ohat", patch::OpenHat(), 0.16f, -0.3f, 0.1f, 0.0f, 1.0f, 0.0f},
      {"crash", patch::Crash(), 0.3f, 0.2f, 0.3f, 0.0f, 1.0f, 0.0f},
      {"toms", patch::Tom(), 0.7f, -0.15f, 0.4f, 0.0f, 1.0f, 0.0f},
      {"bass", patch::GrowlBass(), 0.75f, 0.0f, 0.0f, 0.0f, 0.85f, 0.0f},
      {"pad", patch::DarkPad(), 0.45f, 0.0f, 0.6f, 0.0f, 1.0f, 0.0f},
      {"pulse", patch::SoftPulse(), 0.2f, 0.4f, 0.2f, 0.35f, 0.5f, 0.0f},
      {"bell", patch::AlienBell(), 0.4f, -0.15f, 0.45f, 0.35f, 0.9f, 0.0f},
      {"riser", patch::NoiseRiser(), 0.22f, 0.0f, 0.4f, 0.0f, 1.0f, 0.0f},
  };
}

// Bars are sixteen steps between '|' marks. A note is followed by the '-' steps Held appends, and
// '.' is the step Rest emits. A trailing '!' is the mark Strum adds for an 'X' step.
std::vector<Pattern> MarsPatterns() {
  // Lengths are matched to sections: crash spans 128 steps, eight bars, so it strikes once per
  // eight-bar section; riser is 32 silent steps plus 32 held, 64 in all, filling the four-bar
  // intro; endhit is 32 steps for the two-bar end. kickB adds one hit on step 15.
  return {
      {"kick", "X.....x...x....."},
      {"kickB", "X.....x...x...x."},
      {"snare", "........X......."},
      {"hat", "x.x.x.x.x.x.x.xo"},
      {"ohat", "......x.......x."},
      {"crash", Once("X", 128)},
      {"toms", Rest(8) + " G#2 . E2 . | " + Rest(12) + " C#3 G#2 E2 C#2"},
      {"bass", "C#2! . C#2 C#2 . . C#2 . C#2! . . C#3 C#2 . G#1 ."},
      {"pulse", "C#4 C#4 G#4 C#4 C#5 C#4 G#4 C#4 C#4 G#4 C#5 G#4 C#4 C#4 G#4 C#5"},
      {"padA", Strum(kChordsA, "x---------------")},
      {"padB", Strum(kChordsB, "x---------------")},
      {"bellA",
       "C#5 - - - - - G#4 - - - C#5 - E5 - - - | D#5 - - - C#5 - - - B4 - - - G#4 - - - | "
       "A4 - - - - - D5 - - - F#5 - - - E5 - | C#5 - - - - - - - - - - - . . . . | "
       "G#5 - - - - - E5 - - - C#5 - E5 - F#5 - | G#5 - - - B5 - - - A5 - - - G#5 - - - | "
       "E5 - - - - - C#5 - - - A4 - - - C#5 - | B#4 - - - - - - - D#5 - - - G#5 - - -"},
      {"bellB",
       "E5 - - - - - - - C#5 - - - E5 - - - | F#5 - - - - - - - D#5 - - - B4 - - - | "
       "G#5 - - - - - - - E5 - - - C#5 - - - | C#6 - - - B5 - - - G#5 - - - E5 - - - | "
       "A5 - - - - - - - E5 - - - C#5 - - - | B5 - - - - - - - F#5 - - - D#5 - - - | "
       "B#5 - - - - - - - G#5 - - - D#5 - - - | G#5 - - - - - - - - - - - . . . ."},
      {"riser", Rest(32) + " " + Held("C#4", 32)},
      {"endhit", Once("X", 32)},
      {"endbass", Held("C#1!", 24)},
      {"endpad", Held("C#3+G#3+C#4+E4", 24)},
  };
}

// Each entry pairs a track with a pattern, optionally with root offsets and a number. The end
// section plays the endpad chord on the bell track with {12}, which in the units of the root lists
// lifts it an octave.
std::vector<Section> MarsSections() {
  return {
      {"intro",
       4,
       {{"pad", "padA"},
        {"pulse", "pulse", kRootsA},
        {"hat", "hat", {0}, 0.6f},
        {"riser", "riser"},
        {"toms", "toms", {0}, 0.7f}}},
      {"themeA",
       8,
       {{"kick", "kick"},
        {"snare", "snare"},
        {"hat", "hat"},
        {"ohat", "ohat"},
        {"crash", "crash"},
        {"bass", "bass", kRootsA},
        {"pad", "padA", {0}, 0.7f},
        {"bell", "bellA"}}},
      {"themeB",
       8,
       {{"kick", "kickB"},
        {"snare", "snare"},
        {"hat", "hat"},
        {"crash", "crash"},
        {"toms", "toms"},
        {"bass", "bass", kRootsB},
        {"pad", "padB"},
        {"pulse", "pulse", kRootsB},
        {"bell", "bellB"}}},
      {"themeA2",
       8,
       {{"kick", "kickB"},
        {"snare", "snare"},
        {"hat", "hat"},
        {"ohat", "ohat"},
        {"crash", "crash"},
        {"bass", "bass", kRootsA},
        {"pad", "padA", {0}, 0.7f},
        {"pulse", "pulse", kRootsA},
        {"bell", "bellA"}}},
      {"end",
       2,
       {{"kick", "endhit"},
        {"crash", "endhit"},
        {"bass", "endbass"},
        {"pad", "endpad"},
        {"bell", "endpad", {12}, 0.5f}}},
  };
}

}  // namespace

// Gathers the tracks, patterns and sections into one Song; the names in arrangement must match
// section names.
Song MarsSong() {
  Song song;
  song.file = "music/Mars.ogg";
  song.bpm = 96.0f;
  song.seed = 44;
  song.tracks = MarsTracks();
  song.patterns = MarsPatterns();
  song.sections = MarsSections();
  // 4 + 8 + 8 + 8 + 2 = 30 bars. themeA2 differs from themeA by using kickB and adding the pulse.
  song.arrangement = {"intro", "themeA", "themeB", "themeA2", "end"};
  // Read as room size, damping and width, the order AddRoom fills them in. ApplyReverb gives
  // feedback 0.7 + 0.28 × 0.85 = 0.938 and damping 0.4 × 0.55 = 0.22. A width of 1 gives no
  // cross-mix between the two sides.
  song.reverb = {0.85f, 0.55f, 1.0f};
  // At 96 BPM a beat lasts 0.625 s, so 0.75 of a beat is about 0.47 s.
  song.echoBeats = 0.75f;
  song.echoFeedback = 0.4f;
  return song;
}

}  // namespace kestrava::assetgen
