#include "game/Campaign.h"

#include <algorithm>

#include "game/Constructors.h"
#include "game/GameStates.h"
#include "game/KeptFile.h"
#include "game/MathHelpers.h"
#include "game/MenuFlow.h"
#include "game/PlayerFiles.h"
#include "gfx/TextLayout.h"

namespace kestrava::game {

namespace {

constexpr std::string_view kKind = "kestrava-campaign";
constexpr int kVersion = 1;

// Every answer starts with one of these ("Loaded" may name the difficulty after it).
constexpr std::string_view kAnswers[] = {"Saved", "Not saved", "Loaded", "No saved game", "Saved game damaged"};

// The answers stand under the frame of Save and Load, flush with its right edge: clear of the
// title, of every page's buttons (also of the mission list and briefing that a Load opens), of the
// in-game buttons at the frame's right and of the weapon panel at the screen's bottom left. A long
// answer is drawn smaller to stay in that space.
constexpr float kAnswerRight = 810, kAnswerTop = 658, kAnswerMaxWidth = 250;
constexpr float kAnswerScale = 2.0f;

bool IsAnswer(std::string_view text) {
  return std::any_of(std::begin(kAnswers), std::end(kAnswers),
                     [text](std::string_view answer) { return text.starts_with(answer); });
}

template <std::size_t N>
std::vector<int> AsVector(const std::array<int, N>& values) {
  return {values.begin(), values.end()};
}

template <std::size_t N>
void CopyInto(std::array<int, N>& to, const std::vector<int>& from) {
  std::copy_n(from.begin(), std::min(N, from.size()), to.begin());
}

// The answer in the style of the game's other short notices; an earlier answer still on screen
// gives way to it.
void Answer(Game& game, std::string_view text) {
  CurrentList<FloatingText>& texts = game.world.ScreenTexts;
  for (FloatingText* shown = texts.First(); shown != nullptr; shown = texts.Next()) {
    if (IsAnswer(shown->text)) texts.DeleteCurrent();
  }
  float scale = kAnswerScale;
  float width = gfx::TypefaceTextWidth(game.typefaces, kTextTypeface, text, scale);
  if (width > kAnswerMaxWidth) {
    scale *= kAnswerMaxWidth / width;
    width = kAnswerMaxWidth;
  }
  AddFloatingText(texts, kTextTypeface, RoundHalfEven(kAnswerRight - width), RoundHalfEven(kAnswerTop),
                  std::string(text), kWhite, 1, 0, 0, 1.0f, static_cast<float>(game.Now()), scale);
}

// The campaign carries its difficulty: a Load that changes it says so.
std::string LoadedAnswer(int difficultyBefore, int difficulty) {
  if (difficulty == difficultyBefore) return "Loaded";
  return "Loaded, difficulty " + std::string(DifficultyName(difficulty));
}

void GoToMissionReached(Game& game, int mission) {
  World& world = game.world;
  world.Player.missionIndex = mission;
  world.SkillTreeOpen = 0;
  CloseOptionsPage(game);
  Mission* reached = world.Missions.Select(static_cast<std::size_t>(mission));
  if (world.GameState == kStatePlaying && reached != nullptr) {
    ShowBriefing(game, *reached);
  } else {
    ShowMissionList(game, mission);
  }
}

}  // namespace

CampaignReading ParseCampaign(std::string_view text) {
  KeptText kept = ReadKeptText(text, kKind, kVersion);
  const Campaign defaults;
  CampaignReading reading;
  Campaign& c = reading.campaign;
  CopyInto(c.completed, TakeIntegers(kept, "completed", kMissionCount, 0, 1, AsVector(defaults.completed)));
  c.mission = TakeInteger(kept, "mission", 0, kMissionCount - 1, defaults.mission);
  c.earnedSkillPoints = TakeInteger(kept, "earned", 0, kMaxKeptSkillPoints, defaults.earnedSkillPoints);
  c.skillPoints = TakeInteger(kept, "unspent", 0, c.earnedSkillPoints, defaults.skillPoints);
  CopyInto(c.ownedSkills, TakeIntegers(kept, "skills", kSkillCount, 0, 1, AsVector(defaults.ownedSkills)));
  c.difficulty = TakeInteger(kept, "difficulty", 0, 2, defaults.difficulty);
  NoteUnknownKeys(kept);
  reading.readable = kept.readable;
  reading.problems = std::move(kept.problems);
  return reading;
}

std::string FormatCampaign(const Campaign& campaign) {
  return WriteKeptText(kKind, kVersion, "Kestrava's saved campaign, written by the game; see docs/saved-files.md.",
                       {{"completed", JoinIntegers(AsVector(campaign.completed))},
                        {"mission", std::to_string(campaign.mission)},
                        {"earned", std::to_string(campaign.earnedSkillPoints)},
                        {"unspent", std::to_string(campaign.skillPoints)},
                        {"skills", JoinIntegers(AsVector(campaign.ownedSkills))},
                        {"difficulty", std::to_string(campaign.difficulty)}});
}

Campaign CaptureCampaign(World& world) {
  Campaign campaign;
  std::size_t index = 0;
  for (const Mission& mission : world.Missions) {
    if (index < campaign.completed.size()) campaign.completed[index] = mission.completed == 1 ? 1 : 0;
    ++index;
  }
  const int last = std::max(0, std::min(kMissionCount, static_cast<int>(world.Missions.size())) - 1);
  int reached = std::max(0, world.Missions.CurrentIndex());
  if (world.GameState == kStateAccomplished) reached += 1;
  campaign.mission = std::min(reached, last);
  const Unit& player = world.Player;
  campaign.earnedSkillPoints = std::clamp(player.earnedSkillPoints, 0, kMaxKeptSkillPoints);
  campaign.skillPoints = std::clamp(player.skillPoints, 0, campaign.earnedSkillPoints);
  campaign.ownedSkills = player.ownedSkills;
  campaign.difficulty = world.Difficulty;
  return campaign;
}

void RestoreCampaign(World& world, const Campaign& campaign) {
  std::size_t index = 0;
  for (Mission& mission : world.Missions) {
    if (index < campaign.completed.size()) mission.completed = campaign.completed[index];
    ++index;
  }
  Unit& player = world.Player;
  player.earnedSkillPoints = campaign.earnedSkillPoints;
  player.skillPoints = campaign.skillPoints;
  player.ownedSkills = campaign.ownedSkills;
  player.skills = campaign.ownedSkills;
}

// The mission reached becomes the current one: in the menus no rule reads the current mission
// (the mission list chooses one), and a Save there keeps it.
void RestoreKeptCampaign(Game& game) {
  if (game.playerFiles == nullptr) return;
  const PlayerFiles::CampaignFound found = game.playerFiles->ReadCampaign();
  const bool readable = found.reading && found.reading->readable;
  if (readable) RestoreCampaign(game.world, found.reading->campaign);
  game.world.Missions.Select(static_cast<std::size_t>(readable ? found.reading->campaign.mission : 0));
}

void SaveCampaign(Game& game) {
  const bool kept = game.playerFiles != nullptr && game.playerFiles->KeepCampaign(CaptureCampaign(game.world));
  Answer(game, kept ? "Saved" : "Not saved");
}

void LoadCampaign(Game& game) {
  const PlayerFiles::CampaignFound found =
      game.playerFiles != nullptr ? game.playerFiles->ReadCampaign() : PlayerFiles::CampaignFound{};
  if (!found.reading) {
    Answer(game, "No saved game");
    return;
  }
  const CampaignReading& reading = *found.reading;
  if (!reading.readable) {
    Answer(game, "Saved game damaged");
    return;
  }
  const int difficultyBefore = game.world.Difficulty;
  RestoreCampaign(game.world, reading.campaign);
  game.world.Difficulty = reading.campaign.difficulty;
  GoToMissionReached(game, reading.campaign.mission);
  Answer(game, reading.problems.empty() ? LoadedAnswer(difficultyBefore, game.world.Difficulty) : "Saved game damaged");
}

void KeepCampaign(Game& game) {
  if (game.playerFiles != nullptr) game.playerFiles->KeepCampaign(CaptureCampaign(game.world));
}

}  // namespace kestrava::game
