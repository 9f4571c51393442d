// Mission music: A minor at 112 BPM, military. A marching snare, pumping eighth-note bass, brass
// stabs and a square lead over Am-F-G-Em, a darker theme over Dm-Am, timpani-like toms in the
// breakdown. Sections: intro - theme A - theme B - breakdown - theme A - ending.
#include "Songs.h"

namespace kestrava::assetgen {

namespace {

// Eight chords, one per bar of the 16-step-per-bar A lead. The last E chord has G# where the
// fourth has G, a major chord before the return to A.
const std::vector<std::string> kChordsA = {"A2+C3+E3+A3", "F2+A2+C3+F3", "G2+B2+D3+G3", "E2+G2+B2+E3",
                                           "A2+C3+E3+A3", "F2+A2+C3+F3", "G2+B2+D3+G3", "E2+G#2+B2+E3"};
const std::vector<std::string> kChordsB = {"D3+F3+A3", "A2+C3+E3", "D3+F3+A3", "E3+G#3+B3",
                                           "D3+F3+A3", "A2+C3+E3", "F2+A2+C3", "E3+G#3+B3"};
// These match kChordsA entry by entry as semitone distances of each chord's root from A: F is 4
// below, G 2 below and E 5 below.
const std::vector<int> kRootsA = {0, -4, -2, -5, 0, -4, -2, -5};
// These follow kChordsB the same way: D is 5 above A, F 4 below and E 5 below.
const std::vector<int> kRootsB = {5, 0, 5, -5, 5, 0, -4, -5};

// Each track's name is the one that the section entries below refer to when they assign a pattern.
std::vector<Track> EarthTracks() {
  return {
      {"kick", patch::Kick(0.95f), 1.0f, 0.0f, 0.05f, 0.0f, 1.0f, 0.0f},
      {"snare", patch::Snare(0.75f), 0.55f, 0.1f, 0.3f, 0.0f, 1.0f, 3.0f},
      {"hat", patch::ClosedHat(), 0.2f, 0.35f, 0.05f, 0.0f, 1.0f, 2.0f},
      {"crash", patch::Crash(), 0.3f, -0.2f, 0.3f, 0.0f, 1.0f, 0.0f},
      {"toms", patch::Tom(), 0.75f, -0.1f, 0.4f, 0.0f, 1.0f, 0.0f},
      {"bass", patch::PulseBass(), 0.8f, 0.0f, 0.0f, 0.0f, 0.8f, 0.0f},
      {"brass", patch::BrassStab(), 0.45f, 0.2f, 0.35f, 0.0f, 0.8f, 0.0f},
      {"strings", patch::WidePad(), 0.4f, -0.2f, 0.5f, 0.0f, 1.0f, 0.0f},
      {"lead", patch::SquareLead(), 0.34f, 0.0f, 0.35f, 0.25f, 0.92f, 0.0f},
  };
}

std::vector<Pattern> EarthPatterns() {
  return {
      {"kick", "X.....x.X.....x."},
      {"snare", "o...X..o.o..X.oo"},
      {"march", "X.ooX.o.X.ooX.oo"},
      {"roll", Rest(48) + " x.x.x.x.xxxxXXXX"},
      {"hat", "x.x.x.x.x.x.x.x."},
      {"crash", Once("X", 128)},
      {"timpani", "A2! . . A2 . . E2 . A2! . . A2 . E2 E2 ."},
      {"bass", "A1! . A1 . A2 . A1 . A1! . A1 . E2 . A2 ."},
      {"brassA", Strum(kChordsA, "X..x..x.X.x.x---")},
      {"brassB", Strum(kChordsB, "X-------x---x---")},
      {"stringsA", Strum(kChordsA, "x---------------")},
      {"stringsB", Strum(kChordsB, "x---------------")},
      {"leadA",
       "A4 - - - E5 - - - D5 - C5 - B4 - C5 - | A4 - - - - - - - F4 - - - A4 - - - | "
       "G4 - - - D5 - - - C5 - B4 - A4 - B4 - | E4 - - - - - - - - - - - . . . . | "
       "A4 - - - E5 - - - A5 - G5 - E5 - C5 - | F5 - - - E5 - - - C5 - - - A4 - - - | "
       "B4 - - - D5 - - - G5 - F5 - D5 - B4 - | E5 - - - - - - - G#4 - - - B4 - - -"},
      {"leadB",
       "F5 - - - - - E5 - D5 - - - A4 - - - | C5 - - - - - B4 - A4 - - - E4 - - - | "
       "D5 - - - F5 - - - A5 - - - G5 - F5 - | E5 - - - - - - - G#4 - - - B4 - - - | "
       "F5 - - - - - E5 - D5 - - - A4 - - - | C5 - - - - - B4 - A4 - - - C5 - E5 - | "
       "F5 - - - E5 - - - D5 - - - C5 - - - | B4 - - - - - - - G#4 - - - E4 - - -"},
      {"endhit", Once("X", 32)},
      {"endbass", Held("A1!", 24)},
      {"endchord", Held("A2+E3+A3+C4+E4", 24)},
  };
}

// Each section names its length and then pairs a track with a pattern; bass entries add the
// chord-root list, and a single 0 stands for no shift.
std::vector<Section> EarthSections() {
  return {
      {"intro", 4, {{"toms", "timpani"}, {"strings", "stringsA"}, {"bass", "bass", kRootsA, 0.7f}, {"snare", "roll"}}},
      {"themeA",
       8,
       {{"kick", "kick"},
        {"snare", "snare"},
        {"hat", "hat"},
        {"crash", "crash"},
        {"bass", "bass", kRootsA},
        {"brass", "brassA"},
        {"lead", "leadA"}}},
      {"themeB",
       8,
       {{"kick", "kick"},
        {"snare", "march"},
        {"hat", "hat"},
        {"crash", "crash"},
        {"bass", "bass", kRootsB},
        {"brass", "brassB"},
        {"strings", "stringsB"},
        {"lead", "leadB"}}},
      {"breakdown", 4, {{"toms", "timpani"}, {"strings", "stringsA"}, {"snare", "roll"}, {"hat", "hat", {0}, 0.6f}}},
      {"themeA2",
       8,
       {{"kick", "kick"},
        {"snare", "march"},
        {"hat", "hat"},
        {"crash", "crash"},
        {"bass", "bass", kRootsA},
        {"brass", "brassA"},
        {"strings", "stringsA", {0}, 0.6f},
        {"lead", "leadA"},
        {"toms", "timpani", {0}, 0.5f}}},
      {"end",
       2,
       {{"kick", "endhit"},
        {"crash", "endhit"},
        {"toms", "endhit"},
        {"bass", "endbass"},
        {"brass", "endchord"},
        {"strings", "endchord"}}},
  };
}

}  // namespace

Song EarthSong() {
  Song song;
  song.file = "music/Earth.ogg";
  song.bpm = 112.0f;
  song.seed = 22;
  song.tracks = EarthTracks();
  song.patterns = EarthPatterns();
  song.sections = EarthSections();
  // Every name here must match a section name above; themeA2 exists so the return of theme A can
  // vary its parts from the first.
  song.arrangement = {"intro", "themeA", "themeB", "breakdown", "themeA2", "end"};
  song.reverb = {0.8f, 0.45f, 1.0f};
  // At 112 BPM a beat lasts 60/112 ≈ 0.536 s, so half a beat is about 0.268 s.
  song.echoBeats = 0.5f;
  song.echoFeedback = 0.3f;
  return song;
}

}  // namespace kestrava::assetgen
