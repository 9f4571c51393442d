// Every sound the game loads exists in the game folder, decodes, has the expected shape (music:
// stereo and at least a minute; effects: short), is audible, stays below full scale and starts and
// ends quietly (no click).
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Decoded {
  int channels = 0;
  long rate = 0;
  double seconds = 0.0;
  float peak = 0.0f;
  double rms = 0.0;
  float firstLevel = 0.0f;    // largest magnitude of the first five samples
  float lastLevel = 0.0f;     // largest magnitude within the last millisecond
  std::vector<float> levels;  // per frame, the largest magnitude over the channels
};

// Share of the sound's energy that comes after `seconds`.
double EnergyAfter(const Decoded& sound, double seconds) {
  const auto split = std::min(sound.levels.size(), static_cast<std::size_t>(seconds * sound.rate));
  double before = 0.0, after = 0.0;
  for (std::size_t i = 0; i < sound.levels.size(); ++i) {
    (i < split ? before : after) += static_cast<double>(sound.levels[i]) * sound.levels[i];
  }
  return after / (before + after);
}

bool Decode(const std::string& path, Decoded& out) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  out.channels = info->channels;
  out.rate = info->rate;
  out.seconds = ov_time_total(&file, -1);
  std::vector<float> mono;
  float** pcm = nullptr;
  int section = 0;
  long frames = 0;
  while ((frames = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
    for (long i = 0; i < frames; ++i) {
      float loudest = 0.0f;
      for (int c = 0; c < out.channels; ++c) loudest = std::max(loudest, std::fabs(pcm[c][i]));
      mono.push_back(loudest);
    }
  }
  ov_clear(&file);
  if (frames < 0 || mono.empty()) return false;
  double sum = 0.0;
  for (float s : mono) sum += static_cast<double>(s) * s;
  out.rms = std::sqrt(sum / mono.size());
  out.peak = *std::max_element(mono.begin(), mono.end());
  // A sound may rise to full level within a millisecond (a shot), but not jump there at once.
  out.firstLevel = *std::max_element(mono.begin(), mono.begin() + std::min<std::size_t>(mono.size(), 5));
  const auto edge = std::min<std::size_t>(mono.size(), out.rate / 1000);
  out.lastLevel = *std::max_element(mono.end() - edge, mono.end());
  out.levels = std::move(mono);
  return true;
}

struct Expected {
  const char* file;
  bool music;
};

// The files of the sound table, in load order (Menu first, as start-up loads it first).
const std::vector<Expected> kSounds = {
    {"music/Menu.ogg", true},         {"music/Earth.ogg", true},        {"music/Space.ogg", true},
    {"music/Mars.ogg", true},         {"sfx/Pickup_HP.ogg", false},     {"sfx/Pickup_E.ogg", false},
    {"sfx/Weapon_1.ogg", false},      {"sfx/Weapon_2.ogg", false},      {"sfx/Weapon_3.ogg", false},
    {"sfx/Weapon_4.ogg", false},      {"sfx/Weapon_5.ogg", false},      {"sfx/Alienkill01.ogg", false},
    {"sfx/Alienkill02.ogg", false},   {"sfx/AlienShot01.ogg", false},   {"sfx/AlienShot02.ogg", false},
    {"sfx/AlienShot03.ogg", false},   {"sfx/AlienShot04.ogg", false},   {"sfx/Energiebreak.ogg", false},
    {"sfx/Lightbreak.ogg", false},    {"sfx/HumanDeath01.ogg", false},  {"sfx/HumanDeath02.ogg", false},
    {"sfx/HumanDeath03.ogg", false},  {"sfx/HumanDeath04.ogg", false},  {"sfx/HumanKill01.ogg", false},
    {"sfx/HumanKill02.ogg", false},   {"sfx/HumanSteps01c.ogg", false}, {"sfx/HumanSteps01m.ogg", false},
    {"sfx/HumanSteps02c.ogg", false}, {"sfx/HumanSteps02m.ogg", false}, {"sfx/HumanSteps03c.ogg", false},
    {"sfx/HumanSteps03m.ogg", false}, {"sfx/HumanSteps04c.ogg", false}, {"sfx/HumanSteps04m.ogg", false},
    {"sfx/HumanSteps05c.ogg", false}, {"sfx/HumanSteps05m.ogg", false}, {"sfx/Alert.ogg", false},
    {"sfx/WeaponLoad01.ogg", false},  {"sfx/WeaponLoad02.ogg", false},
};

void PrintTo(const Expected& expected, std::ostream* out) { *out << expected.file; }

class SoundFile : public testing::TestWithParam<Expected> {};

TEST_P(SoundFile, DecodesWithTheExpectedShapeAndLevels) {
  const Expected expected = GetParam();
  Decoded sound;
  ASSERT_TRUE(Decode(std::string(KESTRAVA_GAME_DIR) + "/" + expected.file, sound)) << expected.file;
  EXPECT_EQ(sound.rate, 44100);
  if (expected.music) {
    EXPECT_EQ(sound.channels, 2);
    EXPECT_GE(sound.seconds, 60.0);
    EXPECT_LE(sound.seconds, 180.0);
    EXPECT_GT(sound.rms, 0.05) << "music too quiet";
  } else {
    EXPECT_EQ(sound.channels, 1);
    EXPECT_GE(sound.seconds, 0.1);
    EXPECT_LE(sound.seconds, 3.0) << "effects are short";
    EXPECT_GT(sound.rms, 0.02) << "effect too quiet";
  }
  EXPECT_LT(sound.peak, 1.0f) << "clips";
  EXPECT_GT(sound.peak, 0.5f) << "not normalised";
  EXPECT_LT(sound.firstLevel, 0.1f) << "starts with a click";  // the codec's pre-echo stays well below
  EXPECT_LT(sound.lastLevel, 0.02f) << "ends with a click";
}

std::string FileName(const testing::TestParamInfo<Expected>& info) {
  std::string name = info.param.file;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(GameFolder, SoundFile, testing::ValuesIn(kSounds), FileName);

TEST(SoundFiles, MetalFootstepsRingLongerThanConcreteOnes) {
  for (const char* number : {"01", "02", "03", "04", "05"}) {
    Decoded concrete, metal;
    const std::string stem = std::string(KESTRAVA_GAME_DIR) + "/sfx/HumanSteps" + number;
    ASSERT_TRUE(Decode(stem + "c.ogg", concrete));
    ASSERT_TRUE(Decode(stem + "m.ogg", metal));
    EXPECT_GT(EnergyAfter(metal, 0.08), 2.0 * EnergyAfter(concrete, 0.08)) << "step " << number;
  }
}

}  // namespace
