// Finding the game's data folder (the one holding Gfx/, gfx/, map/, music/ and sfx/), and reading
// relative paths from it, so that the program starts from any working directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava::platform {

// Where the search looks. Empty members are left out.
struct DataPlaces {
  std::string overrideFolder;       // the value of KESTRAVA_DATA
  std::string currentDirectory;     // the working directory
  std::string executableDirectory;  // the folder of the running program
};

// The places in the order they are tried: the working directory, the game folder the build puts
// beside the program (<dir>/game), the installed data (<dir>/../share/kestrava). An override
// stands alone: it replaces the whole search.
std::vector<std::string> DataFolderCandidates(const DataPlaces& places);

// Whether the folder holds the five data subfolders. Their contents are not checked: a damaged
// folder is still the data folder, and its faults get the messages of the steps that read them.
bool HoldsGameData(const std::string& folder);

struct DataFolderSearch {
  std::optional<std::string> folder;  // the first candidate holding the data
  std::vector<std::string> looked;    // every candidate, in order
  bool overridden = false;            // the search was KESTRAVA_DATA alone
};

// The first candidate holding the data. An override is taken when it holds the five subfolders,
// whatever they hold: a designer's own copy answers for itself.
DataFolderSearch FindDataFolder(const DataPlaces& places);

// The places of this process: KESTRAVA_DATA, the working directory, /proc/self/exe's folder.
DataPlaces DataPlacesOfThisProcess();

// One message for a search that found nothing, naming where it looked.
std::string DataFolderNotFoundMessage(const DataFolderSearch& search);

// Relative paths are read from the folder; absolute ones, and every path while the folder is
// empty, are left as they are (the working directory then answers for the relative ones).
class DataRoot {
 public:
  void Set(std::string folder) { folder_ = std::move(folder); }
  const std::string& Folder() const { return folder_; }
  std::string Resolve(std::string_view path) const;

 private:
  std::string folder_;
};

}  // namespace kestrava::platform
