// The text form of the settings and the saved campaign: what is written reads back the same, and
// every kind of damage falls back per value, with the problem named.
#include <gtest/gtest.h>

#include <string>

#include "game/Campaign.h"
#include "game/Settings.h"

namespace kestrava::game {
namespace {

bool Mentions(const std::vector<std::string>& problems, std::string_view word) {
  for (const std::string& problem : problems) {
    if (problem.find(word) != std::string::npos) return true;
  }
  return false;
}

TEST(KeptSettings, WhatIsWrittenReadsBackClean) {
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
  EXPECT_EQ(partly.campaign.completed, (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(partly.campaign.mission, 1);
  EXPECT_EQ(partly.campaign.earnedSkillPoints, 5);
  EXPECT_EQ(partly.campaign.skillPoints, defaults.skillPoints);
  EXPECT_EQ(partly.campaign.difficulty, 2);
}

}  // namespace
}  // namespace kestrava::game
