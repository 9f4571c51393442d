/*
 * Reads and writes the player's settings and campaign files through the platform, and reports
 * trouble with them through the note callback. Each read goes PathOf, then ReadText, then the
 * parser. A failed read or bad values go to NoteDamage, which keeps the file as it is. Writes go
 * through Write, which replaces the file atomically. Each File record keeps its own damage and
 * failure flags, so each kind of trouble is reported at most once per file. The settings last read
 * or written are cached so that unchanged settings are not written again.
 */
#include "game/PlayerFiles.h"

#include <cstdio>
#include <span>

#include "platform/Utf8.h"

namespace kestrava::game {

namespace {

// The longest line said about one file, so that a file of any content stays a line or two.
constexpr std::size_t kMaxNoteLength = 1200;

// Joins the parts with "; " between them, for example {"a", "b"} gives "a; b"; an empty vector
// gives an empty string.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

// The default note prefixes each line with "kestrava: " and writes it to standard error; callers
// may replace it.
PlayerFiles::PlayerFiles(platform::Platform& platform)
    : note([](const std::string& line) { std::fprintf(stderr, "kestrava: %s\n", line.c_str()); }),
      platform_(platform) {}

std::optional<std::string> PlayerFiles::PathOf(const File& file) {
  std::optional<std::string> folder = platform_.PlayerFolder(file.folder);
  // A nullopt or empty folder is passed on as it is, so an empty result never turns into "/name".
  if (!folder || folder->empty()) return folder;
  return *folder + "/" + std::string(file.name);
}

std::optional<std::string> PlayerFiles::ReadText(File& file, std::vector<std::string>& problems) {
  const std::optional<std::string> path = PathOf(file);
  // No path, or an empty one, counts as no file at all rather than a damaged one.
  if (!path || path->empty()) return std::nullopt;
  platform::FileRead read = platform_.ReadFileWithin(*path, kMaxKeptFileSize);
  switch (read.problem) {
    case platform::FileProblem::None:
      // When the read succeeds, the bytes are returned as the text, unchecked; parsing happens in
      // the callers.
      return std::string(read.bytes->begin(), read.bytes->end());
    case platform::FileProblem::Missing:
      // A missing file is not damage: nullopt tells the callers to use defaults or that no
      // campaign exists.
      return std::nullopt;
    case platform::FileProblem::NotAFile:
      problems.push_back("not a file (a folder, a device or a pipe); it is not read");
      break;
    case platform::FileProblem::TooLarge:
      problems.push_back("too large to be a file of the game's");
      break;
    case platform::FileProblem::Unreadable:
      problems.push_back("cannot be read");
      break;
  }
  // Every failed read falls through to here. The damage is reported and an empty string is
  // returned, so the callers see a file that exists, and the non-empty problems stop them from
  // parsing it.
  NoteDamage(file, *path, problems);
  return std::string();
}

bool PlayerFiles::Write(File& file, const std::string& text) {
  const std::optional<std::string> path = PathOf(file);
  if (!path) return false;
  // An empty path means no folder could be named, so no write is tried and this message stands in
  // as the failure.
  const std::string failure =
      path->empty() ? "no folder for it can be named (HOME is not set)"
                    : platform_.WriteFileAtomically(
                          *path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // Write reports success with an empty failure string, so the checks below only run on a failure.
  if (failure.empty()) return true;
  // Each file's failure is reported once per run; later failures only return false.
  if (!file.failureNoted) {
    note(platform::CappedMessage("cannot keep the " + std::string(file.what) +
                                     (path->empty() ? "" : " in " + platform::QuotedForMessage(*path, 400)) + ": " +
                                     failure + ". The game plays on without keeping it.",
                                 kMaxNoteLength));
    file.failureNoted = true;
  }
  return false;
}

void PlayerFiles::NoteDamage(File& file, const std::string& path, const std::vector<std::string>& problems) {
  // Each file's damage is reported once per run; the problems are capped at 600 characters and the
  // path at 400.
  if (file.damageNoted) return;
  note(platform::QuotedForMessage(path, 400) + " is damaged (" + platform::CappedMessage(Joined(problems), 600) +
       "). Its bad values fall back to their defaults; the file stays as it is until the game writes it again.");
  file.damageNoted = true;
}

Settings PlayerFiles::ReadSettings() {
  std::vector<std::string> problems;
  const std::optional<std::string> text = ReadText(settingsFile_, problems);
  SettingsReading reading;
  // Parsing only happens when the file was read whole; otherwise the default reading (its
  // settings) is used.
  if (text && problems.empty()) {
    reading = ParseSettings(*text);
    // PathOf is dereferenced here because a text was read, which only happens when it gave a path.
    if (!reading.problems.empty()) NoteDamage(settingsFile_, *PathOf(settingsFile_), reading.problems);
  }
  // Even defaults count as written, so a later KeepSettings call with the same values writes
  // nothing.
  keptSettings_ = reading.settings;
  return reading.settings;
}

void PlayerFiles::KeepSettings(const Settings& settings) {
  // Only an unchanged value is skipped. The cache is updated before writing, so a failed write is
  // not retried until the settings differ again.
  if (keptSettings_ && *keptSettings_ == settings) return;
  keptSettings_ = settings;
  Write(settingsFile_, FormatSettings(settings));
}

PlayerFiles::CampaignFound PlayerFiles::ReadCampaign() {
  std::vector<std::string> problems;
  const std::optional<std::string> text = ReadText(campaignFile_, problems);
  // No text means no campaign is kept: the reading is nullopt.
  if (!text) return {};
  // A file that could not be read gives an empty campaign with the read problems, and it is not
  // parsed.
  if (!problems.empty()) return {CampaignReading{Campaign{}, problems, false}};
  CampaignReading reading = ParseCampaign(*text);
  if (!reading.problems.empty()) NoteDamage(campaignFile_, *PathOf(campaignFile_), reading.problems);
  return {reading};
}

// Unlike KeepSettings, this writes every time, with no comparison against what was kept.
bool PlayerFiles::KeepCampaign(const Campaign& campaign) { return Write(campaignFile_, FormatCampaign(campaign)); }

}  // namespace kestrava::game
