// Files watched by their stamps (size and modification time), asked a few times a second.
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
  // Whether any watched file changed (or appeared or went) since the last call or since it was
  // stamped; the new stamps become the ones to compare with.
  bool Changed();
  const std::map<std::string, platform::FileStamp>& Stamps() const { return stamps_; }

 private:
  std::map<std::string, platform::FileStamp> stamps_;
};

}  // namespace kestrava::design_tool
