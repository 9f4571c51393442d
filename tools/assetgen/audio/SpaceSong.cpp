// Mission music: E minor at 126 BPM, a sixteenth-note pulse bass under four-on-the-floor drums,
// chord stabs, a glassy arpeggio and a saw lead. It accompanies every mission, so it runs for two
// minutes. Sections: intro - build - theme A - theme B - breakdown with a riser - theme A and B
// again, fuller - a half-time bridge - theme A - outro ending on one hit.
#include "Songs.h"

namespace kestrava::assetgen {

namespace {

// Eight chords, one per bar of an eight-bar theme, fed to Strum for stabs and pads and, through
// Spread, to Arpeggio.
const std::vector<std::string> kChordsA = {"E3+G3+B3", "E3+G3+B3", "C3+E3+G3", "D3+F#3+A3",
                                           "E3+G3+B3", "E3+G3+B3", "F3+A3+C4", "D3+F#3+A3"};
const std::vector<std::string> kChordsB = {"C3+E3+G3", "D3+F#3+A3", "E3+G3+B3",   "E3+G3+B3",
                                           "C3+E3+G3", "D3+F#3+A3", "B2+D#3+F#3", "B2+D#3+F#3"};
// Bass transposes in semitones from its E root to each bar's chord root: C is -4, D -2, F +1, B
// -5. Each list must stay aligned with its chord list.
const std::vector<int> kRootsA = {0, 0, -4, -2, 0, 0, 1, -2};
const std::vector<int> kRootsB = {-4, -2, 0, 0, -4, -2, -5, -5};

// Example: "E3+G3+B3" becomes E4, G4, B4, E5. Each note must end in its single octave digit, which
// is raised by one.
std::vector<std::vector<std::string>> Spread(const std::vector<std::string>& chords) {
  // The arpeggio plays each chord an octave up: root, third, fifth, octave.
  std::vector<std::vector<std::string>> spread;
  for (const std::string& chord : chords) {
    std::vector<std::string> notes;
    std::size_t start = 0;
    // The last note ends at chord.size(); start then passes the size and the loop stops.
    while (start <= chord.size()) {
      const std::size_t end = std::min(chord.find('+', start), chord.size());
      std::string note = chord.substr(start, end - start);
      note.back() = static_cast<char>(note.back() + 1);
      notes.push_back(note);
      start = end + 1;
    }
    // The root is already raised once here, so its digit is raised again: "E4" becomes "E5".
    notes.push_back(notes.front().substr(0, notes.front().size() - 1) + static_cast<char>(notes.front().back() + 1));
    spread.push_back(notes);
  }
  return spread;
}

// Fields in Track order: name, instrument, gain, pan, reverb send, echo send, legato, humanize ms.
// Only stab, arp and lead feed the echo, and only the closed hat is humanised, by 2 ms.
std::vector<Track> SpaceTracks() {
  return {
      {"kick", patch::Kick(), 1.0f, 0.0f, 0.05f, 0.0f, 1.0f, 0.0f},
      {"snare", patch::Snare(0.6f), 0.55f, 0.05f, 0.35f, 0.0f, 1.0f, 0.0f},
      {"clap", patch::Clap(), 0.3f, -0.05f, 0.4f, 0.0f, 1.0f, 0.0f},
      {"hat", patch::ClosedHat(), 0.28f, 0.35f, 0.05f, 0.0f, 1.0f, 2.0f},
      {"ohat", patch::OpenHat(), 0.18f, -0.3f, 0.1f, 0.0f, 1.0f, 0.0f},
      {"crash", patch::Crash(), 0.3f, 0.2f, 0.3f, 0.0f, 1.0f, 0.0f},
      {"bass", patch::PulseBass(), 0.8f, 0.0f, 0.0f, 0.0f, 0.7f, 0.0f},
      {"stab", patch::BrassStab(), 0.42f, -0.2f, 0.3f, 0.15f, 0.6f, 0.0f},
      {"pad", patch::DarkPad(), 0.4f, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f},
      {"arp", patch::GlassPluck(), 0.3f, 0.45f, 0.3f, 0.4f, 0.6f, 0.0f},
      {"lead", patch::SawLead(), 0.36f, -0.05f, 0.35f, 0.3f, 0.92f, 0.0f},
      {"riser", patch::NoiseRiser(), 0.25f, 0.0f, 0.4f, 0.0f, 1.0f, 0.0f},
  };
}

// One-bar patterns are 16 steps and repeat every bar. snareroll and riser are four bars opening
// with two bars of rest, so in a four-bar section they fill its second half; in the three-bar
// outro the roll is cut after its first bar. The crash pattern is 128 steps, one hit per eight-bar
// section.
std::vector<Pattern> SpacePatterns() {
  return {
      {"kick", "X...x...X...x..."},
      {"halftime", "X.........x....."},
      {"snare", "....X.......X..."},
      {"snareroll", Rest(32) + " ....x.......x.o. | x.x.x.x.xxxxXXXX"},
      {"clap", "....x.......x..."},
      {"hat", "oxoxoxoxoxoxoxox"},
      {"ohat", "..x...x...x...x."},
      {"crash", Once("X", 128)},
      {"bass", "E2! E2 E3 E2 E2! E2 E3 E2 E2! E2 E3 E2 E2! E2 B2 E3"},
      {"stabA", Strum(kChordsA, "X..x..x...x..x..")},
      {"stabB", Strum(kChordsB, "X..x..x...x..x..")},
      {"padA", Strum(kChordsA, "x---------------")},
      {"padB", Strum(kChordsB, "x---------------")},
      {"arpA", Arpeggio(Spread(kChordsA), "0123212301232101")},
      {"arpB", Arpeggio(Spread(kChordsB), "0123212301232101")},
      {"leadA",
       "B4 - - . B4 . D5 - E5 - - - D5 . B4 . | G4 - - - - - A4 - B4 - - - - - . . | "
       "C5 - - . C5 . B4 - A4 - - - G4 . A4 . | F#4 - - - - - - - D4 - - - F#4 - A4 - | "
       "E5 - - . E5 . G5 - F#5 - - - E5 . D5 . | B4 - - - - - D5 - E5 - - - - - . . | "
       "F5 - - . E5 . D5 - C5 - - - A4 . C5 . | D5 - - - - - - - F#5 - - - A5 - - -"},
      {"leadB",
       "G5 - - - E5 - - - C5 - - - E5 - G5 - | F#5 - - - D5 - - - A4 - - - D5 - F#5 - | "
       "E5 - - - - - - - B4 - - - E5 - - - | G5 - - - F#5 - - - E5 - - - D5 - - - | "
       "C5 - - - E5 - - - G5 - - - C6 - - - | A5 - - - F#5 - - - D5 - - - A4 - - - | "
       "D#5 - - - - - - - F#5 - - - B5 - - - | A5 - - - - - - - F#5 - - - D#5 - - -"},
      {"padBreak", Strum({"E3+G3+B3+D4", "C3+E3+G3+B3", "D3+F#3+A3+C4", "B2+D#3+F#3+A3"}, "x---------------")},
      {"riser", Rest(32) + " " + Held("E4", 32)},
      {"endhit", Once("X", 16)},
      {"endbass", Held("E1!", 16)},
      {"endpad", Held("E3+B3+E4+G4", 16)},
  };
}

// Each part is {track, pattern, transpose, gain} naming entries of SpaceTracks and SpacePatterns;
// a missing name makes RenderSong fail. Eight-bar themes play the eight-chord lists once, and the
// bridge's {0, -4, -2, -5} walks the bass through E, C, D and B.
std::vector<Section> SpaceSections() {
  return {
      {"intro", 4, {{"pad", "padA"}, {"bass", "bass", kRootsA, 0.8f}, {"hat", "hat", {0}, 0.7f}}},
      {"build",
       4,
       {{"pad", "padB"},
        {"bass", "bass", kRootsB},
        {"hat", "hat"},
        {"kick", "kick"},
        {"arp", "arpB"},
        {"snare", "snareroll"},
        {"riser", "riser"}}},
      {"themeA",
       8,
       {{"kick", "kick"},
        {"snare", "snare"},
        {"clap", "clap"},
        {"hat", "hat"},
        {"ohat", "ohat"},
        {"crash", "crash"},
        {"bass", "bass", kRootsA},
        {"stab", "stabA"},
        {"lead", "leadA"}}},
      {"themeB",
       8,
       {{"kick", "kick"},
        {"snare", "snare"},
        {"hat", "hat"},
        {"ohat", "ohat"},
        {"crash", "crash"},
        {"bass", "bass", kRootsB},
        {"stab", "stabB"},
        {"arp", "arpB"},
        {"lead", "leadB"}}},
      {"breakdown",
       4,
       {{"pad", "padBreak"}, {"arp", "arpA"}, {"hat", "hat", {0}, 0.5f}, {"snare", "snareroll"}, {"riser", "riser"}}},
      {"themeA2",
       8,
       {{"kick", "kick"},
        {"snare", "snare"},
        {"clap", "clap"},
        {"hat", "hat"},
        {"ohat", "ohat"},
        {"crash", "crash"},
        {"bass", "bass", kRootsA},
        {"stab", "stabA"},
        {"arp", "arpA"},
        {"lead", "leadA"},
        {"pad", "padA", {0}, 0.6f}}},
      {"themeB2",
       8,
       {{"kick", "kick"},
        {"snare", "snare"},
        {"clap", "clap"},
        {"hat", "hat"},
        {"ohat", "ohat"},
        {"crash", "crash"},
        {"bass", "bass", kRootsB},
        {"stab", "stabB", {0}, 0.8f},
        {"arp", "arpB"},
        {"pad", "padB", {0}, 0.6f},
        {"lead", "leadB"}}},
      {"bridge",
       4,
       {{"kick", "halftime"},
        {"snare", "snareroll"},
        {"hat", "hat", {0}, 0.6f},
        {"bass", "bass", {0, -4, -2, -5}},
        {"pad", "padBreak"},
        {"riser", "riser"}}},
      {"outro",
       3,
       {{"kick", "kick"}, {"hat", "hat"}, {"bass", "bass"}, {"pad", "padA"}, {"snare", "snareroll", {0}, 0.8f}}},
      {"end", 1, {{"kick", "endhit"}, {"crash", "endhit"}, {"bass", "endbass"}, {"pad", "endpad"}}},
  };
}

}  // namespace

// seed 33 fixes the humanize offsets and whatever randomness the note renderer draws, so each run
// gives the same audio.
Song SpaceSong() {
  Song song;
  song.file = "music/Space.ogg";
  song.bpm = 126.0f;
  song.seed = 33;
  song.tracks = SpaceTracks();
  song.patterns = SpacePatterns();
  song.sections = SpaceSections();
  // themeA2 is reused after the bridge; 60 bars in all.
  song.arrangement = {"intro",   "build",  "themeA",  "themeB", "breakdown", "themeA2",
                      "themeB2", "bridge", "themeA2", "outro",  "end"};
  // {roomSize, damping, width}: a slightly shorter and darker tail than the defaults, at full
  // width.
  song.reverb = {0.75f, 0.5f, 1.0f};
  // A dotted eighth, about 0.357 s at 126 BPM.
  song.echoBeats = 0.75f;
  song.echoFeedback = 0.35f;
  return song;
}

}  // namespace kestrava::assetgen
