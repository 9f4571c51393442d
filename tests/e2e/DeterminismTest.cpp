/*
 * Runs one scripted session of the headless game twice with seed 5 and requires that every frame
 * is identical both times. For each frame it compares a digest of the quads drawn and a digest of
 * the world state. A third run with seed 6 must draw differently, which shows the digests notice a
 * change in the seed. The mouse, clicks and keys come from a generator with a fixed seed of its
 * own, so the game's seed is the only thing that differs between runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/HeadlessGame.h"

namespace kestrava {
namespace {

using platform::Key;

// FNV-1a over the bytes of plain values.
class Digest {
 public:
  // Hashes the object's bytes exactly as they lie in memory. The same value therefore always gives
  // the same hash, and T must be a type that can be copied byte for byte.
  template <class T>
  Digest& Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // One FNV-1a step per byte: XOR in the byte, then multiply by the 64-bit FNV prime, with
    // wraparound.
    for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 1099511628211ull;
    return *this;
  }
  Digest& Add(const std::string& text) {
    // Hashes only the characters, not the length, so "ab" followed by "c" and "a" followed by "bc"
    // give the same digest.
    for (unsigned char c : text) Add(c);
    return *this;
  }
  std::uint64_t Value() const { return hash_; }

 private:
  // The 64-bit FNV offset basis, the starting value before any byte is added.
  std::uint64_t hash_ = 14695981039346656037ull;
};

// Quads are hashed in the order they were drawn, so a change in drawing order changes the digest
// even if the picture looks the same.
std::uint64_t FrameDigest(const std::vector<platform::HeadlessPlatform::DrawnQuad>& quads) {
  Digest digest;
  for (const auto& quad : quads) {
    digest.Add(quad.image).Add(quad.offsetX).Add(quad.offsetY).Add(quad.alpha).Add(quad.blend);
    for (const auto& corner : quad.corners) {
      digest.Add(corner.x).Add(corner.y).Add(corner.z).Add(corner.u).Add(corner.v).Add(corner.color);
    }
  }
  return digest.Value();
}

// Covers the player, camera, enemies, shots, particles, texts and objects. A difference anywhere
// else in World goes unseen.
std::uint64_t WorldDigest(const game::World& world) {
  Digest digest;
  const game::Unit& player = world.Player;
  digest.Add(world.GameState).Add(player.x).Add(player.y).Add(player.angle).Add(player.hp).Add(player.energy);
  digest.Add(player.kills).Add(player.experience).Add(player.lives).Add(world.Camera.offsetX).Add(world.Camera.offsetY);
  for (const game::Unit& alien : world.Enemies) digest.Add(alien.x).Add(alien.y).Add(alien.hp).Add(alien.aiState);
  // Player shots and enemy shots are hashed one after the other in a single stream; the same
  // applies to the three text lists below.
  for (const auto* shots : {&world.PlayerShots, &world.EnemyShots}) {
    for (const game::Shot& shot : *shots) digest.Add(shot.x).Add(shot.y).Add(shot.alpha).Add(shot.roll);
  }
  for (const game::Particle& particle : world.Particles) digest.Add(particle.x).Add(particle.y).Add(particle.alpha);
  for (const auto* texts : {&world.ScreenTexts, &world.PickupTexts, &world.CombatTexts}) {
    for (const game::FloatingText& text : *texts) digest.Add(text.text).Add(text.x).Add(text.y).Add(text.alpha);
  }
  for (const game::GameObject& object : world.WorldObjects) digest.Add(object.x).Add(object.alpha);
  return digest.Value();
}

struct Recording {
  std::vector<std::uint64_t> frames;  // digest of each presented frame
  std::vector<std::uint64_t> worlds;  // digest of the world after each frame
};

// A scripted session: the title, a click, the mission, then walking, aiming in circles, firing,
// switching weapons and panning, with extra input from a generator of its own (the same for
// every run).
Recording Play(std::uint32_t seed) {
  testing::HeadlessGame run(seed);
  run.StartUp();
  // Fixed at 99 no matter which `seed` is passed.
  std::mt19937 input(99);
  const auto roll = [&input](int n) { return std::uniform_int_distribution<int>(0, n - 1)(input); };
  Recording recording;
  // 900 frames. The title screen gets a click at frame 5, and the mission starts at frame 10.
  for (int frame = 0; frame < 900; ++frame) {
    if (frame == 5) run.Click();
    if (frame == 10) run.EnterMission();
    if (frame > 10) {
      const double turn = frame * 0.05;
      // Circles the mouse around (512, 384) with radius 150, advancing 0.05 radian per frame,
      // about 126 frames per turn.
      run.MoveMouse(512 + static_cast<int>(150 * std::cos(turn)), 384 + static_cast<int>(150 * std::sin(turn)));
      if (frame % 7 == 0) run.Click();
      if (frame % 120 == 0) run.Tap(Key::Tab);
      const Key walk[] = {Key::W, Key::A, Key::S, Key::D, Key::Left};
      // Every 40 frames, one of the five keys is held; all five are released 30 frames later. This
      // leaves a 10-frame gap with nothing held.
      if (frame % 40 == 0) run.Hold(walk[roll(5)]);
      if (frame % 40 == 30) {
        for (Key key : walk) run.Release(key);
      }
      // Every 200 frames, Space is pressed if the game is not in the playing state.
      if (frame % 200 == 0 && run.World().GameState != game::kStatePlaying) run.Tap(Key::Space);
    }
    run.Frame();
    recording.frames.push_back(FrameDigest(run.platform.PresentedFrame()));
    recording.worlds.push_back(WorldDigest(run.World()));
  }
  return recording;
}

TEST(Determinism, TheSameSeedAndInputsGiveTheSameWorldAndTheSameQuads) {
  // Both runs must match frame by frame. The first difference stops the test and names its frame.
  const Recording first = Play(5);
  const Recording second = Play(5);
  ASSERT_EQ(first.frames.size(), second.frames.size());
  for (std::size_t frame = 0; frame < first.frames.size(); ++frame) {
    ASSERT_EQ(first.frames[frame], second.frames[frame]) << "quads differ at frame " << frame;
    ASSERT_EQ(first.worlds[frame], second.worlds[frame]) << "worlds differ at frame " << frame;
  }
  const Recording other = Play(6);
  // Only the frame digests are compared here. The seed-6 run has to differ in at least one drawn
  // frame.
  EXPECT_NE(first.frames, other.frames) << "another seed plays differently (the digests see the differences)";
}

}  // namespace
}  // namespace kestrava
