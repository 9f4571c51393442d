#include "game/PlayerFiles.h"

#include <cstdio>
#include <span>

namespace kestrava::game {

namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

PlayerFiles::PlayerFiles(platform::Platform& platform)
    : note([](const std::string& line) { std::fprintf(stderr, "kestrava: %s\n", line.c_str()); }),
      platform_(platform) {}

std::optional<std::string> PlayerFiles::PathOf(const File& file) {
  std::optional<std::string> folder = platform_.PlayerFolder(file.folder);
  if (!folder || folder->empty()) return folder;
  return *folder + "/" + std::string(file.name);
}

std::optional<std::string> PlayerFiles::ReadText(File& file, std::vector<std::string>& problems) {
  const std::optional<std::string> path = PathOf(file);
  if (!path || path->empty() || !platform_.FileExists(*path)) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> bytes = platform_.ReadFile(*path);
  if (!bytes) {
    problems.push_back("cannot be read");
  } else if (bytes->size() > kMaxKeptFileSize) {
    problems.push_back("too large to be a file of the game's");
  }
  if (!problems.empty()) {
    NoteDamage(file, *path, problems);
    return std::string();
  }
  return std::string(bytes->begin(), bytes->end());
}

bool PlayerFiles::Write(File& file, const std::string& text) {
  const std::optional<std::string> path = PathOf(file);
  if (!path) return false;
  const std::string failure =
      path->empty() ? "no folder for it can be named (HOME is not set)"
                    : platform_.WriteFileAtomically(
                          *path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (failure.empty()) return true;
  if (!file.failureNoted) {
    note("cannot keep the " + std::string(file.what) + (path->empty() ? "" : " in " + *path) + ": " + failure +
         ". The game plays on without keeping it.");
    file.failureNoted = true;
  }
  return false;
}

void PlayerFiles::NoteDamage(File& file, const std::string& path, const std::vector<std::string>& problems) {
  if (file.damageNoted) return;
  note(path + " is damaged (" + Joined(problems) + "). Its bad values fall back to their defaults; the file stays " +
       "as it is until the game writes it again.");
  file.damageNoted = true;
}

Settings PlayerFiles::ReadSettings() {
  std::vector<std::string> problems;
  const std::optional<std::string> text = ReadText(settingsFile_, problems);
  SettingsReading reading;
  if (text && problems.empty()) {
    reading = ParseSettings(*text);
    if (!reading.problems.empty()) NoteDamage(settingsFile_, *PathOf(settingsFile_), reading.problems);
  }
  keptSettings_ = reading.settings;
  return reading.settings;
}

void PlayerFiles::KeepSettings(const Settings& settings) {
  if (keptSettings_ && *keptSettings_ == settings) return;
  keptSettings_ = settings;
  Write(settingsFile_, FormatSettings(settings));
}

PlayerFiles::CampaignFound PlayerFiles::ReadCampaign() {
  std::vector<std::string> problems;
  const std::optional<std::string> text = ReadText(campaignFile_, problems);
  if (!text) return {};
  if (!problems.empty()) return {CampaignReading{Campaign{}, problems, false}};
  CampaignReading reading = ParseCampaign(*text);
  if (!reading.problems.empty()) NoteDamage(campaignFile_, *PathOf(campaignFile_), reading.problems);
  return {reading};
}

bool PlayerFiles::KeepCampaign(const Campaign& campaign) { return Write(campaignFile_, FormatCampaign(campaign)); }

}  // namespace kestrava::game
