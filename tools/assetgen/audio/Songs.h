// The four music pieces and the instrument patches they share.
#pragma once

#include <string>
#include <vector>

#include "Sequencer.h"

namespace kestrava::assetgen {

// Menu: slow, atmospheric. The missions: tense and driving, each with its own colour.
Song MenuSong();
Song EarthSong();
Song SpaceSong();
Song MarsSong();

std::vector<Song> AllSongs();

namespace patch {
SynthPatch WidePad();
SynthPatch DarkPad();
SynthPatch SubBass();
SynthPatch PulseBass();  // plucky, filter-enveloped saw bass for sixteenth lines
SynthPatch GrowlBass();  // distorted, for the heavy piece
SynthPatch SawLead();
SynthPatch SquareLead();
SynthPatch BrassStab();
SynthPatch SoftPulse();  // quiet arpeggio voice
FmPatch Bell();
FmPatch GlassPluck();
FmPatch AlienBell();
SynthPatch NoiseRiser();  // filtered noise that opens up over two bars
DrumPatch Kick(float tune = 1.0f);
DrumPatch Snare(float tone = 0.5f);
DrumPatch Clap();
DrumPatch ClosedHat();
DrumPatch OpenHat();
DrumPatch Crash();
DrumPatch Tom();
DrumPatch Shaker();
DrumPatch Rim();
}  // namespace patch

// Pattern-writing helpers: a note or chord followed by holds, making `steps` steps in all, and
// `steps` steps of rest.
std::string Held(const std::string& note, int steps);
std::string Rest(int steps);
// One bar per chord, each played on the rhythm ("x" hit, "X" accent, "-" hold, "." rest).
std::string Strum(const std::vector<std::string>& chords, const std::string& rhythm);
// One bar per chord: the rhythm's digits pick chord notes ("0" the first), "." rests.
std::string Arpeggio(const std::vector<std::vector<std::string>>& chords, const std::string& rhythm);
// A single hit followed by rests up to `steps` steps: crashes at section starts.
std::string Once(const std::string& hit, int steps);

}  // namespace kestrava::assetgen
