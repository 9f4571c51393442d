// kestrava-playthrough: the play-through in a real window at 60 Hz, for a person to watch. The
// bot of the play-through test plays the game through the platform's injected input, from the
// title through all three missions; it leaves a few seconds after the last end screen. Closing
// the window ends it at any time. It prints the play-through's log as it goes.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/Program.h"
#include "platform/SdlPlatform.h"
#include "support/InjectedInput.h"
#include "support/PlaythroughBot.h"
#include "support/PlaythroughRecorder.h"

namespace {

using kestrava::platform::SdlPlatform;

constexpr const char* kUsage =
    "Usage: kestrava-playthrough [--lose-first]\n"
    "\n"
    "Plays Kestrava by itself in a window: the menus, the three missions and the end screens,\n"
    "through the game's own input (pointer, button, keys). Close the window to stop.\n"
    "\n"
    "  --lose-first   let the aliens win the first mission once, then retry it with Space\n"
    "  --help         show this text\n"
    "\n"
    "It runs in the game folder (build/game); started elsewhere, it goes there by itself.\n";

// The real platform, except that the bot's run neither reads the player's settings nor overwrites
// the player's saved campaign when it wins a mission.
class WatchPlatform final : public SdlPlatform {
 public:
  std::optional<std::string> PlayerFolder(kestrava::platform::UserFolder) override { return std::nullopt; }
};

// The game reads its content from the working folder: the game folder beside this program when
// the current folder has no design file.
void EnterGameFolder(const char* program) {
  std::error_code error;
  if (std::filesystem::exists("Gfx/Controls.xml", error)) return;
  const std::filesystem::path beside = std::filesystem::absolute(program, error).parent_path() / "game";
  if (std::filesystem::exists(beside / "Gfx" / "Controls.xml", error)) std::filesystem::current_path(beside, error);
}

}  // namespace

int main(int argc, char** argv) {
  auto goal = kestrava::testing::BotGoal::WinEveryMission;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--lose-first") {
      goal = kestrava::testing::BotGoal::LoseOnceThenWin;
    } else if (argument == "--help" || argument == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "kestrava-playthrough: unknown argument '%s'\n\n%s", argv[i], kUsage);
      return 2;
    }
  }
  EnterGameFolder(argv[0]);

  WatchPlatform platform;
  platform.UseInjectedInput();
  kestrava::app::Program program(platform);
  kestrava::testing::InjectedInput input(platform);
  kestrava::testing::PlaythroughBot bot(program, input, goal);
  program.StartUp();
  kestrava::testing::PlaythroughRecorder recorder(program);
  std::size_t printed = 0;
  bool goesOn = true;
  while (goesOn) {
    bot.Act();
    goesOn = program.RunFrame();
    recorder.Observe();
    for (; printed < recorder.Log().size(); ++printed) {
      std::printf("%s\n", recorder.Log()[printed].c_str());
      std::fflush(stdout);
    }
  }
  program.ShutDown();
}
