#include "game/GameStates.h"

#include <string>
#include <string_view>
#include <utility>

#include "game/Combat.h"
#include "game/Constructors.h"
#include "game/EnemyBehaviour.h"
#include "game/Fatal.h"
#include "game/MapLoader.h"
#include "game/MathHelpers.h"
#include "game/MenuFlow.h"
#include "game/Missions.h"
#include "game/Particles.h"
#include "game/Progress.h"

namespace kestrava::game {

using platform::Key;

namespace {

constexpr std::string_view kHelpText = "Control: Shoot = Left Mousebutton,Walk = Keys W + D";
constexpr int kShotCost = 10;           // energy
constexpr int kFireReach = 180;         // the largest aimDistance at which a click fires
constexpr int kFootstepInterval = 100;  // ms

// A centre text of ScreenTexts, placed at fractions of the window's inner size.
void AddScreenText(Game& game, int typeface, double xFraction, double yFraction, std::string text, int fadeCycles,
                   int keep, float scale) {
  const int x = RoundHalfEven(game.ScreenWidth() * xFraction);
  const int y = RoundHalfEven(game.ScreenHeight() * yFraction);
  AddFloatingText(game.world.ScreenTexts, typeface, x, y, std::move(text), kWhite, fadeCycles, 0, keep, 1.5f,
                  static_cast<float>(game.Now()), scale);
}

void AddGoText(Game& game) { AddScreenText(game, kTextTypeface, 0.4, 0.4, "GO!", 1, 0, 4); }
void AddPromptText(Game& game) { AddScreenText(game, kCaptionTypeface, 0.25, 0.5, "Press Mousekey to start", 0, 1, 1); }
void AddNoEnergyText(Game& game) { AddScreenText(game, kTextTypeface, 0.05, 0.8, "Not Enough Energie", 1, 0, 2); }

void DeleteCurrentScreenText(Game& game) {
  if (!game.world.ScreenTexts.empty()) game.world.ScreenTexts.DeleteCurrent();
}

// The game holds the pointer while it is inside the screen and lets it go at the screen's edge,
// so that the player can move it out to the desktop and back in.
void HandOverPointer(Game& game) {
  World& world = game.world;
  platform::Platform& platform = game.platform;
  const int width = game.ScreenWidth(), height = game.ScreenHeight();
  const int windowX = platform.WindowMouseX(), windowY = platform.WindowMouseY();
  const bool inside = windowX >= 1 && windowX <= width - 2 && windowY >= 1 && windowY <= height - 2;
  if (inside && world.MouseCaptured == 0) {
    platform.CaptureMouse(true);
    platform.PlaceMouse(windowX, windowY);
    world.MouseCaptured = 1;
  }
  const bool atEdge =
      world.PointerX == 0 || world.PointerX == width - 1 || world.PointerY == 0 || world.PointerY == height - 1;
  if (atEdge && world.MouseCaptured == 1) {
    platform.CaptureMouse(false);
    world.MouseCaptured = 0;
  }
}

// Space after a result: retry a failed mission as it ended, go on to the next one, or, after the
// last one, back to the main menu.
void ContinueAfterResult(Game& game) {
  World& world = game.world;
  if (!game.platform.KeyReleased(Key::Space)) return;
  if (world.GameState == kStateFailed) {
    DeleteCurrentScreenText(game);
    StartMission(game);
    AddGoText(game);
  } else if (world.GameState == kStateAccomplished) {
    world.Player.missionIndex += 1;
    world.Missions.Next();
    ResetWorld(game);
    DeleteCurrentScreenText(game);
    AddGoText(game);
    StartMission(game);
  } else if (world.GameState == kStateAllAccomplished) {
    ReturnToMainMenu(game);
  }
}

// P and Pause open the in-game menu as its "Options" button does (Escape ends the program).
void PauseKeys(Game& game) {
  platform::Platform& keys = game.platform;
  if (game.world.GameState != kStatePlaying) return;
  if (keys.KeyReleased(Key::P) || keys.KeyReleased(Key::Pause)) OpenIngameMenu(game);
}

void FadeInTitle(Game& game, float dt) {
  World& world = game.world;
  if (world.TitleFade <= 255) world.TitleFade += dt * 50;
  if (world.TitleFade >= 255) {
    AddPromptText(game);
    world.GameState = kStateTitle;
    world.TitleFade = 255;
  }
}

// The world update of a played mission, in its fixed order. A step may end the mission; once the
// state has left "playing" the rest of the frame's steps wait, so that a loss and a win cannot
// both happen in one frame.
void PlayingUpdate(Game& game, float dt) {
  using Step = void (*)(Game&, float);
  static constexpr Step kSteps[] = {
      [](Game& g, float t) { UpdateAliens(g, t); },
      [](Game& g, float) { UpdateCrosshair(g); },
      [](Game& g, float t) { UpdatePlayerShots(g, t); },
      [](Game& g, float) { HandlePlayerKeys(g); },
      [](Game& g, float t) { UpdateCamera(g, t); },
      [](Game& g, float t) { UpdateAlerts(g, t); },
      [](Game& g, float t) { UpdateScreenTint(g, t); },
      [](Game& g, float) { AimPlayer(g); },
      [](Game& g, float t) { UpdatePickups(g, t); },
      [](Game& g, float t) { Regenerate(g, t); },
      [](Game& g, float) {
        if (const Mission* mission = g.world.CurrentMission()) CheckMission(g, mission->kind);
      },
      [](Game& g, float t) { MovePlayer(g, t); },
  };
  for (Step step : kSteps) {
    step(game, dt);
    if (game.world.GameState != kStatePlaying) return;
  }
}

void SparkTitle(Game& game) {
  const float width = static_cast<float>(game.ScreenWidth()), height = static_cast<float>(game.ScreenHeight());
  const float x = RandomFloat(game.platform, width * 0.15f, width * 0.14f + 650);
  const float y = RandomFloat(game.platform, height * 0.25f, height * 0.25f + 100);
  TitleSpark(game, x, y, kTitleColor);
}

void Footsteps(Game& game) {
  World& world = game.world;
  if (world.walking != 1) return;
  world.walking = 0;
  const std::uint32_t now = game.Now();
  if (!game.timers.TimerExists(kFootstepTimer)) game.timers.AddTimer(now, kFootstepInterval, kFootstepTimer);
  if (!game.timers.TimerExpired(kFootstepTimer, now)) return;
  game.timers.RemoveTimer(kFootstepTimer);
  game.sounds.PlaySound(20 + 2 * RandomInt(game.platform, 4));
}

void NextWeapon(Game& game) {
  World& world = game.world;
  if (world.Inventory.Next() == nullptr) world.Inventory.First();
  if (const Weapon* entry = world.Inventory.Current()) {
    EquipWeapon(game, world.WeaponTypes[entry->name], world.Player);
  }
}

// Alt held, or let go since the last reading (the window manager's Alt+Tab lets both go at once
// when it takes the window's focus): a Tab then belongs to the desktop, not to the weapons.
bool AltDown(Game& game) {
  platform::Platform& keys = game.platform;
  return keys.KeyHeld(Key::LeftAlt) || keys.KeyHeld(Key::RightAlt) || keys.KeyReleased(Key::LeftAlt) ||
         keys.KeyReleased(Key::RightAlt);
}

// Moves the offset one step towards the target, or onto it when it is within a step.
void Glide(float& offset, float target, float step, int& counter) {
  if (offset + step < target) {
    offset += step;
    ++counter;
  } else if (offset - step > target) {
    offset -= step;
    ++counter;
  } else {
    offset = target;
  }
}

}  // namespace

void UpdateGame(Game& game, float dt) {
  World& world = game.world;
  game.platform.ReadKeyboard();
  gui::UpdateMouse(game.mouse, game.platform);
  world.PointerX = RoundHalfEven(game.mouse.mouseX);
  world.PointerY = RoundHalfEven(game.mouse.mouseY);
  HandleMouseInput(game);
  HandOverPointer(game);
  if (game.platform.KeyReleased(Key::F12)) {
    game.platform.MessageBox(kWindowTitle, kHelpText);
    return;
  }
  ContinueAfterResult(game);
  PauseKeys(game);
  if (world.GameState == kStateTitleFade) {
    FadeInTitle(game, dt);
  } else if (world.GameState == kStatePlaying && world.MenuOpen == 0 && world.SkillTreeOpen == 0) {
    PlayingUpdate(game, dt);
  }
  UpdateParticles(game, world.Particles, dt);
  UpdateParticles(game, world.SpareParticles, dt);
  if (world.GameState == kStateTitleFade || world.GameState == kStateTitle) SparkTitle(game);
}

void HandleMouseInput(Game& game) {
  if ((gui::MouseButtonState(game.mouse, 1) & gui::kButtonReleased) == 0) return;
  World& world = game.world;
  if (world.GameState == kStateTitle) {
    DeleteCurrentScreenText(game);  // the prompt
    world.GameState = kStateMainMenu;
    world.SkillTreeOpen = 0;
    for (int control : MainMenuControls()) game.setControlHidden(control, 0);
  } else if (world.GameState == kStatePlaying) {
    Unit& player = world.Player;
    // Clicks on an open menu or skill tree never fire.
    if (world.SkillTreeOpen == 0 && world.MenuOpen == 0 && player.aimDistance <= kFireReach) {
      if (player.energy >= kShotCost) {
        player.energy -= kShotCost;
        FireShot(game, world.PlayerShots, player);
      } else if (world.ScreenTexts.empty()) {
        AddNoEnergyText(game);
      }
    }
    // The clicks on the in-game menu are for the menu alone.
    if (world.MenuOpen == 0) HandleSkillTreeClicks(game);
  } else if (world.GameState == kStateAllAccomplished) {
    ReturnToMainMenu(game);
  }
}

void HandlePlayerKeys(Game& game) {
  World& world = game.world;
  Unit& player = world.Player;
  struct Move {
    Key key;
    float speed;
    int strafe;
    bool standsUpright;  // sets moveState 0
  };
  static constexpr Move kMoves[] = {
      {Key::W, 10, 0, true}, {Key::S, -10, 0, true}, {Key::A, 10, -90, false}, {Key::D, 10, 90, false}};
  const Move* held = nullptr;
  for (const Move& move : kMoves) {
    if (game.platform.KeyHeld(move.key)) {
      held = &move;
      break;
    }
  }
  if (held != nullptr) {
    player.speed = held->speed;
    player.strafe = held->strafe;
    if (held->standsUpright) player.moveState = 0;
    world.walking = 1;
    world.CameraFollows = 1;
  } else {
    player.speed = 0;
  }
  Footsteps(game);
  CheckLevelUp(game);
  if (game.platform.KeyReleased(Key::Tab) && !AltDown(game)) NextWeapon(game);
}

// Per frame (the 60 Hz cap sets the pace): an arrow key pans ever faster; once the player walks
// again the camera glides back with the same growing step and snaps onto him.
void UpdateCamera(Game& game, float) {
  struct Pan {
    Key key;
    float Camera::*offset;
    float direction;
  };
  static constexpr Pan kPans[] = {{Key::Left, &Camera::offsetX, 1},
                                  {Key::Right, &Camera::offsetX, -1},
                                  {Key::Up, &Camera::offsetY, 1},
                                  {Key::Down, &Camera::offsetY, -1}};
  World& world = game.world;
  Camera& camera = world.Camera;
  const float step = static_cast<float>(world.cameraStepCounter + 1);
  const Pan* held = nullptr;
  for (const Pan& pan : kPans) {
    if (game.platform.KeyHeld(pan.key)) {
      held = &pan;
      break;
    }
  }
  if (held != nullptr) {
    ++world.cameraStepCounter;
    camera.*held->offset += held->direction * (step + 10);
    world.CameraFollows = 0;
  } else if (world.CameraFollows == 1) {
    Glide(camera.offsetX, static_cast<float>(game.ScreenWidth()) / 2 - world.Player.x, step, world.cameraStepCounter);
    Glide(camera.offsetY, static_cast<float>(game.ScreenHeight()) / 2 - world.Player.y, step, world.cameraStepCounter);
  } else {
    world.cameraStepCounter = 0;
  }
}

}  // namespace kestrava::game
