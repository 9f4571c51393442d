// Where and when the player's files are read and written: the settings in the platform's
// settings folder, the campaign in its saved-games folder. Every write replaces the file whole or
// not at all. Trouble is said once per file on standard error (through `note`): a damaged file
// (its bad values fall back to their defaults; the file stays as it is until the next write), or a
// folder where nothing can be written (the game plays on without keeping).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/Campaign.h"
#include "game/Settings.h"
#include "platform/Platform.h"

namespace kestrava::game {

// Files larger than this are no files of the game's.
inline constexpr std::size_t kMaxKeptFileSize = 64 * 1024;

class PlayerFiles {
 public:
  explicit PlayerFiles(platform::Platform& platform);

  // The kept settings; the defaults when there are none. What is read counts as written.
  Settings ReadSettings();
  // Writes the settings unless they are those read or written last. A failed write is not tried
  // again until the settings change once more.
  void KeepSettings(const Settings& settings);
  // The settings last read or written; nullopt before the first reading.
  const std::optional<Settings>& KeptSettings() const { return keptSettings_; }

  struct CampaignFound {
    std::optional<CampaignReading> reading;  // nullopt: no campaign is kept
  };
  CampaignFound ReadCampaign();
  // False when it could not be written.
  bool KeepCampaign(const Campaign& campaign);

  // Says a line to the player at the console; by default on standard error.
  std::function<void(const std::string&)> note;

 private:
  struct File {
    platform::UserFolder folder;
    std::string_view name;
    std::string_view what;  // "settings", "saved campaign"
    bool damageNoted = false, failureNoted = false;
  };
  // The file's path: nullopt when the platform keeps no files, empty when no folder can be named.
  std::optional<std::string> PathOf(const File& file);
  // The file's text, or nullopt when there is none; a file that can't be read is damaged.
  std::optional<std::string> ReadText(File& file, std::vector<std::string>& problems);
  bool Write(File& file, const std::string& text);
  void NoteDamage(File& file, const std::string& path, const std::vector<std::string>& problems);

  platform::Platform& platform_;
  File settingsFile_{platform::UserFolder::Settings, kSettingsFileName, "settings"};
  File campaignFile_{platform::UserFolder::SavedGames, kCampaignFileName, "saved campaign"};
  std::optional<Settings> keptSettings_;
};

}  // namespace kestrava::game
