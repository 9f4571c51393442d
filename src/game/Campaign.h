// The campaign the player has played: which missions are accomplished (each unlocks the next in
// the mission list), the mission reached, the skill points earned and unspent, the skills owned
// and the difficulty. "Save" and "Load" keep and bring it back; a won mission, confirmed skills and
// a level-up keep it on their own;
// start-up brings back the kept campaign (without its difficulty, which the settings hold).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"
#include "game/Missions.h"
#include "game/Records.h"

namespace kestrava::game {

struct Campaign {
  std::array<int, kMissionCount> completed{};  // 1: accomplished
  int mission = 0;                             // the mission reached, from 0
  int skillPoints = 0;                         // unspent
  int earnedSkillPoints = 0;
  std::array<int, kSkillCount> ownedSkills{};  // 1: owned
  int difficulty = 1;
  bool operator==(const Campaign&) const = default;
};

inline constexpr std::string_view kCampaignFileName = "campaign.txt";
// The most skill points a kept campaign may hold.
inline constexpr int kMaxKeptSkillPoints = 100000;

struct CampaignReading {
  Campaign campaign;                  // a default for each value that was missing or bad
  std::vector<std::string> problems;  // in words; empty for a clean file
  bool readable = false;              // false: not a campaign, or from a newer version
};
CampaignReading ParseCampaign(std::string_view text);
std::string FormatCampaign(const Campaign& campaign);

// The campaign as it stands: the mission reached is the current one, the next after a win.
Campaign CaptureCampaign(World& world);
// Missions accomplished, skill points and skills (the skills being edited = the owned ones).
void RestoreCampaign(World& world, const Campaign& campaign);

// Start-up: the kept campaign, if there is one.
void RestoreKeptCampaign(Game& game);
// "Save": keeps the campaign and answers "Saved" (or "Not saved").
void SaveCampaign(Game& game);
// "Load": brings the kept campaign back, with its difficulty, and answers "Loaded" (naming the
// difficulty when it changed), "No saved game" or "Saved game damaged"; then, in game, the
// briefing of the mission reached, else the mission list with that mission chosen.
void LoadCampaign(Game& game);
// A won mission, skills confirmed, a level-up: keeps the campaign without a word on screen.
void KeepCampaign(Game& game);

}  // namespace kestrava::game
