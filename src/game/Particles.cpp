/*
 * Runs the particle effects and the floating texts. Spawning works out a per-second rate for each
 * value from its start and end over the particle's life. UpdateParticles advances those values by
 * dt, four lanes at a time, and squeezes ended particles out of the list in place. DrawParticles
 * draws them with additive blending. World::liveParticles is one count shared by every particle
 * list: spawning raises it, ending or clearing lowers it, and each kind of spawn is capped against
 * it. The two text routines fade screen messages and rising texts in and out and delete them when
 * their cycles are used up.
 */
#include "game/Particles.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/MathHelpers.h"
#include "gfx/TextLayout.h"

namespace kestrava::game {

namespace {

// Both caps are checked against the shared live count, so once 500 particles of any kind are
// alive, title sparks stop appearing.
constexpr int kBurstAndTrailCap = 5000;
constexpr int kTitleSparkCap = 500;
constexpr int kBloodGraphic = 76;      // "parikel 2"
constexpr int kTrailGraphic = 75;      // "parikel 1"
constexpr int kRisingTextDelay = 200;  // ms before a rising text shows
constexpr int kRisingTextHold = 3001;  // ms of age at which it starts to fade out

// The colour is packed with red in the low byte. For example, 255 gives red 255, green 0 and blue
// 0, and DrawParticles packs it back the same way.
int Red(int color) { return color & 0xFF; }
int Green(int color) { return color >> 8 & 0xFF; }
int Blue(int color) { return color >> 16 & 0xFF; }

// A particle whose colour stays the same all its life.
void SpawnSteady(Game& game, float life, int maxCount, int graphic, float x, float y, float vx, float vy,
                 float sizeStart, float sizeEnd, int color, float turnEnd, int alphaStart, int alphaEnd) {
  SpawnParticle(game, game.world.Particles, life, maxCount, graphic, graphic, x, y, vx, vy, sizeStart, sizeEnd,
                Red(color), Green(color), Blue(color), Red(color), Green(color), Blue(color), 0, turnEnd, alphaStart,
                alphaEnd);
}

using Float4 = float __attribute__((vector_size(16)));

// The row of four floats starting at `first`.
Float4 Row(const float& first) {
  // The copy reads four floats from `first` without depending on their alignment or their declared
  // types.
  Float4 row;
  std::memcpy(&row, &first, sizeof row);
  return row;
}
void SetRow(float& first, const Float4& row) { std::memcpy(&first, &row, sizeof row); }
// If a field were added inside one of these rows, the copies would pick up the wrong values; this
// check stops the build instead.
static_assert(offsetof(Particle, vx) == offsetof(Particle, x) + sizeof(Float4) &&
                  offsetof(Particle, red) == offsetof(Particle, vx) + sizeof(Float4) &&
                  offsetof(Particle, redRate) == offsetof(Particle, red) + sizeof(Float4),
              "a particle's rows of values and rates lie side by side");

// Advances the particle `from` by dt into `to` (the same or an earlier place in the list); false
// when it has ended: no life or alpha left, or off the screen. Each value grows by its rate times
// dt as a float operation of its own, four lanes at a time.
bool AdvanceParticle(const Particle& from, Particle& to, float dt, float width, float height) {
  // The life, alpha and screen tests use the values from before this step. So a particle that
  // moves off screen is still drawn once before it is dropped.
  const float life = from.life - dt;
  const bool onScreen = from.x >= 0 && from.x <= width && from.y >= 0 && from.y <= height;
  if (life <= 0 || from.alpha <= 0 || !onScreen) return false;
  const float turnRate = from.turnRate;
  // Everything is read from `from` before anything is written, because `to` may be the same
  // particle.
  const Float4 motion = Row(from.vx), shading = Row(from.red), shadingRate = Row(from.redRate);
  // Each of the four leading values grows by the matching lane of the velocity row times dt.
  SetRow(to.x, Row(from.x) + motion * dt);
  SetRow(to.vx, motion);
  SetRow(to.red, shading + shadingRate * dt);
  SetRow(to.redRate, shadingRate);
  to.life = life;
  to.turnRate = turnRate;
  // The turn is applied after the move, so the new heading only takes effect from the next step.
  if (turnRate != 0) {  // most particles fly straight: spare them the sine and cosine
    Vector2 velocity{to.vx, to.vy};
    RotateVector(velocity, turnRate * dt);
    to.vx = velocity.x;
    to.vy = velocity.y;
  }
  return true;
}

void DrawText(Game& game, const FloatingText& text) {
  gfx::DrawTypefaceText(game.typefaces, text.typeface, text.x, text.y, text.text, RoundToByte(text.alpha), text.color,
                        text.scale, gfx::kKeep);
}

// Alpha per second; a fade time of 0 or less fades at once.
float FadeRate(const FloatingText& text) { return text.fadeTime > 0 ? 255.0f / text.fadeTime : 1e9f; }

// A text with keep set is never removed by its count of cycles.
bool CountedOut(const FloatingText& text) { return text.keep == 0 && text.cyclesDone >= text.fadeCycles; }

}  // namespace

void SpawnParticle(Game& game, std::vector<Particle>& list, float life, int maxCount, int graphicStart, int graphicEnd,
                   float x, float y, float vx, float vy, float sizeStart, float sizeEnd, int red, int green, int blue,
                   int redEnd, int greenEnd, int blueEnd, float turnStart, float turnEnd, int alphaStart,
                   int alphaEnd) {
  // A life of zero, a negative life or NaN is refused here, since every rate below divides by it.
  if (!(life > 0) || game.world.liveParticles >= maxCount) return;
  Particle& particle = list.emplace_back();
  particle.life = life;
  particle.graphic = static_cast<float>(graphicStart);
  // Each rate spreads the change evenly over the life. For example, a blood particle with size 9
  // to 0 and a life of 0.5 gets a sizeRate of -18 per second, and its alpha of 255 to 50 gets
  // -410.
  particle.graphicRate = static_cast<float>(graphicEnd - graphicStart) / life;
  particle.x = x;
  particle.y = y;
  particle.vx = vx;
  particle.vy = vy;
  particle.size = sizeStart;
  particle.sizeRate = (sizeEnd - sizeStart) / life;
  particle.red = static_cast<float>(red);
  particle.green = static_cast<float>(green);
  particle.blue = static_cast<float>(blue);
  particle.redRate = static_cast<float>(redEnd - red) / life;
  particle.greenRate = static_cast<float>(greenEnd - green) / life;
  particle.blueRate = static_cast<float>(blueEnd - blue) / life;
  particle.turnRate = (turnEnd - turnStart) / life;
  particle.alpha = static_cast<float>(alphaStart);
  particle.alphaRate = static_cast<float>(alphaEnd - alphaStart) / life;
  ++game.world.liveParticles;
}

// The loop spawns count + 1 particles. The camera offset turns world coordinates into the screen
// coordinates that AdvanceParticle culls against.
void BloodBurst(Game& game, float x, float y, int color, int count) {
  const Camera& camera = game.world.Camera;
  for (int i = 0; i <= count; ++i) {
    const float life = RandomFloat(game.platform, 0.5f, 0.7f);
    const float vx = RandomFloat(game.platform, -50, 50);
    const float vy = RandomFloat(game.platform, -50, 50);
    SpawnSteady(game, life, kBurstAndTrailCap, kBloodGraphic, x + camera.offsetX, y + camera.offsetY, vx, vy, 9, 0,
                color, 0, 255, 50);
  }
}

// Every trail particle shares the shot's velocity, so only the random life makes them differ, as
// each shrinks from size 3 to 1 and fades to 0.
void ShotTrail(Game& game, float x, float y, float vx, float vy, int color, int count) {
  const Camera& camera = game.world.Camera;
  for (int i = 0; i <= count; ++i) {
    const float life = RandomFloat(game.platform, 0.2f, 0.5f);
    SpawnSteady(game, life, kBurstAndTrailCap, kTrailGraphic, x + camera.offsetX, y + camera.offsetY, vx, vy, 3, 1,
                color, 0, 255, 0);
  }
}

// No camera offset is added: the spark is placed in screen space. Its size grows from 0 to 300 to
// 400, and its turn rate is the random turn divided by its life.
void TitleSpark(Game& game, float x, float y, int color) {
  const float life = RandomFloat(game.platform, 1.5f, 1.9f);
  const float vx = RandomFloat(game.platform, -50, 50);
  const float vy = RandomFloat(game.platform, -50, 50);
  const float size = RandomFloat(game.platform, 300, 400);
  const float turn = RandomFloat(game.platform, -5, 5);
  SpawnSteady(game, life, kTitleSparkCap, kBloodGraphic, x, y, vx, vy, 0, size, color, turn, 255, 0);
}

// Ended particles leave the list; the others keep their order.
void UpdateParticles(Game& game, std::vector<Particle>& list, float dt) {
  const float width = static_cast<float>(game.ScreenWidth());
  const float height = static_cast<float>(game.ScreenHeight());
  // `kept` never passes the particle being read, so writing list[kept] never overwrites a particle
  // that has not been read yet. Nothing is added to the vector during the loop, so it is never
  // reallocated.
  std::size_t kept = 0;
  for (const Particle& p : list) {
    if (AdvanceParticle(p, list[kept], dt, width, height)) {
      ++kept;
    } else if (game.world.liveParticles > 0) {
      --game.world.liveParticles;
    }
  }
  list.resize(kept);
}

void DrawParticles(Game& game, std::vector<Particle>& list) {
  gfx::GraphicRegistry& graphics = game.graphics;
  game.platform.SetBlendMode(platform::BlendMode::Additive);
  // Particles share a few graphics: each is looked up when the number changes, not per particle.
  int number = -1;
  gfx::Graphic* graphic = nullptr;
  for (const Particle& p : list) {
    // For example, a graphic of 75.5 rounds to 76. A missing graphic is also remembered, so every
    // following particle with the same number is skipped without another lookup.
    const int wanted = RoundHalfEven(p.graphic);
    if (wanted != number) graphic = gfx::FindGraphic(graphics, number = wanted);
    if (graphic == nullptr) continue;
    gfx::SetGraphicPivot(*graphic, 0.5f, 0.5f);
    gfx::ResizeGraphic(*graphic, p.size, p.size);
    gfx::SetGraphicColor(*graphic, RoundToByte(p.red) | RoundToByte(p.green) << 8 | RoundToByte(p.blue) << 16);
    gfx::DrawGraphic(graphics, *graphic, p.x, p.y, RoundToByte(p.alpha));
  }
  // The blend mode goes back to Normal, so the drawing that follows is not additive.
  game.platform.SetBlendMode(platform::BlendMode::Normal);
}

void ClearParticles(Game& game) {
  game.world.Particles.clear();
  game.world.SpareParticles.clear();
  // The live count is reset along with the lists, so the caps start again from zero.
  game.world.liveParticles = 0;
}

void DrawMessages(Game& game, float dt) {
  CurrentList<FloatingText>& list = game.world.ScreenTexts;
  for (FloatingText* text = list.First(); text != nullptr; text = list.Next()) {
    // The alpha climbs to 255, drops back to 0 and counts one cycle, which makes a repeating
    // fade-in. With a fade time of 1 second, that is one cycle per second.
    text->fadeRate = FadeRate(*text);
    text->alpha += text->fadeRate * dt;
    if (text->alpha >= 255) {
      text->alpha = 0;
      ++text->cyclesDone;
    }
    game.platform.SetBlendMode(platform::BlendMode::Additive);
    DrawText(game, *text);
    game.platform.SetBlendMode(platform::BlendMode::Normal);
    if (CountedOut(*text)) list.DeleteCurrent();
  }
}

void DrawRisingTexts(Game& game, CurrentList<FloatingText>& list, float dt) {
  const std::uint32_t now = game.Now();
  for (FloatingText* text = list.First(); text != nullptr; text = list.Next()) {
    // Signed: a text may be created to start a little later than now.
    const int age = static_cast<int>(now - static_cast<std::uint32_t>(text->startTime));
    if (age <= kRisingTextDelay) continue;
    text->fadeRate = FadeRate(*text);
    // Between 200 and 3001 ms of age, the text fades in until its alpha reaches 250, and it may go
    // slightly past that. After that, it fades out and counts a cycle each time it reaches 0.
    if (age < kRisingTextHold) {
      if (text->alpha < 250) text->alpha += dt * text->fadeRate;
    } else {
      text->alpha -= dt * text->fadeRate;
      if (text->alpha <= 0) {
        text->alpha = 0;
        ++text->cyclesDone;
      }
    }
    if (text->y <= 0) {
      list.DeleteCurrent();
      continue;
    }
    // The text rises one pixel per call whatever dt is, and it is deleted once it reaches the top
    // edge.
    text->y -= 1;
    DrawText(game, *text);
    if (CountedOut(*text)) list.DeleteCurrent();
  }
}

}  // namespace kestrava::game
