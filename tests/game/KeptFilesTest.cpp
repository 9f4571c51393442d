// The text form of the settings and the saved campaign: what is written reads back the same, and
// every kind of damage falls back per value, with the problem named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/Campaign.h"
#include "game/KeptFile.h"
#include "game/PlayerFiles.h"
#include "game/Settings.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::game {
namespace {

// A substring match, so each case needs only a key phrase of the problem text.
bool Mentions(const std::vector<std::string>& problems, std::string_view word) {
  for (const std::string& problem : problems) {
    if (problem.find(word) != std::string::npos) return true;
  }
  return false;
}

TEST(KeptSettings, WhatIsWrittenReadsBackClean) {
  // The fields in order are difficulty, graphics, music, effects and fullscreen, as the CRLF text
  // shows.
  const Settings settings{2, 0, 35, 0, 1};
  const std::string text = FormatSettings(settings);
  EXPECT_EQ(text.substr(0, 1), "#") << "the file says what it is";
  const SettingsReading reading = ParseSettings(text);
  EXPECT_EQ(reading.settings, settings);
  EXPECT_TRUE(reading.problems.empty());
  // Written on another system: line ends with carriage returns, blanks around the values.
  const SettingsReading crlf = ParseSettings(
      "kestrava-settings 1\r\ndifficulty = 2\r\ngraphics=0\r\nmusic=35\r\neffects=0\r\nfullscreen=1\r\nend\r\n");
  EXPECT_EQ(crlf.settings, settings);
  EXPECT_TRUE(crlf.problems.empty());
}

TEST(KeptSettings, EachKindOfDamageFallsBackPerValueAndIsNamed) {
  const Settings defaults;
  struct Case {
    const char* name;
    std::string text;
    Settings expected;
    const char* problem;
  };
  // Defaults are {1, 2, 100, 100, 0}. Each bad value falls back alone: out of range, 3, -1, 101
  // and 2 revert while effects=50 is kept. Values that are not numbers, including "0x10" and an
  // empty value, also revert. A cut-short file keeps the values read before the cut. An unknown
  // key is named while the known keys are kept.
  const Case cases[] = {
      {"empty", "", defaults, "empty"},
      {"not ours", "<settings difficulty='2'/>\n", defaults, "not a kestrava-settings file"},
      {"newer version", "kestrava-settings 2\ndifficulty=0\nend\n", defaults, "newer version"},
      {"truncated", "kestrava-settings 1\ndifficulty=0\ngraphics=1\nmus", {0, 1, 100, 100, 0}, "cut short"},
      {"out of range",
       "kestrava-settings 1\ndifficulty=3\ngraphics=-1\nmusic=101\neffects=50\nfullscreen=2\nend\n",
       {1, 2, 100, 50, 0},
       "'difficulty' is '3'"},
      {"not numbers",
       "kestrava-settings 1\ndifficulty=hard\ngraphics=1x\nmusic=\neffects=0x10\nfullscreen=1\nend\n",
       {1, 2, 100, 100, 1},
       "'graphics' is '1x'"},
      {"huge number", "kestrava-settings 1\nmusic=99999999999999999999\nend\n", defaults, "'music'"},
      {"unknown key",
       "kestrava-settings 1\ndifficulty=0\ngraphics=2\nmusic=100\neffects=100\nfullscreen=0\nsize=9\nend\n",
       {0, 2, 100, 100, 0},
       "unknown key 'size'"},
      {"binary", "kestrava-settings 1\n\x01\x02\xff=\x7f\nend\n", defaults, "unknown key"},
  };
  for (const Case& c : cases) {
    const SettingsReading reading = ParseSettings(c.text);
    EXPECT_EQ(reading.settings, c.expected) << c.name;
    EXPECT_TRUE(Mentions(reading.problems, c.problem)) << c.name;
  }
}

TEST(KeptCampaign, WhatIsWrittenReadsBackClean) {
  Campaign campaign;
  campaign.completed = {1, 1, 0};
  campaign.mission = 2;
  campaign.earnedSkillPoints = 4;
  campaign.skillPoints = 1;
  campaign.ownedSkills = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  campaign.difficulty = 0;
  // The formatted text must parse back to an equal campaign with no problems.
  const CampaignReading reading = ParseCampaign(FormatCampaign(campaign));
  EXPECT_EQ(reading.campaign, campaign);
  EXPECT_TRUE(reading.readable);
  EXPECT_TRUE(reading.problems.empty());
}

TEST(KeptCampaign, BadValuesFallBackOnTheirOwn) {
  const Campaign defaults;
  struct Case {
    const char* name;
    const char* text;
    bool readable;
    const char* problem;
  };
  // Only a newer version or a foreign header makes the file unreadable. Missing keys and bad
  // values are named per key, and the rest of the file is still read.
  const Case cases[] = {
      {"newer version", "kestrava-campaign 7\nmission=1\nend\n", false, "newer version"},
      {"a settings file", "kestrava-settings 1\nend\n", false, "not a kestrava-campaign file"},
      {"missing keys", "kestrava-campaign 1\nend\n", true, "'mission' missing"},
      {"more unspent than earned", "kestrava-campaign 1\nearned=2\nunspent=3\nend\n", true, "'unspent' is '3'"},
      {"wrong number of missions", "kestrava-campaign 1\ncompleted=1 1\nend\n", true, "'completed' is '1 1'"},
      {"a skill taken twice", "kestrava-campaign 1\nskills=0 0 2 0 0 0 0 0 0 0 0\nend\n", true, "'skills'"},
      {"a mission past the last", "kestrava-campaign 1\nmission=3\nend\n", true, "'mission' is '3'"},
  };
  for (const Case& c : cases) {
    const CampaignReading reading = ParseCampaign(c.text);
    EXPECT_EQ(reading.readable, c.readable) << c.name;
    EXPECT_TRUE(Mentions(reading.problems, c.problem)) << c.name;
  }
  // One bad value leaves the good ones.
  const CampaignReading partly = ParseCampaign(
      "kestrava-campaign 1\ncompleted=1 0 0\nmission=1\nearned=5\nunspent=9\nskills=1 1 1 1 1 1 1 1 1 1 "
      "1\ndifficulty=2\nend\n");
  // The good values survive while unspent=9, more than the 5 earned, falls back to the default
  // skill points.
  EXPECT_EQ(partly.campaign.completed, (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(partly.campaign.mission, 1);
  EXPECT_EQ(partly.campaign.earnedSkillPoints, 5);
  EXPECT_EQ(partly.campaign.skillPoints, defaults.skillPoints);
  EXPECT_EQ(partly.campaign.difficulty, 2);
}

// Some editors start a UTF-8 file with a byte-order mark.
TEST(KeptSettings, AByteOrderMarkAtTheStartIsAccepted) {
  const SettingsReading reading = ParseSettings(
      "\xEF\xBB\xBFkestrava-settings 1\ndifficulty=2\ngraphics=0\nmusic=35\neffects=0\nfullscreen=1\nend\n");
  EXPECT_EQ(reading.settings, (Settings{2, 0, 35, 0, 1}));
  EXPECT_TRUE(reading.problems.empty()) << reading.problems.front();
  // The mark is also skipped when a comment line comes first.
  const SettingsReading comment = ParseSettings("\xEF\xBB\xBF# mine\nkestrava-settings 1\ndifficulty=0\nend\n");
  EXPECT_EQ(comment.settings.difficulty, 0);
}

TEST(KeptSettings, TheWindowSizeIsKeptAndAFileWrittenWithoutItIsClean) {
  Settings big;
  big.windowWidth = 1600;
  big.windowHeight = 900;
  const SettingsReading reading = ParseSettings(FormatSettings(big));
  EXPECT_EQ(reading.settings, big);
  EXPECT_TRUE(reading.problems.empty());

  const SettingsReading older =
      ParseSettings("kestrava-settings 1\ndifficulty=2\ngraphics=0\nmusic=35\neffects=0\nfullscreen=1\nend\n");
  EXPECT_TRUE(older.problems.empty()) << older.problems.front();
  EXPECT_EQ(older.settings.windowWidth, 1024);
  EXPECT_EQ(older.settings.windowHeight, 768);

  for (const char* bad :
       {"window=100 100", "window=300 400", "window=1024", "window=800 100", "window=99999 768", "window=big"}) {
    const SettingsReading damaged = ParseSettings(std::string("kestrava-settings 1\n") + bad + "\nend\n");
    EXPECT_EQ(damaged.settings.windowWidth, 1024) << bad;
    EXPECT_EQ(damaged.settings.windowHeight, 768) << bad;
    EXPECT_TRUE(Mentions(damaged.problems, "'window'")) << bad;
  }
}

bool Printable(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return text.find("\xC2\x9B") == std::string::npos;
}

// What the file holds reaches a message only escaped: a key given again and again is named once.
TEST(KeptText, ValuesFromTheFileAreEscapedInMessagesAndARepeatedKeyIsNamedOnce) {
  const std::string clear = "\x1B[2J\x1B[H";
  std::string text = "kestrava-settings 1\n";
  // The same escape-sequence key is given three times, with the terminal escape sequence as the
  // key.
  for (int i = 0; i < 3; ++i) text += clear + "=1\n";
  text +=
      "difficulty=\x1B]0;title\x07\nmusic=\xC2\x9B"
      "31m\nend\n";
  const SettingsReading reading = ParseSettings(text);
  int repeats = 0;
  for (const std::string& problem : reading.problems) {
    EXPECT_TRUE(Printable(problem)) << problem;
    if (problem.find("given more than once") != std::string::npos) {
      ++repeats;
      // The single repeat message shows the key escaped, as \x1b.
      EXPECT_NE(problem.find("'\\x1b[2J\\x1b[H'"), std::string::npos) << problem;
    }
  }
  EXPECT_EQ(repeats, 1);
  EXPECT_TRUE(Mentions(reading.problems, "'difficulty' is '\\x1b]0;title\\x07'"));
  EXPECT_TRUE(Mentions(reading.problems, "'music' is '\\u009b31m'"));
}

class PlayerFilesReading : public ::testing::Test {
 protected:
  PlayerFilesReading() {
    // Each test gets its own folder named by process id and test name. The folder is emptied
    // before use and removed afterwards, and both player folders point at it.
    folder = std::filesystem::temp_directory_path() / ("kestrava-kept-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform.SetPlayerFolders(folder.string(), folder.string());
    // Notes are collected so tests can count and read them.
    files.note = [this](const std::string& line) { notes.push_back(line); };
  }
  ~PlayerFilesReading() override { std::filesystem::remove_all(folder); }
  std::filesystem::path SettingsFile() const { return folder / kSettingsFileName; }

  std::filesystem::path folder;
  platform::HeadlessPlatform platform;
  PlayerFiles files{platform};
  std::vector<std::string> notes;
};

// A folder, a FIFO or a device where the settings should be is named as damage, without waiting
// on the FIFO; the defaults count.
TEST_F(PlayerFilesReading, WhatIsNotARegularFileIsNotedAndNotRead) {
  const struct {
    const char* name;
    void (*make)(const std::filesystem::path&);
  } cases[] = {
      {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at); }},
      {"a FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
      {"a link to /dev/zero",
       [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(SettingsFile());
    c.make(SettingsFile());
    // A fresh reader for each case shares the fixture's note sink.
    PlayerFiles reader(platform);
    notes.clear();
    reader.note = files.note;
    EXPECT_EQ(reader.ReadSettings(), Settings{}) << c.name;
    ASSERT_EQ(notes.size(), 1u) << c.name;
    EXPECT_NE(notes[0].find("not a file"), std::string::npos) << notes[0];
    // The note names the full path of the settings file.
    EXPECT_NE(notes[0].find(SettingsFile().string()), std::string::npos) << notes[0];
  }
  // With no file at all, the defaults come back and no note is made.
  std::filesystem::remove_all(SettingsFile());
  notes.clear();
  EXPECT_EQ(files.ReadSettings(), Settings{});
  EXPECT_TRUE(notes.empty()) << "no file is no damage";
}

// A sparse gigabyte is refused by its size before anything of it is read.
TEST_F(PlayerFilesReading, AHugeFileIsRefusedByItsSize) {
  std::ofstream(SettingsFile()).close();
  // A sparse 1 GiB file: large on paper, cheap to create.
  std::filesystem::resize_file(SettingsFile(), std::uintmax_t{1} << 30);
  EXPECT_EQ(files.ReadSettings(), Settings{});
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("too large"), std::string::npos) << notes[0];
}

// However much is wrong with a file, its note is a line or two, and nothing in it steers a terminal.
TEST_F(PlayerFilesReading, TheNoteOfAFileOfAnyContentIsShortAndEscaped) {
  // Roughly 60 KB of lines, each with an escape sequence in the key and the value. However many
  // problems that yields, the single note must be printable and under 4096 bytes.
  std::string text = "kestrava-settings 1\n";
  while (text.size() < 60000) text += "\x1B[2J" + std::to_string(text.size()) + "=\x1B[31m\n";
  text += "end\n";
  std::ofstream(SettingsFile(), std::ios::binary) << text;
  files.ReadSettings();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(Printable(notes[0])) << notes[0].substr(0, 400);
  EXPECT_LT(notes[0].size(), 4096u);
}

}  // namespace
}  // namespace kestrava::game
