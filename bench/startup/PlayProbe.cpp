// The game's side of the in-play benchmark: the real start-up on the real platform, then the bot
// of the play-through takes the game through the title and the menus into the first mission and
// plays it for a while, through the platform's injected input; then a report on standard output
// with the resident memory and the heap allocations per main-loop iteration in steady play.
//
//   startup_play_probe [--wait]
//
// --wait keeps the process, after its report, until a line arrives on standard input: time to
// look at /proc/<pid>/smaps or to take a heap profile of it in play.
#include <cstdio>
#include <cstring>

#include "ProbePlatform.h"
#include "ProbeReport.h"
#include "app/Program.h"
#include "game/World.h"
#include "support/AllocationCount.h"
#include "support/InjectedInput.h"
#include "support/PlaythroughBot.h"

namespace {

constexpr int kPlayFrames = 600;    // ten seconds at the frame cap
constexpr int kWarmUpFrames = 300;  // the first shots, hits and sounds of the mission

}  // namespace

int main(int argc, char** argv) {
  const bool wait = argc > 1 && std::strcmp(argv[1], "--wait") == 0;
  kestrava::bench::ProbePlatform platform;
  platform.UseInjectedInput();
  kestrava::app::Program program(platform);
  kestrava::testing::InjectedInput input(platform);
  kestrava::testing::PlaythroughBot bot(program, input);
  program.StartUp();
  int played = 0;
  long allocations = 0;
  while (played < kPlayFrames) {
    bot.Act();
    const bool playing = program.World().GameState == kestrava::game::kStatePlaying;
    const long before = kestrava::bench::AllocationCount();
    if (!program.RunFrame()) {
      std::fprintf(stderr, "startup_play_probe: the game ended after %d frames of play\n", played);
      return 1;
    }
    if (!playing) continue;
    if (played++ >= kWarmUpFrames) allocations += kestrava::bench::AllocationCount() - before;
  }
  kestrava::bench::ReportReady(static_cast<double>(allocations) / (kPlayFrames - kWarmUpFrames));
  if (wait) {
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr) line[0] = 0;
  }
  platform.ReleaseAll();
  return 0;
}
