// The game's platform as the probes run it, with three differences that keep a measurement from
// disturbing a player's copy or waiting on a person: its own instance lock, fatal messages on
// standard error only, and none of the player's settings (which could ask for fullscreen) or
// campaign read or written.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SdlPlatform.h"

namespace kestrava::bench {

class ProbePlatform : public platform::SdlPlatform {
 public:
  bool AcquireInstanceLock(std::string_view) override {
    return SdlPlatform::AcquireInstanceLock("Kestrava start-up probe");
  }
  std::optional<std::string> PlayerFolder(platform::UserFolder) override { return std::nullopt; }
  void MessageBox(std::string_view title, std::string_view text) override {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()),
                 text.data());
  }
};

}  // namespace kestrava::bench
