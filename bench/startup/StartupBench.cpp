// Start-up time and memory: the game from process start to its first title frame (the real
// start-up and one main-loop iteration on the real platform) against a bare SDL program that opens
// the same window with sound, both started as fresh processes in the same run; and the memory of
// the game in play against the same bare program. Each start is timed until the process's report
// line arrives; "rss_MB" is its resident memory at that moment. The game's start-ups alternate
// with the bare program's, whose medians and per-iteration ratios give the goals' figures; the
// ratio column compares the means of the two rows. Each program is started once untimed first.
// The window is real when DISPLAY names an X server (Xvfb will do), else SDL's dummy video driver
// is used; sound always goes to the dummy audio driver.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
  bool ready = false;
  long residentKilobytes = 0;
  double allocationsPerFrame = 0;  // when the program reports them
  double seconds = 0;
};

// Runs the program in the game folder and reads its report line.
Outcome Spawn(const std::string& program) {
  int output[2];
  if (pipe(output) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  posix_spawn_file_actions_addchdir_np(&actions, KESTRAVA_GAME_DIR);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  Outcome outcome;
  if (spawned == 0) {
    std::FILE* report = fdopen(output[0], "r");
    char line[128];
    outcome.ready = report != nullptr && std::fgets(line, sizeof line, report) != nullptr &&
                    std::sscanf(line, "ready %ld %lf", &outcome.residentKilobytes, &outcome.allocationsPerFrame) >= 1;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (report != nullptr) std::fclose(report);
    int status = 0;
    waitpid(child, &status, 0);
  } else {
    close(output[0]);
  }
  return outcome;
}

void UseProbeDrivers() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
}

std::string ProbePath(const std::string& program) { return std::string(KESTRAVA_BENCH_DIR) + "/" + program; }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each iteration starts `program` and times it to its first frame. With a reference, the reference
// is started right after it in the same iteration, so that both see the same load, and the goals'
// ratios are reported: of the medians, and the worst of the iterations' own ratios.
void RunStartUps(benchmark::State& state, const std::string& program, const std::string& reference = "") {
  UseProbeDrivers();
  // Untimed: with cold caches, the first program started reads the shared libraries (LLVM among
  // them) from disk for both.
  Spawn(ProbePath(program));
  if (!reference.empty()) Spawn(ProbePath(reference));
  double kilobytes = 0;
  std::vector<double> seconds, referenceSeconds, ratios;
  for (auto _ : state) {
    const Outcome outcome = Spawn(ProbePath(program));
    const Outcome other = reference.empty() ? Outcome{true} : Spawn(ProbePath(reference));
    if (!outcome.ready || !other.ready) {
      state.SkipWithError(((outcome.ready ? reference : program) + " ended before its first frame").c_str());
      return;
    }
    state.SetIterationTime(outcome.seconds);
    seconds.push_back(outcome.seconds);
    kilobytes += static_cast<double>(outcome.residentKilobytes);
    if (!reference.empty()) {
      referenceSeconds.push_back(other.seconds);
      ratios.push_back(outcome.seconds / other.seconds);
    }
  }
  state.counters["rss_MB"] = kilobytes / 1024.0 / static_cast<double>(state.iterations());
  // The time column is the mean of the runs.
  state.counters["median_ms"] = Median(seconds) * 1000.0;
  state.counters["worst_ms"] = *std::max_element(seconds.begin(), seconds.end()) * 1000.0;
  if (!reference.empty()) {
    state.counters["median_ratio"] = Median(seconds) / Median(referenceSeconds);
    state.counters["worst_ratio"] = *std::max_element(ratios.begin(), ratios.end());
  }
}

void StartUp_Game(benchmark::State& state) {
  RunStartUps(state, "startup_game_probe", "startup_bare_sdl");
  state.SetLabel("median_ratio <= 1.4, worst_ratio <= 1.5, memory goal 150 MB");
}
void StartUp_Baseline(benchmark::State& state) { RunStartUps(state, "startup_bare_sdl"); }

// Memory in play: the game ten seconds into the first mission, reached and played by the bot of
// the play-through through the game's own input, against the bare SDL program started in the same
// iteration. The time is the game's, from process start to its report (start-up, menus, play);
// it has no reference. "allocs_per_frame" counts the heap allocations of a main-loop iteration in
// the second half of that play.
void InPlay_Game(benchmark::State& state) {
  UseProbeDrivers();
  double kilobytes = 0, bareKilobytes = 0, allocations = 0;
  for (auto _ : state) {
    const Outcome game = Spawn(ProbePath("startup_play_probe"));
    const Outcome bare = Spawn(ProbePath("startup_bare_sdl"));
    if (!game.ready || !bare.ready) {
      state.SkipWithError(game.ready ? "startup_bare_sdl ended before its first frame"
                                     : "startup_play_probe ended before its report");
      return;
    }
    state.SetIterationTime(game.seconds);
    kilobytes += static_cast<double>(game.residentKilobytes);
    bareKilobytes += static_cast<double>(bare.residentKilobytes);
    allocations += game.allocationsPerFrame;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["rss_MB"] = kilobytes / 1024.0 / iterations;
  state.counters["bare_rss_MB"] = bareKilobytes / 1024.0 / iterations;
  state.counters["rss_ratio"] = kilobytes / bareKilobytes;
  state.counters["allocs_per_frame"] = allocations / iterations;
  state.SetLabel("rss_MB <= 140, aim 120 MB");
}

}  // namespace

BENCHMARK(StartUp_Game)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp_Baseline)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(InPlay_Game)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
