/*
 * Lists the candidate data folders from the override, the working directory and the program's
 * folder. FindDataFolder takes the first candidate that has all five subfolders; when none has
 * them, DataFolderNotFoundMessage words the failure from the same list. DataRoot then puts the
 * chosen folder in front of relative paths.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kestrava::platform {

namespace fs = std::filesystem;

namespace {

// Gfx and gfx are two separate entries, and each one must be a folder.
constexpr const char* kDataSubfolders[] = {"Gfx", "gfx", "map", "music", "sfx"};

bool IsFolder(const std::string& path) {
  std::error_code error;
  // An empty path is no folder, and any error counts as not a folder.
  return !path.empty() && fs::is_directory(path, error);
}

// Tidies "a/b/../c" and a trailing slash, so that messages and CurrentDirectory read plainly.
std::string Tidy(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  // The length test keeps the root "/" whole.
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> DataFolderCandidates(const DataPlaces& places) {
  if (!places.overrideFolder.empty()) {
    std::error_code error;
    const fs::path absolute = fs::absolute(places.overrideFolder, error);
    // When the path cannot be made absolute, the override is used just as it was given.
    return {Tidy(error ? fs::path(places.overrideFolder) : absolute)};
  }
  std::vector<std::string> candidates;
  if (!places.currentDirectory.empty()) candidates.push_back(Tidy(places.currentDirectory));
  if (!places.executableDirectory.empty()) {
    const fs::path beside(places.executableDirectory);
    candidates.push_back(Tidy(beside / "game"));
    candidates.push_back(Tidy(beside / ".." / "share" / "kestrava"));
  }
  return candidates;
}

bool HoldsGameData(const std::string& folder) {
  for (const char* subfolder : kDataSubfolders) {
    if (!IsFolder((fs::path(folder) / subfolder).string())) return false;
  }
  return true;
}

DataFolderSearch FindDataFolder(const DataPlaces& places) {
  DataFolderSearch search;
  search.looked = DataFolderCandidates(places);
  search.overridden = !places.overrideFolder.empty();
  if (search.overridden) {
    // With an override the list holds exactly that one entry, so front() exists; it is checked
    // alone, with no fallback.
    if (HoldsGameData(search.looked.front())) search.folder = search.looked.front();
    return search;
  }
  for (const std::string& candidate : search.looked) {
    if (HoldsGameData(candidate)) {
      search.folder = candidate;
      break;
    }
  }
  return search;
}

DataPlaces DataPlacesOfThisProcess() {
  DataPlaces places;
  if (const char* value = std::getenv("KESTRAVA_DATA")) places.overrideFolder = value;
  std::error_code error;
  const fs::path current = fs::current_path(error);
  if (!error) places.currentDirectory = current.string();
  // This works only where /proc exists. On failure executableDirectory stays empty, and the two
  // places beside the program are left out.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) places.executableDirectory = program.parent_path().string();
  return places;
}

std::string DataFolderNotFoundMessage(const DataFolderSearch& search) {
  if (search.overridden) {
    // This guard keeps a search built by hand, with an empty list, from reading past its end.
    const std::string folder = search.looked.empty() ? std::string() : search.looked.front();
    if (!IsFolder(folder)) return "The game data folder KESTRAVA_DATA names is not a folder: " + folder;
    return "The folder KESTRAVA_DATA names does not hold the game data (Gfx, gfx, map, music and sfx): " + folder +
           ". Set KESTRAVA_DATA to the folder that holds it, or unset it to let the game search.";
  }
  std::string message = "Can't find the game data (a folder with Gfx, gfx, map, music and sfx). Looked in: ";
  for (std::size_t i = 0; i < search.looked.size(); ++i) {
    if (i > 0) message += ", ";
    message += search.looked[i];
  }
  return message + ". Set KESTRAVA_DATA to the folder that holds it.";
}

std::string DataRoot::Resolve(std::string_view path) const {
  // Folder "/data" with "map/a.tmx" gives "/data/map/a.tmx". With no folder, or with an absolute
  // path, the path comes back unchanged.
  if (folder_.empty() || path.empty() || path.front() == '/') return std::string(path);
  std::string resolved = folder_;
  // This avoids a doubled slash when the folder already ends in one, such as "/".
  if (resolved.back() != '/') resolved += '/';
  resolved += path;
  return resolved;
}

}  // namespace kestrava::platform
