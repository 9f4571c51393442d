// One frame of the aliens' behaviour with 200 of them awake around the player (wandering,
// watching, chasing, side-stepping, firing and fleeing among a few walls), against a plain loop
// that moves the same 200 points straight towards the player. Both report microseconds per frame
// and per alien; the goal is under 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/Constructors.h"
#include "game/Definitions.h"
#include "game/EnemyBehaviour.h"
#include "game/Game.h"
#include "game/GameStates.h"
#include "game/MapLoader.h"
#include "platform/HeadlessPlatform.h"

namespace {

using namespace kestrava;

constexpr int kAliens = 200;
constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerScene = 600;  // the scene is rebuilt so that every run sees the same mix
constexpr float kPlayerX = 1280, kPlayerY = 1280;

struct Point {
  float x, y;
};

// The aliens' starting points: a spiral from 40 to 390 pixels around the player.
std::vector<Point> StartingPoints() {
  std::vector<Point> points;
  for (int i = 0; i < kAliens; ++i) {
    const float distance = 40 + 350.0f * static_cast<float>(i) / kAliens;
    const float angle = static_cast<float>(i) * 2.4f;
    points.push_back({kPlayerX + distance * std::cos(angle), kPlayerY + distance * std::sin(angle)});
  }
  return points;
}

struct Scene {
  platform::HeadlessPlatform platform;
  gfx::GraphicRegistry graphics{platform};
  gfx::TypefaceRegistry typefaces{platform};
  sound::SoundCatalogue sounds{platform};
  game::TimerList timers;
  game::World world;
  game::Game game{platform, graphics, typefaces, sounds, timers, world};

  Scene() {
    game::DefineBlockingTiles(game);
    game::DefineEnemyTypes(game);
    game::Mission& mission = world.Missions.Add();
    mission.map.objectLayer.assign(game::kMapSize + 1, std::vector<int>(game::kMapSize + 1, 0));
    // Wall blocks among the aliens.
    for (int column = 30; column <= 50; column += 5) {
      for (int row = 33; row <= 47; row += 7) mission.map.objectLayer[column][row] = 21;
    }
    world.Player.x = kPlayerX;
    world.Player.y = kPlayerY;
    world.GameState = game::kStatePlaying;
  }

  void Populate() {
    world.Enemies.Clear();
    world.EnemyShots.Clear();
    timers.Clear();
    // The player takes the aliens' fire and survives it, so that every frame is a playing one.
    world.Player.lives = 1;
    world.Player.hp = world.Player.maxHp = 1e9f;
    world.Player.size = 30;
    world.GameState = game::kStatePlaying;
    const std::vector<Point> points = StartingPoints();
    for (int i = 0; i < kAliens; ++i) {
      game::Unit& alien = game::SpawnEnemy(game, world.EnemyTypes["ENEMY1"], 40, 40);
      alien.x = points[static_cast<std::size_t>(i)].x;
      alien.y = points[static_cast<std::size_t>(i)].y;
      alien.aiState = i % 3 == 0 ? game::kAlienWatch : game::kAlienAttack;
      alien.hp = i % 7 == 0 ? 25.0f : 100.0f;  // some flee once close
    }
  }
};

// Shown as times: per_frame in microseconds per frame, per_alien per alien and frame (CPU time).
void SetCounters(benchmark::State& state) {
  const auto kTimePer = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
  const double frames = static_cast<double>(state.iterations());
  state.counters["per_frame"] = benchmark::Counter(frames, kTimePer);
  state.counters["per_alien"] = benchmark::Counter(frames * kAliens, kTimePer);
}

void UpdateAliens_Game(benchmark::State& state) {
  Scene scene;
  scene.Populate();
  int frame = 0;
  for (auto _ : state) {
    if (++frame == kFramesPerScene) {
      state.PauseTiming();
      scene.Populate();
      frame = 0;
      state.ResumeTiming();
    }
    scene.platform.AdvanceTime(16);
    if (game::UpdateAliens(scene.game, kFrame) != 0) state.SkipWithError("the mission ended");
  }
  SetCounters(state);
}
BENCHMARK(UpdateAliens_Game);

void UpdateAliens_Baseline(benchmark::State& state) {
  std::vector<Point> points = StartingPoints();
  const std::vector<Point> start = points;
  int frame = 0;
  for (auto _ : state) {
    if (++frame == kFramesPerScene) {
      points = start;
      frame = 0;
    }
    for (Point& point : points) {
      const float dx = kPlayerX - point.x, dy = kPlayerY - point.y;
      const float distance = std::sqrt(dx * dx + dy * dy);
      if (distance > 1) {
        point.x += dx / distance * 70 * kFrame;
        point.y += dy / distance * 70 * kFrame;
      }
    }
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state);
}
BENCHMARK(UpdateAliens_Baseline);

}  // namespace
