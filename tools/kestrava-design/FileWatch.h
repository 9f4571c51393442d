// Files watched by their stamps (size and modification time), asked a few times a second. A save
// counts once the files have stopped changing, so that a file caught while it is being written
// is not judged.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/Files.h"

namespace kestrava::design_tool {

class FileWatch {
 public:
  // Watches exactly these paths. A path watched before keeps the stamp it had, so that a change
  // made while its new readers ran is still seen; a new path is stamped now.
  void Watch(const std::set<std::string>& paths);
  // One look: whether a change was seen at an earlier look and the files have stayed as they
  // were then. A change seen now waits for the next look.
  bool Settled();
  // Whether any watched file changed (or appeared or went) since the last look; the new stamps
  // become the ones to compare with, and a change waits to settle as Settled says.
  bool Moved();
  // A change was seen and waits to settle.
  bool Pending() const { return pending_; }
  const std::map<std::string, platform::FileStamp>& Stamps() const { return stamps_; }

 private:
  std::map<std::string, platform::FileStamp> stamps_;
  bool pending_ = false;  // a change seen, not yet settled
};

}  // namespace kestrava::design_tool
