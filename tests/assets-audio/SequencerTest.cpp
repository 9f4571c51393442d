// The song notation of assetgen-audio and the determinism of its output.
#include <gtest/gtest.h>

#include "Effects.h"
#include "Sequencer.h"

namespace kestrava::assetgen {
namespace {

// One table row: the pattern text, the number of steps it should span and the notes it should
// yield.
struct PatternCase {
  const char* text;
  int steps;
  std::vector<NoteEvent> events;
};

class PatternNotation : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternNotation, ParsesIntoTimedNotes) {
  std::string error;
  const auto pattern = ParsePattern(GetParam().text, error);
  ASSERT_TRUE(pattern) << error;
  EXPECT_EQ(pattern->steps, GetParam().steps);
  ASSERT_EQ(pattern->events.size(), GetParam().events.size());
  for (std::size_t i = 0; i < pattern->events.size(); ++i) {
    const NoteEvent& got = pattern->events[i];
    const NoteEvent& want = GetParam().events[i];
    EXPECT_EQ(got.step, want.step) << i;
    EXPECT_EQ(got.length, want.length) << i;
    EXPECT_EQ(got.notes, want.notes) << i;
    EXPECT_FLOAT_EQ(got.velocity, want.velocity) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PatternNotation,
    testing::Values(PatternCase{"C4 - - .", 4, {{0, 3, {60}, 0.8f}}},
                    PatternCase{"A4! | Eb3? C#2", 3, {{0, 1, {69}, 1.0f}, {1, 1, {51}, 0.5f}, {2, 1, {37}, 0.8f}}},
                    PatternCase{"C4+E4+G4 -", 2, {{0, 2, {60, 64, 67}, 0.8f}}},
                    PatternCase{". - B#4", 3, {{2, 1, {72}, 0.8f}}},
                    PatternCase{"x.o.X-", 6, {{0, 1, {60}, 0.8f}, {2, 1, {60}, 0.45f}, {4, 2, {60}, 1.0f}}}));

TEST(PatternNotation, RejectsWhatIsNotANote) {
  // An unknown letter, a missing octave, a two-digit octave, a flat with no octave and a bad chord
  // member all count as bad notes.
  for (const char* text : {"C4 H4", "C#", "C10", "Cb", "C4+Q2"}) {
    std::string error;
    EXPECT_FALSE(ParsePattern(text, error)) << text;
    EXPECT_NE(error.find("bad note"), std::string::npos) << error;
  }
  std::string error;
  // Bars and blanks alone give no step.
  EXPECT_FALSE(ParsePattern(" | ", error));
  EXPECT_EQ(error, "empty pattern");
}

Song TinySong() {
  Song song;
  song.file = "music/Tiny.ogg";
  song.bpm = 240.0f;
  song.tracks = {{"bass", SynthPatch{}, 1.0f, 0.0f, 0.3f, 0.2f, 0.9f, 2.0f},
                 {"drums", DrumPatch{}, 1.0f, 0.2f, 0.1f, 0.0f, 1.0f, 0.0f}};
  // Both patterns span eight steps.
  song.patterns = {{"line", "C2 - G2 . C3 - . ."}, {"beat", "x...x..."}};
  song.sections = {{"a", 1, {{"bass", "line", {0, 5}}, {"drums", "beat"}}}};
  song.arrangement = {"a", "a"};
  return song;
}

TEST(Songs, RenderTheSameEveryTimeBelowFullScale) {
  std::string error;
  const auto first = RenderSong(TinySong(), error);
  const auto second = RenderSong(TinySong(), error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_EQ(first->left, second->left);
  EXPECT_EQ(first->right, second->right);
  // Two one-bar sections at 240 BPM, then the reverb tail.
  EXPECT_FLOAT_EQ(SongSeconds(TinySong()), 2.0f);
  EXPECT_EQ(first->left.size(), static_cast<std::size_t>(6 * kSampleRate));
  // The mix must stay at or below 0.9 yet reach above 0.5.
  EXPECT_LE(std::max(PeakLevel(first->left), PeakLevel(first->right)), 0.9f);
  EXPECT_GT(PeakLevel(first->left), 0.5f);
}

TEST(Songs, NameWhatTheyCannotFind) {
  std::string error;
  Song song = TinySong();
  song.sections[0].parts[0].pattern = "missing";
  EXPECT_FALSE(RenderSong(song, error));
  // Each error starts with the song's file; a missing part is named as track/pattern.
  EXPECT_EQ(error, "music/Tiny.ogg: section a names unknown track or pattern bass/missing");
  song = TinySong();
  song.arrangement.push_back("chorus");
  EXPECT_FALSE(RenderSong(song, error));
  EXPECT_EQ(error, "music/Tiny.ogg: unknown section chorus");
  song = TinySong();
  song.patterns[0].text = "C2 X9";
  EXPECT_FALSE(RenderSong(song, error));
  EXPECT_EQ(error, "music/Tiny.ogg: pattern line: bad note \"X9\"");
}

TEST(Effects, RenderDeterministicallyAtTheirPeakLevel) {
  // Each recipe, rendered twice, must give the same samples and peak at its recipe level within
  // 1e-4.
  for (const EffectRecipe& recipe : EffectRecipes()) {
    const Mono first = RenderEffect(recipe);
    EXPECT_EQ(first, RenderEffect(recipe)) << recipe.file;
    EXPECT_NEAR(PeakLevel(first), recipe.peak, 1e-4f) << recipe.file;
  }
}

}  // namespace
}  // namespace kestrava::assetgen
