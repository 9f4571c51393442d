/*
 * Draws the in-game overlay: the status panel with lives, health and energy bars, level and
 * experience; the mission panel with the objective's progress; the skill tree page; the
 * end-of-mission texts; the menu cursor and the title caption. Texts are assembled in a
 * fixed-buffer Line, so per-frame drawing builds no heap strings. Several drawers switch the
 * platform blend mode and leave it set for whatever is drawn next, so the order of the calls
 * decides how later graphics blend.
 */
#include "game/Hud.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>

#include "game/GameStates.h"
#include "game/MathHelpers.h"
#include "game/Missions.h"
#include "gfx/TextLayout.h"

namespace kestrava::game {

namespace {

using gfx::kKeep;
using gfx::kKeepInt;

constexpr int kEndTypeface = 42;

constexpr int kHangarMarker = 98;
constexpr int kPanelGraphic = 48;
constexpr int kWeaponFrameGraphic = 49;  // its height places the weapon picture
constexpr int kBarGraphic = 50;
// The bar graphic's source size in pixels; DrawBar clips this width by the fill fraction.
constexpr int kBarImageWidth = 170, kBarImageHeight = 27;
constexpr int kLifeGraphic = 62;
constexpr int kSkillPageGraphic = 63;
constexpr int kCursorGraphic = 36;
constexpr int kBlack = 0x000000;
constexpr int kCaptionShade = 150;  // the opacity of the shade under the title caption at full fade

struct Position {
  float x, y;
};

struct SkillIcon {
  int graphic;
  Position at;
};
// One icon per skill, in skill-index order; DrawSkillTree draws an icon at its fixed screen
// position only when that skill's entry is 1.
constexpr std::array<SkillIcon, kSkillCount> kSkillIcons = {{
    {74, {329, 156}},
    {73, {329, 247}},
    {72, {329, 337}},
    {68, {526, 155}},
    {71, {526, 246}},
    {70, {526, 337}},
    {69, {526, 427}},
    {66, {724, 156}},
    {64, {724, 246}},
    {65, {724, 337}},
    {67, {724, 426}},
}};

struct EndLine {
  int state;
  std::string_view text;
  int typeface;
  float x, y;  // fractions of the window
  int color;
  float size;
};
// Each end state draws every line whose state matches, in this order; x and y scale with the
// window, so GAME OVER at 0.15 of an 800-pixel width starts at x 120.
constexpr std::array<EndLine, 7> kEndLines = {{
    {kStateFailed, "GAME OVER", kEndTypeface, 0.15f, 0.5f, kRed, 4.0f},
    {kStateFailed, "Press Space for New Game", kCaptionTypeface, 0.2f, 0.7f, kWhite, 1.0f},
    {kStateAccomplished, "MISSION COMPLETE", kEndTypeface, 0.05f, 0.5f, kGreen, 3.0f},
    {kStateAccomplished, "Press Space for Next Mission", kCaptionTypeface, 0.2f, 0.7f, kWhite, 1.0f},
    {kStateAllAccomplished, "You Have Kill all Enemys in Space", kEndTypeface, 0.05f, 0.6f, kWhite, 1.5f},
    {kStateAllAccomplished, "Gratulations !", kEndTypeface, 0.25f, 0.5f, kWhite, 2.0f},
    // The way out of the final screen (Space or a click), said as the other end screens say theirs.
    {kStateAllAccomplished, "Press Space for Main Menu", kCaptionTypeface, 0.2f, 0.7f, kWhite, 1.0f},
}};

// A short text put together in place, so that the per-frame HUD allocates nothing.
class Line {
 public:
  // Appends as much of the text as fits in the 96-byte buffer and drops the rest without notice.
  Line& operator<<(std::string_view text) {
    const std::size_t n = std::min(text.size(), buffer_.size() - size_);
    std::copy_n(text.begin(), n, buffer_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += n;
    return *this;
  }
  // Writes the number in decimal after the current text; if it does not fit, to_chars reports an
  // error, size_ stays unchanged and the visible text stays as it was.
  Line& operator<<(long long number) {
    auto [end, error] = std::to_chars(buffer_.data() + size_, buffer_.data() + buffer_.size(), number);
    if (error == std::errc{}) size_ = static_cast<std::size_t>(end - buffer_.data());
    return *this;
  }
  // The view points into this Line's own buffer and is valid only while the Line lives; the
  // callers pass a temporary that lasts until the draw call's full expression ends.
  operator std::string_view() const { return {buffer_.data(), size_}; }

 private:
  std::array<char, 96> buffer_{};
  std::size_t size_ = 0;
};

void DrawHudText(Game& game, float x, float y, std::string_view text) {
  gfx::DrawTypefaceText(game.typefaces, kTextTypeface, x, y, text, kKeepInt, kKeepInt, kKeep, kKeep);
}

// Draws the status for the mission kind: kills against the target, the defend time, or for a reach
// objective the hangar marker at the target shifted by the camera offset, the target's rounded
// coordinates and, 20 pixels lower, the player's distance to it. Any other kind draws nothing.
void DrawMissionStatus(Game& game, const Mission& mission, float x, float y) {
  const World& world = game.world;
  switch (mission.kind) {
    case kKillObjective:
      DrawHudText(game, x, y, Line() << world.Player.kills << " von " << mission.killTarget << " Killed");
      break;
    case kDefendObjective:
      DrawHudText(game, x, y, Line() << "Defend Time:" << mission.defendTime);
      break;
    case kReachObjective: {
      gfx::DrawGraphic(game.graphics, kHangarMarker, mission.targetX + world.Camera.offsetX,
                       mission.targetY + world.Camera.offsetY, 255);
      const int targetX = RoundHalfEven(mission.targetX), targetY = RoundHalfEven(mission.targetY);
      DrawHudText(game, x, y, Line() << "X " << targetX << " - Y " << targetY);
      const int distance = DistanceBetween(world.Player.x, world.Player.y, mission.targetX, mission.targetY);
      DrawHudText(game, x, y + 20, Line() << "Distance: " << distance);
      break;
    }
    default:
      break;
  }
}

// Icon positions for one, two and three lives; none for any other count.
void DrawLives(Game& game, int lives) {
  static constexpr Position kOne[] = {{25, 100}};
  static constexpr Position kTwo[] = {{15, 100}, {35, 100}};
  static constexpr Position kThree[] = {{15, 100}, {25, 115}, {35, 100}};
  std::span<const Position> icons;
  if (lives == 1) icons = kOne;
  if (lives == 2) icons = kTwo;
  if (lives == 3) icons = kThree;
  gfx::ResizeGraphic(game.graphics, kLifeGraphic, 15, 15);
  for (const Position& at : icons) gfx::DrawGraphic(game.graphics, kLifeGraphic, at.x, at.y, 255);
}

// The equipped weapon's picture: the icon of the current inventory entry.
int WeaponIcon(const World& world) {
  const Weapon* weapon = world.Inventory.Current();
  // Falls back to the player's own weapon icon when the inventory has no current entry.
  return weapon != nullptr ? weapon->icon : world.Player.weapon.icon;
}

}  // namespace

// Truncates the value toward zero before dividing and clamps the result to 0..1: hp 45.9 of 60
// gives 45/60 = 0.75, and 70 of 60 gives 1. A maximum that is zero, negative or NaN gives 0, so no
// division by zero reaches the bar.
float BarFraction(float value, float maximum) {
  if (!(maximum > 0)) return 0;
  const float fraction = std::trunc(value) / maximum;
  return fraction > 0 ? std::min(fraction, 1.0f) : 0.0f;  // also 0 for a value that is not a number
}

// Draws nothing when no mission is current; the name, the objective and the status go in a column
// 190 pixels left of the window's right edge.
void DrawMissionPanel(Game& game) {
  World& world = game.world;
  const Mission* mission = world.CurrentMission();
  if (mission == nullptr) return;
  const float x = static_cast<float>(game.ScreenWidth() - 190);
  const float k = static_cast<float>(world.Missions.CurrentIndex());
  DrawHudText(game, x, k + 20, mission->name);
  DrawHudText(game, x, k + 40, mission->objective);
  DrawMissionStatus(game, *mission, x, k + 80);
}

// Draws the 250×180 panel at 20,20, the life icons, the health and energy bars (at most 90 pixels
// wide), the weapon picture at the left edge with its top one frame-graphic height above the
// window bottom, and the level and experience numbers.
void DrawStatusPanel(Game& game) {
  const World& world = game.world;
  const Unit& player = world.Player;
  gfx::ResizeGraphic(game.graphics, kPanelGraphic, 250, 180);
  gfx::DrawGraphic(game.graphics, kPanelGraphic, 20, 20, 255);
  DrawLives(game, player.lives);
  DrawBar(game, kBarGraphic, 145, 100, 90, 15, BarFraction(player.hp, player.maxHp));
  DrawBar(game, kBarGraphic, 145, 135, 90, 15, BarFraction(player.energy, player.maxEnergy));
  const float frameY = static_cast<float>(game.ScreenHeight() - gfx::GraphicHeight(game.graphics, kWeaponFrameGraphic));
  gfx::DrawGraphic(game.graphics, WeaponIcon(world), -20, frameY, 255);
  DrawHudText(game, 145, 30, Line() << player.level);
  DrawHudText(game, 145, 65, Line() << player.experience);
}

// Clips the source to the fraction of its 170-pixel width and scales the drawn width by the same
// fraction, so a half-full bar shows the left 85 source pixels in 45 of 90 screen pixels instead
// of squeezing the whole image.
void DrawBar(Game& game, int graphic, float x, float y, float width, float height, float fraction) {
  gfx::ClipGraphic(game.graphics, graphic, 0, 0, fraction * kBarImageWidth, kBarImageHeight);
  gfx::ResizeGraphic(game.graphics, graphic, fraction * width, height);
  gfx::DrawGraphic(game.graphics, graphic, x, y, 255);
}

// Only while the skill tree is open: draws the page offset from the window centre, the unspent
// skill points and an icon for each learned skill.
void DrawSkillTree(Game& game) {
  const World& world = game.world;
  if (world.SkillTreeOpen != 1) return;
  gfx::DrawGraphic(game.graphics, kSkillPageGraphic, static_cast<float>(game.ScreenWidth()) / 2 - 300,
                   static_cast<float>(game.ScreenHeight()) / 2 - 400, 255);
  gfx::DrawTypefaceText(game.typefaces, kTextTypeface, 345, 582, Line() << world.Player.skillPoints, 255, kKeepInt,
                        1.1f, kKeep);
  for (int skill = 0; skill < kSkillCount; ++skill) {
    if (world.Player.skills[static_cast<std::size_t>(skill)] != 1) continue;
    const SkillIcon& icon = kSkillIcons[static_cast<std::size_t>(skill)];
    gfx::DrawGraphic(game.graphics, icon.graphic, icon.at.x, icon.at.y, 255);
  }
}

// The lines are drawn with additive blending; afterwards normal blending is set again for every
// state but kStateFailed, for which additive stays set for what is drawn next.
void DrawEndScreen(Game& game, int state) {
  const float width = static_cast<float>(game.ScreenWidth());
  const float height = static_cast<float>(game.ScreenHeight());
  game.platform.SetBlendMode(platform::BlendMode::Additive);
  for (const EndLine& line : kEndLines) {
    if (line.state != state) continue;
    gfx::DrawTypefaceText(game.typefaces, line.typeface, width * line.x, height * line.y, line.text, 255, line.color,
                          line.size, kKeep);
  }
  if (state != kStateFailed) game.platform.SetBlendMode(platform::BlendMode::Normal);
}

// Only while the in-game menu or the skill tree is open: a red 40×40 cursor centred on the pointer
// through its 0.5 pivot, drawn in normal blending, after which additive blending is set again for
// later drawing.
void DrawMenuCursor(Game& game) {
  const World& world = game.world;
  if (world.MenuOpen != 1 && world.SkillTreeOpen != 1) return;
  gfx::SetGraphicColor(game.graphics, kCursorGraphic, kRed);
  gfx::ResizeGraphic(game.graphics, kCursorGraphic, 40, 40);
  gfx::SetGraphicPivot(game.graphics, kCursorGraphic, 0.5f, 0.5f);
  game.platform.SetBlendMode(platform::BlendMode::Normal);
  gfx::DrawGraphic(game.graphics, kCursorGraphic, static_cast<float>(world.PointerX),
                   static_cast<float>(world.PointerY), 255);
  game.platform.SetBlendMode(platform::BlendMode::Additive);
}

// The caption glows additively in the colour of its own sparks, which gather right around it: on
// their cloud it would wash out. So its letters first darken what lies under them, with a rim of
// a few pixels, in normal blending; the glow then reads against that shade.
void DrawTitleCaption(Game& game) {
  const World& world = game.world;
  // The caption's origin lies 18% across and 30% down the window, moved by TitleXShift in pixels
  // and by TitleYShift as a fraction of the height.
  const float x = static_cast<float>(game.ScreenWidth()) * 0.18f + static_cast<float>(world.TitleXShift);
  const float y = static_cast<float>(game.ScreenHeight()) * (0.3f - world.TitleYShift);
  // TitleFade, capped at 255, is the caption's opacity; the shade is scaled by kCaptionShade/255,
  // so fade 255 gives shade 150 and fade 102 gives 60.
  const int fade = RoundHalfEven(world.TitleFade);
  const auto size = static_cast<float>(RoundHalfEven(world.TitleSize));
  // The centre copy plus four copies offset two units diagonally; the offsets are multiplied by
  // the rounded size, so at size 3 the rim reaches 6 pixels.
  constexpr Position kShade[] = {{0, 0}, {-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
  game.platform.SetBlendMode(platform::BlendMode::Normal);
  for (const Position& at : kShade) {
    gfx::DrawTypefaceText(game.typefaces, kCaptionTypeface, x + at.x * size, y + at.y * size, "Kestrava",
                          fade * kCaptionShade / 255, kBlack, size, kKeep);
  }
  game.platform.SetBlendMode(platform::BlendMode::Additive);
  gfx::DrawTypefaceText(game.typefaces, kCaptionTypeface, x, y, "Kestrava", fade, kTitleColor, size, kKeep);
  game.platform.SetBlendMode(platform::BlendMode::Normal);
}

}  // namespace kestrava::game
