/*
 * Drives the headless game for ten thousand frames of seeded random input and checks the world's
 * invariants after every frame. The fixed game seed and the fixed mt19937 seed make each run
 * repeat the same sequence, so a failing frame number can be reproduced. Before start-up it queues
 * fifty clicks and holds the button, which exercises input during loading. Each frame may then
 * press keys, move the pointer partly outside the window, click, push raw window events, jump the
 * clock, or flip world switches directly. The run must enter a mission and spend more than 1000
 * frames in play.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/HeadlessGame.h"
#include "support/WorldInvariants.h"

namespace kestrava {
namespace {

using platform::Key;
using platform::WindowEvent;
using platform::WindowEventType;

constexpr Key kKeys[] = {Key::W,   Key::A,      Key::S,  Key::D,    Key::Tab,  Key::Space,
                         Key::F12, Key::Escape, Key::Up, Key::Down, Key::Left, Key::Right};

// Nothing a player can do, however wild, crashes, hangs or corrupts the world: keys held across
// state changes, taps, the pointer in and out of the window, clicks while loading and in every
// state, stalled frames, the menus' switches flipped at random.
TEST(RandomInput, TenThousandFramesKeepTheWorldSound) {
  testing::HeadlessGame run(7);
  std::mt19937 chance(2024);
  // Gives a uniform value in [0, n-1]; n must be at least 1.
  const auto roll = [&chance](int n) { return std::uniform_int_distribution<int>(0, n - 1)(chance); };
  for (int i = 0; i < 50; ++i) {
    run.platform.PushWindowEvent({WindowEventType::LeftButtonDown});
    run.platform.PushWindowEvent({WindowEventType::LeftButtonUp});
  }
  run.platform.SetMouseButtonDown(1, true);
  run.StartUp();
  game::World& world = run.World();
  int missionsEntered = 0, framesPlayed = 0;
  for (int frame = 0; frame < 10000; ++frame) {
    if (roll(3) == 0) {
      const Key key = kKeys[roll(std::size(kKeys))];
      const int what = roll(3);
      if (what == 0) run.Hold(key);
      if (what == 1) run.Release(key);
      if (what == 2) run.Tap(key);
    }
    // The x range [-200, 1299] and the y range [-200, 999] carry the pointer past every edge of
    // the window.
    if (roll(3) == 0) run.MoveMouse(roll(1500) - 200, roll(1200) - 200);
    // Cases 0 to 2 each happen one frame in eight; the other five values leave the button as it
    // is.
    switch (roll(8)) {
      case 0:
        run.platform.SetMouseButtonDown(1, true);
        break;
      case 1:
        run.platform.SetMouseButtonDown(1, false);
        break;
      case 2:
        run.Click();
        break;
      default:
        break;
    }
    if (roll(10) == 0) {
      const WindowEventType types[] = {WindowEventType::MouseMove,    WindowEventType::LeftButtonDown,
                                       WindowEventType::LeftButtonUp, WindowEventType::Wheel,
                                       WindowEventType::Character,    WindowEventType::KeyDown};
      // All fields are filled whatever the type, so each event type finds its own field set. The
      // wheel delta is -120, 0 or 120, and the character is 32 to 231.
      WindowEvent event{types[roll(std::size(types))]};
      event.wheelDelta = (roll(3) - 1) * 120;
      event.character = 32 + roll(200);
      event.key = kKeys[roll(std::size(kKeys))];
      run.platform.PushWindowEvent(event);
    }
    // About once in 300 frames the clock jumps by up to 2999 ms, standing in for a stalled frame.
    if (roll(300) == 0) run.platform.AdvanceTime(static_cast<std::uint32_t>(roll(3000)));
    if ((world.GameState == game::kStateMainMenu || world.GameState == game::kStateTitle) && roll(200) == 0) {
      run.EnterMission();
      ++missionsEntered;
    }
    // 1 - x toggles between 0 and 1.
    if (world.GameState == game::kStatePlaying && roll(400) == 0) world.MenuOpen = 1 - world.MenuOpen;
    if (world.GameState == game::kStatePlaying && roll(400) == 0) world.SkillTreeOpen = 1 - world.SkillTreeOpen;
    if (roll(700) == 0) world.GraphicsLevel = roll(3);
    if (world.GameState == game::kStateMainMenu && roll(50) == 0 && !world.Missions.empty()) {
      world.Missions.Select(static_cast<std::size_t>(roll(static_cast<int>(world.Missions.size()))));
    }
    run.Frame();
    if (world.GameState == game::kStatePlaying) ++framesPlayed;
    // An empty string means every invariant holds.
    const std::string problem = testing::BrokenInvariant(world);
    ASSERT_EQ(problem, "") << "at frame " << frame;
  }
  EXPECT_GT(missionsEntered, 0);
  EXPECT_GT(framesPlayed, 1000) << "the random player spent time in play";
}

}  // namespace
}  // namespace kestrava
