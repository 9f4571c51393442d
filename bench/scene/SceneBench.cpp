// One frame of play at its heaviest: the world update and DrawFrame with 100 aliens on screen,
// 5,000 particles, 50 shots in flight, the tile map and the HUD, against a hand-written loop that
// submits the same quads straight to the platform. Both run on the headless platform (which
// records every quad), report microseconds per frame, quads per frame and allocations per frame;
// the game's row also reports the ratio of the two taken in alternating blocks ("paired_ratio").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Program.h"
#include "game/Combat.h"
#include "game/Constructors.h"
#include "game/GameStates.h"
#include "game/MapLoader.h"
#include "game/MathHelpers.h"
#include "game/Missions.h"
#include "game/Particles.h"
#include "game/Scene.h"
#include "platform/HeadlessPlatform.h"
#include "support/AllocationCount.h"

namespace {

using namespace kestrava;
using bench::AllocationCounter;

constexpr int kAliens = 100;
constexpr int kShots = 50;
constexpr int kParticles = 5000;
constexpr float kFrame = 1.0f / 60;

// The time of one frame as the counter "frame" (one iteration is one frame).
void CountFrameTime(benchmark::State& state) {
  state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct Placement {
  float x, y;
};

// The program started and the first mission entered, the scene filled. Aliens wander on a ring
// 150 to 380 pixels around the player, beyond the reach of the shots that fly out from him all
// round, so that the scene stays the same from frame to frame; what ends in a frame (shots,
// particles, wander legs) is put back before the next.
class HeavyScene {
 public:
  HeavyScene() : program_(platform) {
    std::filesystem::current_path(KESTRAVA_GAME_DIR);
    program_.StartUp();
    game::World& world = program_.World();
    game::Game& game = program_.Game();
    world.GameState = game::kStateBriefing;
    game::ResetWorld(game);
    world.MenuOpen = 0;
    game::StartMission(game);
    platform.SetMousePosition(512 + 120, 384 + 40);
    world.Enemies.Clear();
    const game::Unit& type = world.EnemyTypes["ENEMY1"];
    for (int i = 0; i < kAliens; ++i) {
      const float distance = 150 + 230.0f * static_cast<float>(i) / kAliens;
      const float angle = static_cast<float>(i) * 2.4f;
      const float x = world.Player.x + distance * std::cos(angle), y = world.Player.y + distance * std::sin(angle);
      game::SpawnEnemy(game, type, game::DivRound(x, 32), game::DivRound(y, 32));
      aliens_.push_back({x, y});
    }
    game::FireShot(game, world.PlayerShots, world.Player);
    shot_ = *world.PlayerShots.Current();
    world.PlayerShots.Clear();
    for (int i = 0; i < 200; ++i) Frame();  // fills every list to its steady size
  }

  // Puts back what the last frame ended, then one update and one drawing.
  void Frame() {
    Refill();
    game::Game& game = program_.Game();
    game::UpdateGame(game, kFrame);
    platform.ClearScreen(0);
    platform.BeginQuadPass();
    game::DrawFrame(game, kFrame);
    platform.EndQuadPass();
    quads_ = platform.DrawnQuads().size();
    platform.Present();
  }

  std::size_t Quads() const { return quads_; }
  game::World& World() { return program_.World(); }

  platform::HeadlessPlatform platform;

 private:
  void Refill() {
    game::World& world = program_.World();
    game::Game& game = program_.Game();
    std::size_t i = 0;
    for (game::Unit& alien : world.Enemies) {
      alien.x = aliens_[i].x;
      alien.y = aliens_[i].y;
      alien.aiState = 1;
      alien.hp = 100;
      ++i;
    }
    while (world.PlayerShots.size() < kShots) {
      game::Shot shot = shot_;
      shot.angle = (nextAngle_ += 37) % 360;
      world.PlayerShots.Add(shot);
    }
    while (world.liveParticles < kParticles - 51) {
      const float x = world.Player.x - 480 + static_cast<float>(platform.Random(960));
      const float y = world.Player.y - 360 + static_cast<float>(platform.Random(720));
      game::BloodBurst(game, x, y, 0x00FF00, 50);
    }
    world.Player.energy = world.Player.maxEnergy;
  }

  app::Program program_;
  std::vector<Placement> aliens_;
  game::Shot shot_;
  int nextAngle_ = 0;
  std::size_t quads_ = 0;
};

HeavyScene& Scene() {
  static HeavyScene scene;
  return scene;
}

// The hand-written submission of a recorded frame's quads.
void SubmitFrame(platform::HeadlessPlatform& platform,
                 const std::vector<platform::HeadlessPlatform::DrawnQuad>& frame) {
  platform.ClearScreen(0);
  platform.BeginQuadPass();
  platform.SetBlendMode(platform::BlendMode::Normal);
  platform::BlendMode blend = platform::BlendMode::Normal;
  for (const auto& quad : frame) {
    if (quad.blend != blend) platform.SetBlendMode(blend = quad.blend);
    platform.Corners(quad.quad) = quad.corners;
    platform.DrawQuad(quad.quad, quad.offsetX, quad.offsetY, quad.alpha);
  }
  platform.EndQuadPass();
  platform.Present();
}

// The game's frame against the submission, in alternating blocks of frames: a machine whose speed
// drifts over the seconds of a run (a shared virtual one) moves both sides alike, where the two
// rows of the table are taken one after the other. The median of the blocks' ratios, which a
// block slowed by a burst of other work does not move.
double PairedRatio(HeavyScene& scene, const std::vector<platform::HeadlessPlatform::DrawnQuad>& frame) {
  using Clock = std::chrono::steady_clock;
  constexpr int kRounds = 21, kBlock = 100;
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBlock; ++i) scene.Frame();
    const Clock::time_point middle = Clock::now();
    for (int i = 0; i < kBlock; ++i) SubmitFrame(scene.platform, frame);
    ratios.push_back(std::chrono::duration<double>(middle - start) /
                     std::chrono::duration<double>(Clock::now() - middle));
  }
  std::nth_element(ratios.begin(), ratios.begin() + kRounds / 2, ratios.end());
  return ratios[kRounds / 2];
}

