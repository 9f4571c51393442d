// The game's plain records. Units: positions and sizes are float pixels in world coordinates
// (a tile is 32 x 32), angles float degrees growing clockwise, times elapsed milliseconds.
// -65535 (kNone) means "none" in colour, graphic and sound fields.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kestrava::game {

inline constexpr int kNone = -65535;
inline constexpr int kSkillCount = 11;
inline constexpr int kMapCellSpan = 81;  // cells of a Map, per side
inline constexpr int kTileSize = 32;     // pixels per side of a map cell

// Colours (0xBBGGRR) and typefaces that several parts of the game share.
inline constexpr int kWhite = 0xFFFFFF, kRed = 0x0000FF, kGreen = 0x00FF00;
inline constexpr int kTitleColor = 0xCD7418;  // the title caption and its sparks
inline constexpr int kTextTypeface = 40;      // the HUD, rising texts and screen messages
inline constexpr int kCaptionTypeface = 43;   // the title, the start prompt and the end screens' hints

// The alert beacon: its GameObject kind and how fast it turns.
inline constexpr int kBeaconKind = 8;
inline constexpr float kBeaconTurnRate = 718;  // degrees per second

struct Weapon {
  float fireInterval = 0;  // ms between enemy shots
  float shotSpeed = 0;
  int energyCost = 0;  // enemies; the player pays a fixed 10
  int shotAlpha = 0;   // 0..255
  int reachMin = 0, reachMax = 0;
  int shotGraphic = 0;
  int icon = 0;       // graphic shown in the HUD
  std::string name;   // key in WeaponTypes
  int shotColor = 0;  // 0xBBGGRR or kNone
  int deathSound = 0;
  int hitSound = 0;
  int fireSound = 0;
};

struct Unit {
  float x = 0, y = 0;
  float vx = 0, vy = 0;  // velocity of the current step
  int tileColumn = 0, tileRow = 0;
  float angle = 0;                      // degrees
  float speed = 0;                      // player: 10 forwards or sideways, -10 backwards, 0 standing
  int strafe = 0;                       // degrees added to angle for the walking direction
  float spawnColumn = 0, spawnRow = 0;  // tiles
  int lives = 0;
  float maxEnergy = 0, energy = 0;
  float maxHp = 0, hp = 0;
  int skillPoints = 0;
  int earnedSkillPoints = 0;
  std::array<int, kSkillCount> skills{};       // being edited, 1 = taken
  std::array<int, kSkillCount> ownedSkills{};  // confirmed
  int graphic = 0;
  int color = 0;  // 0xBBGGRR or kNone
  int level = 0;
  int experience = 0;                    // enemies: points the player gains for the kill
  float crosshairX = 0, crosshairY = 0;  // screen pixels
  int crosshairColor = 0, crosshairSize = 0;
  int aimDistance = 0;  // pixels, clamped
  int kills = 0;
  int fireTimer = 0;     // enemies: timer id
  int missionIndex = 0;  // 0..2
  Weapon weapon;
  int regenerating = 0;
  int moveState = 0;  // 3 animates the firing frames
  int aiState = 0;    // enemies: 1 wander, 2 watch, 3 attack, 4 flee
  float imageWidth = 0, imageHeight = 0;
  float size = 0;     // hit radius and sprite size
  int flashMode = 0;  // player: damage flash request 0, 1, 2

  // Working values of the enemy behaviour and the shot tests.
  int previousAiState = 0;
  int wanderTimer = 0;  // frames left on the current heading or side-step
  int serial = 0;       // enemies: unique within the run, names the alien in the shots' hit latches
};

