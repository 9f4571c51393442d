// The game's side of the start-up benchmark: the real start-up on the real platform, then the
// first main-loop iteration (the first title frame), then a report on standard output. A separate
// executable, so that the game itself takes no switch for it.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "ProbeReport.h"
#include "app/Program.h"
#include "platform/SdlPlatform.h"

namespace {

// The game's platform with three differences that keep a measurement from disturbing a player's
// copy or waiting on a person: its own instance lock, fatal messages on standard error only, and
// none of the player's settings (which could ask for fullscreen) read or written.
class ProbePlatform : public kestrava::platform::SdlPlatform {
 public:
  bool AcquireInstanceLock(std::string_view) override {
    return SdlPlatform::AcquireInstanceLock("Kestrava start-up probe");
  }
  std::optional<std::string> PlayerFolder(kestrava::platform::UserFolder) override { return std::nullopt; }
  void MessageBox(std::string_view title, std::string_view text) override {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()),
                 text.data());
  }
};

}  // namespace

int main() {
  ProbePlatform platform;
  kestrava::app::Program program(platform);
  program.StartUp();
  program.RunFrame();
  kestrava::bench::ReportReady();
  platform.ReleaseAll();
  return 0;
}