// A recorded frame of the scene, for the submission.
std::vector<platform::HeadlessPlatform::DrawnQuad> RecordedFrame(HeavyScene& scene) {
  scene.Frame();
  return scene.platform.PresentedFrame();
}

void SceneFrame_Game(benchmark::State& state) {
  HeavyScene& scene = Scene();
  {
    AllocationCounter allocations(state);
    for (auto _ : state) scene.Frame();
  }
  CountFrameTime(state);
  state.SetLabel("paired_ratio <= 2.0");
  state.counters["quads"] = static_cast<double>(scene.Quads());
  state.counters["aliens"] = static_cast<double>(scene.World().Enemies.size());
  state.counters["particles"] = static_cast<double>(scene.World().liveParticles);
  state.counters["shots"] = static_cast<double>(scene.World().PlayerShots.size());
  state.counters["paired_ratio"] = PairedRatio(scene, RecordedFrame(scene));
}
BENCHMARK(SceneFrame_Game)->Unit(benchmark::kMicrosecond);

// The same quads, written and submitted one after another without any game code: the platform
// calls that drawing them needs (the blend pair set where it changes) and no others.
void SceneFrame_Baseline(benchmark::State& state) {
  HeavyScene& scene = Scene();
  const std::vector<platform::HeadlessPlatform::DrawnQuad> frame = RecordedFrame(scene);
  {
    AllocationCounter allocations(state);
    for (auto _ : state) SubmitFrame(scene.platform, frame);
  }
  CountFrameTime(state);
  state.counters["quads"] = static_cast<double>(frame.size());
}
BENCHMARK(SceneFrame_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
