/*
 * Keeps a stamp per path. Watch replaces the watched set but keeps the stamps it already had, and
 * Moved compares each with the current stamp and marks a change pending. Settled reports a pending
 * change only at a look where nothing moved.
 */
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

bool FileWatch::Moved() {
  bool moved = false;
  for (auto& [path, stamp] : stamps_) {
    const platform::FileStamp now = platform::StampOf(path);
    if (now != stamp) {
      stamp = now;
      moved = true;
    }
  }
  if (moved) pending_ = true;
  return moved;
}

bool FileWatch::Settled() {
  if (Moved() || !pending_) return false;
  pending_ = false;
  return true;
}

}  // namespace kestrava::design_tool
