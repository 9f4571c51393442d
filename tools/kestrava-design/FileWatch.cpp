#include "FileWatch.h"

namespace kestrava::design_tool {

void FileWatch::Watch(const std::set<std::string>& paths) {
  std::map<std::string, platform::FileStamp> stamps;
  for (const std::string& path : paths) {
    const auto known = stamps_.find(path);
    stamps[path] = known != stamps_.end() ? known->second : platform::StampOf(path);
  }
  stamps_ = std::move(stamps);
}

bool FileWatch::Changed() {
  bool changed = false;
  for (auto& [path, stamp] : stamps_) {
    const platform::FileStamp now = platform::StampOf(path);
    if (now != stamp) {
      stamp = now;
      changed = true;
    }
  }
  return changed;
}

}  // namespace kestrava::design_tool
