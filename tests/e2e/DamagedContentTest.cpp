// Each content file of the game folder missing or damaged in turn: the real program, started in a
// copy of the folder without a display, shows the message of the loading step that fails (as
// "title: text" on standard error) and ends with exit code 0; where nothing names a failure (the
// numbered sounds) the game starts and plays on, and
// its close request still ends it with exit code 0. Never a crash or a hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/ProgramRun.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;

enum class Damage { Missing, CutShort, Garbage };

struct Fault {
  const char* name;
  const char* file;  // in the game folder
  Damage damage;
  // Texts the message on standard error holds; none when the game is to start and play.
  std::vector<std::string> message;
};

const Fault kFaults[] = {
    {"DesignMissing",
     "Gfx/Controls.xml",
     Damage::Missing,
     {"Kestrava: Designdatei 'Controls.xml' konnte nicht geladen werden!\n"}},
    {"DesignCutShort",
     "Gfx/Controls.xml",
     Damage::CutShort,
     {"Kestrava: Designdatei 'Controls.xml' enth\xC3\xA4lt einen XML-Syntax-Fehler:\n  Position "}},
    {"DesignPictureMissing",
     "Gfx/Controls/Button.png",
     Damage::Missing,
     {"Kestrava: Pfad: /GUI/Resources/Graphic", ".File\nGrafik 'Button.png' konnte nicht geladen werden!\n"}},
    {"DesignSoundGarbage",
     "Gfx/Controls/Click.ogg",
     Damage::Garbage,
     {"Kestrava: Pfad: /GUI/Resources/Sound", ".File\nSound 'Click.ogg' konnte nicht geladen werden!\n"}},
    // Cut in half, the glyph image is lost: a typeface that could draw nothing is refused.
    {"DesignTypefaceCutShort",
     "Gfx/Controls/Caption.bin",
     Damage::CutShort,
     {"Kestrava: Pfad: /GUI/Resources/Typeface", ".File\nSchrift 'Caption.bin' konnte nicht geladen werden!\n"}},
    {"MapMissing", "map/map1.tmx", Damage::Missing, {"KestravaAlpha 0.01: Can't open MAP: map/map1.tmx\n"}},
    {"MapCutShort", "map/map1.tmx", Damage::CutShort, {"KestravaAlpha 0.01: Can't open MAP: map/map1.tmx\n"}},
    {"MapGarbage", "map/map1.tmx", Damage::Garbage, {"KestravaAlpha 0.01: Can't open MAP: map/map1.tmx\n"}},
    {"MenuMusicMissing", "music/Menu.ogg", Damage::Missing, {}},
    {"MissionMusicCutShort", "music/Space.ogg", Damage::CutShort, {}},
    {"EffectGarbage", "sfx/Weapon_1.ogg", Damage::Garbage, {}},
    {"EffectMissing", "sfx/AlienShot01.ogg", Damage::Missing, {}},
    {"ButtonPictureMissing", "gfx/button_white.png", Damage::Missing, {"Fehler: Cant load image Button_white\n"}},
    {"ButtonPictureCutShort", "gfx/button_white.png", Damage::CutShort, {"Fehler: Cant load image Button_white\n"}},
    {"ButtonPictureGarbage", "gfx/button_white.png", Damage::Garbage, {"Fehler: Cant load image Button_white\n"}},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Spoil(const fs::path& file, Damage damage) {
  std::vector<char> bytes = ReadAll(file);
  switch (damage) {
    case Damage::Missing:
      fs::remove(file);
      return;
    case Damage::CutShort:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::Garbage: {
      unsigned state = 12345;
      for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
      }
      break;
    }
  }
  WriteAll(file, bytes);
}

// Runs the program in the folder. With `closeWhenRunning` it is asked to close once it can take
// the request, until it ends.
testing::Outcome RunProgram(const fs::path& folder, bool closeWhenRunning) {
  return testing::Run({.program = KESTRAVA_PROGRAM, .folder = folder.string(), .closeWhenRunning = closeWhenRunning});
}

class DamagedContent : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("kestrava-damaged-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::remove_all(folder_);
    fs::copy(KESTRAVA_GAME_DIR, folder_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_P(DamagedContent, GivesItsMessageAndExitCodeZeroNeverACrash) {
  const Fault& fault = GetParam();
  ASSERT_TRUE(fs::exists(folder_ / fault.file)) << fault.file;
  Spoil(folder_ / fault.file, fault.damage);
  const bool plays = fault.message.empty();
  const testing::Outcome outcome = RunProgram(folder_, plays);
  EXPECT_EQ(outcome.signal, 0) << "ended by signal " << outcome.signal << "\n" << outcome.errors;
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  if (plays) {
    EXPECT_EQ(outcome.errors, "") << "the game plays on without a message";
  }
  for (const std::string& part : fault.message)
    EXPECT_NE(outcome.errors.find(part), std::string::npos) << outcome.errors;
}

INSTANTIATE_TEST_SUITE_P(EachFile, DamagedContent, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrava
