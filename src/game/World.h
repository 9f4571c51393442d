// The game's state: the definition tables, every list of records and the global state values.
// One World is created at start-up; a test builds a fresh one. Name-keyed tables create an empty
// entry when an absent name is looked up (std::map's operator[]), as the game's rules expect.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/CurrentList.h"
#include "game/Records.h"

namespace kestrava::game {

// Game states read by several parts of the game.
inline constexpr int kStatePlaying = 9;

// Difficulty values.
inline constexpr int kEasy = 0, kMedium = 1, kHard = 2;

struct World {
  // ---- definition tables
  std::map<std::string, Unit> EnemyTypes;
  std::map<std::string, Weapon> WeaponTypes;
  std::map<std::string, GameObject> AlertTypes;
  CurrentList<int> BlockingTiles;

  // ---- lists
  CurrentList<Mission> Missions;
  CurrentList<Weapon> Inventory;  // only name and icon are set
  CurrentList<Unit> Enemies;
  CurrentList<Shot> PlayerShots, EnemyShots;
  CurrentList<GameObject> WorldObjects, Pickups, Alerts;
  CurrentList<FloatingText> ScreenTexts, PickupTexts, CombatTexts;
  // Every particle goes to the first list; the second is kept empty. Plain arrays rather than
  // CurrentLists: thousands of particles are walked twice a frame, and nothing keeps a reference to
  // one across a frame.
  std::vector<Particle> Particles, SpareParticles;
  int liveParticles = 0;  // follows every spawn and removal of the particle lists
  // Where each alien can be hit, in the order of Enemies: taken by the player shots' update once a
  // frame rather than for every shot, and dropped when a shot hits (a kill changes the list).
  struct AlienReach {
    long long x, y, radius;  // whole pixels
  };
  std::vector<AlienReach> AlienReaches;
  bool alienReachesTaken = false;

  // ---- global state values
  int GameState = 0;
  int Difficulty = kMedium;
  int GraphicsLevel = 2;  // 0 low, 1 medium, 2 high
  int MenuOpen = 1;
  int SkillTreeOpen = 0;
  int OptionsPage = 0;  // 0 main, 1 options, 2 sound
  int CameraFollows = 1;
  int MouseCaptured = 0;
  int PointerX = 0, PointerY = 0;  // mouse position on the game screen
  float TitleFade = 0;
  // Title caption placement; the first mission start sets 0.3, 1.0 and 150.
  float TitleYShift = 0;
  float TitleSize = 2.0f;
  int TitleXShift = 0;
  int AlertsEnabled = 1;
  Unit Player;
  game::Camera Camera;
  game::ScreenTint ScreenTint;

  // ---- player input and screen effects
  int walking = 0;            // a movement key was held this frame; the footsteps consume it
  int cameraStepCounter = 0;  // frames of the current camera pan or glide
  float flashLevel = 0;       // alpha of the damage flash
  int flashLimit = 0;         // alpha at which the flash ends: 100 light, 200 strong
  int lastEnemySerial = 0;    // the serial of the enemy spawned last

  // The current entry of Missions, or nullptr.
  Mission* CurrentMission() { return Missions.Current(); }
};

}  // namespace kestrava::game
