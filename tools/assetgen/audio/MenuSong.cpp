// Menu music: slow D minor, wide pads and FM bells with echo; a soft beat joins in the middle.
// Sections: intro (pads, bells) - theme - theme with beat and counter-line - outro.
#include "Songs.h"

namespace kestrava::assetgen {

namespace {

// Dm9 | Bbmaj7 | Gm9 | Asus4 -> A, one chord per bar.
std::string PadChords() {
  // Each Held of 16 steps fills one bar. The last bar is split 8 + 8 so that D4 falls to C#4,
  // turning the sus4 chord into A.
  return Held("D3+A3+C4+E4+F4", 16) + " | " + Held("Bb2+F3+A3+D4", 16) + " | " + Held("G2+D3+F3+A3+Bb3", 16) + " | " +
         Held("A2+E3+G3+D4", 8) + " " + Held("A2+E3+G3+C#4", 8);
}

// Track names here are what MenuSections refers to; bells, lead, pulse and shaker also carry a
// last nonzero value.
std::vector<Track> MenuTracks() {
  return {
      {"pad", patch::WidePad(), 0.55f, 0.0f, 0.6f, 0.0f, 1.0f, 0.0f},
      {"bells", patch::Bell(), 0.32f, 0.35f, 0.5f, 0.45f, 0.5f, 4.0f},
      {"bass", patch::SubBass(), 0.85f, 0.0f, 0.05f, 0.0f, 0.95f, 0.0f},
      {"lead", patch::SawLead(), 0.32f, -0.15f, 0.5f, 0.3f, 0.95f, 6.0f},
      {"pulse", patch::SoftPulse(), 0.22f, -0.4f, 0.3f, 0.5f, 0.5f, 3.0f},
      {"kick", patch::Kick(0.9f), 0.9f, 0.0f, 0.1f, 0.0f, 1.0f, 0.0f},
      {"clap", patch::Clap(), 0.45f, 0.1f, 0.7f, 0.2f, 1.0f, 0.0f},
      {"shaker", patch::Shaker(), 0.22f, 0.3f, 0.2f, 0.0f, 1.0f, 5.0f},
  };
}

// Every bar of the pitched patterns sums to sixteen steps. For example, theme's first bar is Held
// A4 8 + Held F4 4 + "E4 - D4 -" 4. The final and finalbass patterns hold for 64 steps, the full
// four-bar outro.
std::vector<Pattern> MenuPatterns() {
  return {
      {"chords", PadChords()},
      {"bells",
       "D5 . A4 . E5 . F5 . A5 . E5 . C5 . A4 . | D5 . F4 . A4 . D5 . F5 . D5 . A4 . F4 . | "
       "D5 . Bb4 . A4 . F4 . D5 . F5 . A5 . F5 . | E5 . C#5 . A4 . E4 . G4 . A4 . C#5 . E5 ."},
      {"bass", Held("D2", 12) + " " + Held("A1", 4) + " | " + Held("Bb1", 16) + " | " + Held("G1", 12) + " " +
                   Held("D2", 4) + " | " + Held("A1", 16)},
      {"theme", Held("A4", 8) + " " + Held("F4", 4) + " E4 - D4 - | " + Held("F4", 12) + " " + Rest(4) + " | " +
                    Held("G4", 4) + " " + Held("A4", 4) + " " + Held("Bb4", 4) + " A4 - G4 - | " + Held("E4", 12) +
                    " " + Rest(4) + " | " + Held("A4", 8) + " " + Held("C5", 4) + " " + Held("D5", 4) + " | " +
                    Held("F5", 8) + " " + Held("E5", 4) + " " + Held("D5", 4) + " | " + Held("D5", 8) + " " +
                    Held("C5", 4) + " Bb4 - A4 - | " + Held("A4", 12) + " " + Rest(4)},
      {"counter", Held("F5", 8) + " " + Held("E5", 8) + " | " + Held("D5", 12) + " C5 - - - | " + Held("D5", 8) + " " +
                      Held("F5", 8) + " | " + Held("E5", 12) + " " + Rest(4) + " | " + Held("A5", 8) + " " +
                      Held("G5", 4) + " " + Held("F5", 4) + " | " + Held("F5", 8) + " " + Held("G5", 4) + " " +
                      Held("A5", 4) + " | " + Held("Bb5", 8) + " " + Held("A5", 4) + " G5 - F5 - | " + Held("E5", 8) +
                      " " + Held("C#5", 8)},
      {"pulse", "D4 D4 A4 D4 D5 D4 A4 D4 D4 D4 A4 D4 D5 A4 E5 D4"},
      {"kick", "x.........x....."},
      {"clap", "........x......."},
      {"shaker", "o.xoo.xoo.xoo.xo"},
      {"final", Held("D3+A3+D4+F4+A4", 64)},
      {"finalbass", Held("D2", 64)},
  };
}

// The pulse offsets follow the chord roots in PadChords measured from D: Bb is 4 below, G is 7
// below and A is 5 below. The pulse pattern itself is written on D. The bells drop out during the
// beat section, when the counter-line takes the lead track.
std::vector<Section> MenuSections() {
  return {
      {"intro", 4, {{"pad", "chords"}, {"bells", "bells", {0}, 0.6f}}},
      {"theme", 8, {{"pad", "chords"}, {"bells", "bells", {0}, 0.7f}, {"bass", "bass"}, {"lead", "theme"}}},
      {"beat",
       8,
       {{"pad", "chords"},
        {"bass", "bass"},
        {"lead", "counter"},
        {"pulse", "pulse", {0, -4, -7, -5}},
        {"kick", "kick"},
        {"clap", "clap"},
        {"shaker", "shaker"}}},
      {"outro", 4, {{"pad", "final"}, {"bells", "bells", {0}, 0.5f}, {"bass", "finalbass"}}},
  };
}

}  // namespace

// Builds the menu Song from the three tables. The arrangement runs intro 4 + theme 8 + beat 8 +
// outro 4 = 24 bars.
Song MenuSong() {
  Song song;
  song.file = "music/Menu.ogg";
  song.bpm = 76.0f;
  song.seed = 11;
  song.tracks = MenuTracks();
  song.patterns = MenuPatterns();
  song.sections = MenuSections();
  song.arrangement = {"intro", "theme", "beat", "outro"};
  // Room size 0.92 gives reverb feedback 0.7 + 0.28 × 0.92 ≈ 0.958, a longer tail than Mars's
  // 0.938. Damping 0.5 becomes 0.2.
  song.reverb = {0.92f, 0.5f, 1.0f};
  // 0.75 of a beat at 76 BPM is 0.75 × 60 / 76 ≈ 0.59 s.
  song.echoBeats = 0.75f;
  song.echoFeedback = 0.45f;
  return song;
}

}  // namespace kestrava::assetgen
