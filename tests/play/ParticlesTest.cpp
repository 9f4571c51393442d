/*
 * Tests the particle list and the floating texts: spawning with its per-second rates and the
 * live-count caps, bursts, title sparks and shot trails, the per-frame update with its removal
 * rules, clearing, and additive drawing. Rates are derived at spawn as (end minus start) divided
 * by life, and the update adds rate times dt. world.liveParticles is shared state: spawns increase
 * it, removals and clears decrease or reset it, and the caps are checked against it rather than
 * against the list size. The camera stays centred on the player at 1280, 1280, so screen position
 * is world position minus 1280, plus 512 or 384.
 */
#include "game/Particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/MapLoader.h"
#include "play/PlayFixture.h"

namespace kestrava::game {
namespace {

using ParticlesTest = testing::PlayFixture;

// Graphic 75, size 4, colour and alpha are constant and the particle has no velocity or turn, so
// only life, cap and position vary between calls.
void SpawnPlain(Game& game, float life, int maxCount, float x, float y) {
  SpawnParticle(game, game.world.Particles, life, maxCount, 75, 75, x, y, 0, 0, 4, 4, 10, 20, 30, 10, 20, 30, 0, 0, 255,
                255);
}

TEST_F(ParticlesTest, SpawningComputesRatesAndRespectsLifeAndCap) {
  // A life of 0 and a negative life both spawn nothing.
  SpawnParticle(game, world.Particles, 0, 5000, 75, 76, 10, 10, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0);
  SpawnParticle(game, world.Particles, -1, 5000, 75, 76, 10, 10, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0);
  EXPECT_TRUE(world.Particles.empty()) << "no life, no particle";
  // Traced with life 0.5 s: graphic 75 to 76 gives 1 / 0.5 = 2, size 9 to 0 gives -18, red 100 to
  // 200 gives 200, green 0 to 50 gives 100, turn 1 to 2 gives 2, and alpha 255 to 55 gives -400.
  SpawnParticle(game, world.Particles, 0.5f, 5000, 75, 76, 10, 20, 3, 4, 9, 0, 100, 0, 0, 200, 50, 0, 1, 2, 255, 55);
  ASSERT_EQ(world.Particles.size(), 1u);
  const Particle& p = world.Particles.back();
  EXPECT_EQ(world.liveParticles, 1);
  EXPECT_FLOAT_EQ(p.graphicRate, 2);
  EXPECT_FLOAT_EQ(p.sizeRate, -18);
  EXPECT_FLOAT_EQ(p.redRate, 200);
  EXPECT_FLOAT_EQ(p.greenRate, 100);
  EXPECT_FLOAT_EQ(p.turnRate, 2);
  EXPECT_FLOAT_EQ(p.alphaRate, -400);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.vy, 4);
  // Setting the live count directly shows the cap is checked against it: a count of 7 against a
  // cap of 7 rejects the spawn.
  world.liveParticles = 7;
  SpawnPlain(game, 1, 7, 0, 0);
  EXPECT_EQ(world.Particles.size(), 1u) << "the live count has reached the cap";
}

TEST_F(ParticlesTest, ABurstStopsAtTheCapAndStartsAtTheScreenPosition) {
  // With 4990 already live and a cap of 5000, only 10 particles fit.
  world.liveParticles = 4990;
  BloodBurst(game, 1300, 1290, 0x0000FF, 50);
  EXPECT_EQ(world.Particles.size(), 10u);
  EXPECT_EQ(world.liveParticles, 5000);
  for (const Particle& p : world.Particles) {
    // The burst is given a world position and stores it as a screen position by adding the camera
    // offset.
    EXPECT_EQ(p.x, 1300 + world.Camera.offsetX);
    EXPECT_EQ(p.y, 1290 + world.Camera.offsetY);
    // The colour integer keeps red in its low byte, so 0x0000FF is full red and no blue.
    EXPECT_EQ(p.red, 255);
    EXPECT_EQ(p.blue, 0);
    EXPECT_EQ(p.redRate, 0);
    EXPECT_EQ(p.graphic, 76);
    EXPECT_EQ(p.size, 9);
    EXPECT_GE(p.life, 0.5f);
    // Each burst particle's life lies between 0.5 and about 0.7 s.
    EXPECT_LE(p.life, 0.70002f);
    EXPECT_LE(std::abs(p.vx), 50.01f);
  }
}

TEST_F(ParticlesTest, TitleSparksHaveTheirOwnCapOfFiveHundred) {
  // Sparks use a cap of 500: 500 live rejects the spark, 499 accepts it, even though the general
  // cap is 5000.
  world.liveParticles = 500;
  TitleSpark(game, 300, 200, 0xCD7418);
  EXPECT_TRUE(world.Particles.empty());
  world.liveParticles = 499;
  TitleSpark(game, 300, 200, 0xCD7418);
  ASSERT_EQ(world.Particles.size(), 1u);
  const Particle& spark = world.Particles.back();
  EXPECT_EQ(spark.x, 300);
  EXPECT_EQ(spark.size, 0);
  // The spark starts at size 0 and grows fast enough to reach at least 300 by the end of its life.
  EXPECT_GE(spark.sizeRate * spark.life, 300 - 1e-3);
  // 0xCD7418 splits low byte first: red 0x18, green 0x74, blue 0xCD.
  EXPECT_EQ(spark.red, 0x18);
  EXPECT_EQ(spark.green, 0x74);
  EXPECT_EQ(spark.blue, 0xCD);
}

// Trails are asked for at a shot's world position and live on the screen.
TEST_F(ParticlesTest, AShotTrailStartsAtTheShotsScreenPosition) {
  // Two particles are spawned per call here, each taking the shot's velocity and colour.
  ShotTrail(game, 1300, 1250, 200, -3, 0x00FF00, 1);
  ASSERT_EQ(world.Particles.size(), 2u);
  for (const Particle& p : world.Particles) {
    EXPECT_EQ(p.x, 1300 - 1280 + 512);
    EXPECT_EQ(p.y, 1250 - 1280 + 384);
    EXPECT_EQ(p.vx, 200);
    EXPECT_EQ(p.green, 255);
    EXPECT_EQ(p.graphic, 75);
  }
}

TEST_F(ParticlesTest, UpdatingMovesFadesTurnsAndRemoves) {
  // Life 2 s: size 4 to 8, alpha 255 to 55 and a turn of 0 to pi give rates of 2, -100 and pi / 2
  // per second.
  SpawnParticle(game, world.Particles, 2, 5000, 75, 75, 100, 100, 10, 0, 4, 8, 10, 20, 30, 10, 20, 30, 0,
                std::numbers::pi_v<float>, 255, 55);
  UpdateParticles(game, world.Particles, 1.0f);
  const Particle& p = world.Particles.front();
  // After 1 s: x 100 + 10 = 110, size 6, alpha 155, and the velocity (10, 0) turned by pi / 2
  // becomes (0, 10).
  EXPECT_FLOAT_EQ(p.x, 110);
  EXPECT_FLOAT_EQ(p.size, 6);
  EXPECT_FLOAT_EQ(p.alpha, 155);
  EXPECT_EQ(p.red, 10) << "a constant colour stays exact";
  EXPECT_EQ(p.green, 20);
  EXPECT_NEAR(p.vx, 0, 1e-4) << "turned by half pi";
  EXPECT_NEAR(p.vy, 10, 1e-4);
  UpdateParticles(game, world.Particles, 1.0f);
  // The second second uses up the 2 s life, which removes the particle and lowers the live count.
  EXPECT_TRUE(world.Particles.empty()) << "life over";
  EXPECT_EQ(world.liveParticles, 0);
}

TEST_F(ParticlesTest, AParticleOffTheScreenIsRemovedWithLifeLeft) {
  // Points 1030, 100 and 500, -1 lie outside 0..1024 by 0..768; 0, 0 and 1024, 768 are on the
  // edges.
  SpawnPlain(game, 10, 5000, 0, 0);
  SpawnPlain(game, 10, 5000, 1030, 100);
  SpawnPlain(game, 10, 5000, 500, -1);
  SpawnPlain(game, 10, 5000, 1024, 768);
  UpdateParticles(game, world.Particles, 0.01f);
  ASSERT_EQ(world.Particles.size(), 2u) << "the screen's edge itself still counts as on it";
  EXPECT_EQ(world.liveParticles, 2);
  EXPECT_EQ(world.Particles[0].x, 0) << "the survivors keep their order";
  EXPECT_EQ(world.Particles[1].x, 1024);
  // Life drops by dt on each update: 10 - 0.01 = 9.99.
  EXPECT_FLOAT_EQ(world.Particles[1].life, 9.99f);
}

TEST_F(ParticlesTest, EmptyingTheListsResetsTheLiveCount) {
  // Forty particles against a cap of 50; without the reset, the next forty would stop at ten.
  for (int i = 0; i < 40; ++i) SpawnPlain(game, 1, 50, 10, 10);
  ClearParticles(game);
  EXPECT_EQ(world.liveParticles, 0);
  for (int i = 0; i < 40; ++i) SpawnPlain(game, 1, 50, 10, 10);
  ClearWorld(game);
  EXPECT_EQ(world.liveParticles, 0);
  for (int i = 0; i < 60; ++i) SpawnPlain(game, 1, 50, 10, 10);
  EXPECT_EQ(world.Particles.size(), 50u) << "a fresh start may fill the whole cap again";
}

TEST_F(ParticlesTest, DrawingSizesTintsAndBlendsAdditively) {
  // A size-10 particle at 100, 120 becomes a quad from 95 to 105 and 115 to 125; red 255, green
  // 128, blue 0 reach the device as 0xFF8000.
  SpawnParticle(game, world.Particles, 1, 5000, 75, 75, 100, 120, 0, 0, 10, 10, 255, 128, 0, 255, 128, 0, 0, 0, 99, 99);
  platform.ClearRecords();
  DrawParticles(game, world.Particles);
  ASSERT_EQ(platform.DrawnQuads().size(), 1u);
  const auto& quad = platform.DrawnQuads()[0];
  EXPECT_EQ(quad.blend, platform::BlendMode::Additive);
  EXPECT_EQ(quad.alpha, 99);
  EXPECT_EQ(quad.corners[0].x, 95);  // centred
  EXPECT_EQ(quad.corners[2].y, 125);
  EXPECT_EQ(quad.corners[0].color, 0xFF8000u);
  // Drawing switches to additive blending for the particles and leaves the normal mode set
  // afterwards.
  EXPECT_EQ(platform.CurrentBlendMode(), platform::BlendMode::Normal);
}

// ---------------------------------------------------------------- floating texts

TEST_F(ParticlesTest, ACentreTextFadesInOnceAndIsGoneAfterItsFadeTime) {
  AddFloatingText(world.ScreenTexts, 40, 100, 100, "GO!", 0xFFFFFF, 1, 0, 0, 1.5f, 0, 4);
  AddFloatingText(world.ScreenTexts, 43, 100, 300, "Press Mousekey to start", 0xFFFFFF, 0, 0, 1, 1.5f, 0, 1);
  int frames = 0;
  // Counts 0.01 s frames until one of the two texts is removed; the cap of 1000 frames keeps a
  // failing case from looping forever.
  while (world.ScreenTexts.size() == 2 && frames < 1000) {
    DrawMessages(game, 0.01f);
    ++frames;
  }
  EXPECT_NEAR(frames, 150, 1) << "1.5 s";
  for (int i = 0; i < 1000; ++i) DrawMessages(game, 0.01f);
  ASSERT_EQ(world.ScreenTexts.size(), 1u) << "a kept text blinks for ever";
  EXPECT_GE(world.ScreenTexts.First()->cyclesDone, 7);
}

TEST_F(ParticlesTest, ARisingTextWaitsFadesInHoldsFadesOutAndRises) {
  const float dt = 0.01f;
  AddFloatingText(world.CombatTexts, 40, 100, 600, "- 30", 0x0000FF, 1, 0, 0, 1.0f, 0, 1);
  FloatingText& text = *world.CombatTexts.First();
  int age = 0;
  // Each frame moves the clock 10 ms and passes dt 0.01 s, so the text's clock-based wait and its
  // dt-based fades agree.
  const auto frame = [&] {
    platform.AdvanceTime(10);
    age += 10;
    DrawRisingTexts(game, world.CombatTexts, dt);
  };
  while (age < 200) frame();
  EXPECT_EQ(text.alpha, 0) << "invisible for 200 ms";
  EXPECT_EQ(text.y, 600);
  while (age < 1300) frame();
  EXPECT_GE(text.alpha, 250) << "faded in within about a second";
  EXPECT_LT(text.alpha, 255);
  // Age 1300 ms is 130 frames; 20 of them fall in the 200 ms wait, leaving 110 frames of rising.
  EXPECT_EQ(text.y, 600 - 110) << "one pixel per frame";
  while (age < 3000) frame();
  EXPECT_GE(text.alpha, 250) << "held until 3 s";
  int removedAt = 0;
  while (!world.CombatTexts.empty() && age < 6000) {
    frame();
    removedAt = age;
  }
  // Held until 3000 ms, then about a second of fading out brings removal to about 4000 ms.
  EXPECT_NEAR(removedAt, 4000, 30) << "faded out in about a second";
}

TEST_F(ParticlesTest, ARisingTextIsRemovedAtTheTopOfTheScreen) {
  // Starting at y = 2 with the 200 ms wait already past, the text survives two draws and is gone
  // after the third.
  AddFloatingText(world.PickupTexts, 40, 100, 2, "E+ 50", 0xFF0000, 1, 0, 1, 1.0f, 0, 1);
  platform.AdvanceTime(300);
  DrawRisingTexts(game, world.PickupTexts, 0.01f);
  DrawRisingTexts(game, world.PickupTexts, 0.01f);
  EXPECT_EQ(world.PickupTexts.size(), 1u);
  DrawRisingTexts(game, world.PickupTexts, 0.01f);
  EXPECT_TRUE(world.PickupTexts.empty()) << "kept texts leave too once they reach the top";
}

}  // namespace
}  // namespace kestrava::game