struct GameObject {
  float x = 0, y = 0;  // top-left corner
  int tileColumn = 0, tileRow = 0;
  float angle = 0;
  int graphic = 0;  // 1 = no graphic
  int code = 0;     // object-layer tile number it came from
  int kind = 0;     // 1 marker/decor, 2 energy pickup or plain, 3 hit-point pickup,
                    // 6 fading blood, 7 and 9 plain, 8 alert beacon
  float imageWidth = 0, imageHeight = 0;
  float scale = 0;
  int color = 0;      // 0xBBGGRR or kNone
  int startTime = 0;  // ms
  int duration = 0;   // ms; 0 = forever
  int alpha = 0;      // 0..255
  std::string text;
  std::string name;  // read by no rule
  int sound = 0, soundPlayed = 0, soundRepeat = 0;
  float p6 = 0;          // stored by AddGameObject; read by no rule
  int drawSize = kNone;  // pixels per side when drawn; kNone draws at the image size
};

// A map cell keeps only what a rule reads of it: its name.
struct MapCell {
  std::string name;  // "ALERT" marks an alert position
};

struct Map {
  int tileset = 0;            // graphic number
  std::string file;           // TMX file name
  int music = 0;              // sound number
  int width = 0, height = 0;  // tiles
  int tileWidth = 0, tileHeight = 0;
  // [column][row]
  std::vector<std::vector<MapCell>> cells =
      std::vector<std::vector<MapCell>>(kMapCellSpan, std::vector<MapCell>(kMapCellSpan));
  // [column][row], (width + 1) x (height + 1) after loading.
  std::vector<std::vector<int>> objectLayer;
  std::vector<std::vector<int>> groundLayer;
};

// The layer value at a cell; 0 outside the layer.
inline int LayerAt(const std::vector<std::vector<int>>& layer, int column, int row) {
  if (column < 0 || row < 0 || static_cast<std::size_t>(column) >= layer.size()) return 0;
  const auto& cells = layer[static_cast<std::size_t>(column)];
  return static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)] : 0;
}

struct Mission {
  std::string name;
  std::string objective;  // shown in the HUD
  std::string briefing;
  int kind = 0;  // 1 kill, 2 reach the target, 3 defend
  float targetX = 0, targetY = 0;
  int killTarget = 0;
  int defendTime = 0;
  int completed = 0;
  game::Map map;
};

struct FloatingText {
  float x = 0, y = 0;  // screen pixels
  std::string text;
  int typeface = 0;
  int fadeCycles = 0;
  int cyclesDone = 0;
  float fadeRate = 0;  // alpha per second
  float fadeTime = 0;  // seconds
  int startTime = 0;   // ms
  int keep = 0;
  float alpha = 0;
  int color = 0;  // 0xBBGGRR
  float scale = 0;
};

struct Shot {
  int graphic = 0;
  float x = 0, y = 0;    // centre
  float vx = 0, vy = 0;  // pixels per second after the update
  float speed = 0;
  int angle = 0;  // whole degrees
  float width = 0, height = 0;
  int created = 0;  // ms
  int alpha = 0;
  int color = 0;  // kNone = no tint
  int state = 0;  // 3 flying
  int hitDone = 0;
  int reach = 0;
  int roll = 0;  // 0..100
  // The aliens (by serial) whose hit radius the shot is inside: each is hit once on the way in.
  std::array<int, 16> insideAliens{};
  int insideCount = 0;
};

// Each row of four values lies before the row of their rates per second, so that the update
// moves them four at a time.
struct Particle {
  float x = 0, y = 0, size = 0, alpha = 0;  // position in screen pixels
  float vx = 0, vy = 0, sizeRate = 0, alphaRate = 0;
  float red = 0, green = 0, blue = 0, graphic = 0;
  float redRate = 0, greenRate = 0, blueRate = 0, graphicRate = 0;
  float life = 0;      // seconds left
  float turnRate = 0;  // radians per second
};

struct ScreenTint {
  float alpha = 0;
  float low = 0, high = 0;
  int color = 0;
  int pulsing = 0;
  int pulseStart = 0;  // ms
  int clock = 0;       // ms
};

// screen = world + offset
struct Camera {
  float offsetX = 0, offsetY = 0;
};

}  // namespace kestrava::game
