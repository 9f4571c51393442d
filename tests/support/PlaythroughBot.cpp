#include "support/PlaythroughBot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/EnemyBehaviour.h"
#include "game/GameStates.h"
#include "game/MapLoader.h"
#include "game/MathHelpers.h"
#include "game/MenuFlow.h"
#include "game/Missions.h"
#include "game/Progress.h"
#include "gui/Gui.h"
#include "gui/XmlTree.h"
#include "support/MenuControls.h"

namespace kestrava::testing {

using platform::Key;

namespace {

constexpr int kBackButton = kQuitButton, kCloseButton = kStartButton;
constexpr int kFirstEntryRow = 36;  // the list's entry height when the design does not say

// Rules of play the steering relies on.
constexpr int kShotCost = 10;                      // energy
constexpr float kShotStep = 200.0f / 60;           // pixels a shot flies per frame
constexpr int kShotFadeDistance = 64;              // a player's shot fades from here (its reach + 32)
constexpr int kShotFadeStep = 20;                  // alpha per frame
constexpr int kAlienRadius = 30;                   // a shot this close hits
constexpr int kHitMargin = 6;                      // pixels the bot keeps inside that radius
constexpr float kFireRange = 110;                  // aliens farther away are not shot at
constexpr int kFiringDelay = 2;                    // frames from the aim to the shot leaving
constexpr float kAimRadius = 110;                  // pointer distance from the soldier while steering
constexpr float kThreatDistance = 160;             // attackers this close are fought, not walked away from
constexpr float kLowHealth = 45;                   // hit points at which the soldier looks for a medkit
constexpr int kAvoidCells = 3;                     // cells around an unaware alien that a walk avoids
constexpr float kAvoidCost = 6;                    // extra cost of each of them
constexpr float kWalkHalf = WalkGrid::kClearance;  // body half size for straight walks

// Pixels the pointer keeps inside the window, away from the edge where the game hands the
// pointer back to the desktop.
constexpr int kPointerMargin = 8;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

float DirectionDegrees(Point from, Point to) { return std::atan2(to.y - from.y, to.x - from.x) / kRadiansPerDegree; }

// The signed difference b - a in -180..180 degrees.
float TurnBetween(float a, float b) {
  float turn = std::fmod(b - a, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  return turn;
}

}  // namespace

PlaythroughBot::PlaythroughBot(app::Program& program, InputSink& input, BotGoal goal)
    : program_(program), world_(program.World()), hands_(input), goal_(goal) {}

// ---------------------------------------------------------------- the frame

void PlaythroughBot::Act() {
  const int state = world_.GameState;
  if (state != lastState_) {
    // A new page or a new mission: the plans of the old one no longer hold.
    if (state != game::kStatePlaying) hands_.LetGoOfAll();
    path_.clear();
    firePhase_ = 0;
    lastState_ = state;
  }
  if (!gestures_.empty()) {
    const Gesture gesture = gestures_.front();
    gestures_.pop_front();
    PlayGesture(gesture);
    return;
  }
  Decide();
}

void PlaythroughBot::Decide() {
  switch (world_.GameState) {
    case game::kStateTitleFade:
      activity_ = "watching the title";
      break;
    case game::kStateTitle:
      activity_ = "clicking the title away";
      QueueWait(40);
      QueueClick(512, 700);
      QueueWait(20);
      break;
    case game::kStateMainMenu:
      OnMainMenu();
      break;
    case game::kStateBriefing:
      activity_ = "reading the briefing";
      QueueWait(40);
      ClickControl(game::kGoButtonControl);
      QueueWait(10);
      break;
    case game::kStatePlaying:
      if (world_.MenuOpen != 0) {
        // Back from the options and sound pages first: there the button reads the difficulty.
        activity_ = "closing the in-game menu";
        ClickControl(world_.OptionsPage != 0 ? kBackButton : kCloseButton);
        QueueWait(5);
      } else if (world_.SkillTreeOpen != 0) {
        activity_ = "closing the skill tree";
        const game::SkillTreeArea& close = game::kSkillTreeAreas[game::kCloseArea];
        QueueClick((close.x1 + close.x2) / 2, (close.y1 + close.y2) / 2);
        QueueWait(5);
      } else {
        Play();
      }
      break;
    case game::kStateFailed:
      activity_ = "retrying after the loss";
      lost_ = true;
      QueueWait(90);
      QueueTap(Key::Space);
      QueueWait(5);
      break;
    case game::kStateAccomplished:
      activity_ = "going on to the next mission";
      QueueWait(90);
      QueueTap(Key::Space);
      QueueWait(5);
      break;
    case game::kStateAllAccomplished:
      activity_ = "looking at the last end screen";
      if (finalScreenSeen_++ >= finalScreenFrames_) {
        activity_ = "leaving the game";
        QueueTap(Key::Escape);
        QueueWait(5);
      }
      break;
    default:
      activity_ = "waiting";
      break;
  }
}

// ---------------------------------------------------------------- gestures

void PlaythroughBot::QueueClick(int x, int y) {
  gestures_.push_back({Gesture::Move, x, y});
  gestures_.push_back({Gesture::Wait});
  gestures_.push_back({Gesture::Press});
  gestures_.push_back({Gesture::Release});
}

void PlaythroughBot::QueueTap(Key key) {
  gestures_.push_back({Gesture::KeyDown, 0, 0, key});
  gestures_.push_back({Gesture::KeyUp, 0, 0, key});
}

void PlaythroughBot::QueueWait(int frames) {
  for (int i = 0; i < frames; ++i) gestures_.push_back({Gesture::Wait});
}

void PlaythroughBot::PlayGesture(const Gesture& gesture) {
  switch (gesture.kind) {
    case Gesture::Move:
      hands_.Point(gesture.x, gesture.y);
      break;
    case Gesture::Press:
      hands_.Button(true);
      break;
    case Gesture::Release:
      hands_.Button(false);
      break;
    case Gesture::KeyDown:
      hands_.Key(gesture.key, true);
      break;
    case Gesture::KeyUp:
      hands_.Key(gesture.key, false);
      break;
    case Gesture::Wait:
      break;
  }
}

// ---------------------------------------------------------------- menus

void PlaythroughBot::OnMainMenu() {
  if (ControlShown(program_.Gui(), game::kMissionListControl)) {
    activity_ = "choosing the first mission";
    const ScreenRect list = MenuControlRect(game::kMissionListControl);
    int row = gui::ReadIntValue(gui::GetControlVariable(program_.Gui(), game::kMissionListControl, "Row"));
    if (row <= 0) row = kFirstEntryRow;
    QueueWait(20);
    QueueClick(list.x + list.width / 2, list.y + 6 + row / 2);
    QueueWait(20);
    ClickControl(game::kGoButtonControl);
    QueueWait(5);
  } else if (world_.OptionsPage != 0) {
    activity_ = "leaving the options";
    ClickControl(kBackButton);
    QueueWait(5);
  } else {
    activity_ = "starting from the main menu";
    QueueWait(30);
    ClickControl(kStartButton);
    QueueWait(5);
  }
}

void PlaythroughBot::ClickControl(int control) {
  const ScreenPoint centre = MenuControlCentre(control);
  QueueClick(centre.x, centre.y);
}

// ---------------------------------------------------------------- play

void PlaythroughBot::Play() {
  const game::Mission* mission = world_.CurrentMission();
  if (mission == nullptr) return;
  if (mission != gridMission_) {
    grid_ = WalkGrid(mission->map);
    gridMission_ = mission;
    path_.clear();
  }
  TrackAliens();
  ++pathAge_;
  ++targetAge_;
  // A shot is fired on the release, one frame after the press, with the aim of the frame before.
  if (firePhase_ == 1) {
    hands_.Button(false);
    firePhase_ = 2;
    return;
  }
  if (firePhase_ == 2) firePhase_ = 0;
  if (world_.Player.kills > killsSeen_) {
    // A kill: on to the next weapon, to see them all.
    killsSeen_ = world_.Player.kills;
    Stand();
    QueueTap(Key::Tab);
    return;
  }
  switch (mission->kind) {
    case game::kKillObjective:
      if (goal_ == BotGoal::LoseOnceThenWin && !lost_) {
        PlayToDie();
      } else {
        PlayToKill();
      }
      break;
    case game::kReachObjective:
      PlayToReach({mission->targetX, mission->targetY});
      break;
    default:
      activity_ = "defending";
      Stand();
      break;
  }
}

void PlaythroughBot::PlayToKill() {
  if (const game::Unit* alien = ShootableAlien()) {
    activity_ = "shooting an alien";
    Engage(*alien);
    return;
  }
  const game::Unit* target = NearestAlien();
  if (target == nullptr) {
    activity_ = "finding no alien";
    Stand();
    return;
  }
  activity_ = "hunting aliens";
  WalkTo({target->x, target->y});
}

// Walking away from an alien that has noticed the soldier draws aimed fire (it closes in and
// shoots at once); standing and fighting it draws only the shots of its side-steps. So attackers
// close by are fought, unaware aliens are walked around, and a medkit is fetched when it helps.
void PlaythroughBot::PlayToReach(Point goal) {
  if (const game::Unit* threat = Threat()) {
    activity_ = "fighting off an alien";
    if (ShotWouldHit(*threat)) {
      Engage(*threat);
    } else {
      Stand();
      FaceTowards(LeadPoint(*threat));
    }
    return;
  }
  if (const game::GameObject* medkit = Medkit()) {
    activity_ = "fetching a medkit";
    WalkTo({medkit->x, medkit->y}, true);
    return;
  }
  activity_ = "making for the hangar";
  WalkTo(goal, true);
}

const game::Unit* PlaythroughBot::Threat() const {
  const Point player = PlayerPoint();
  const game::Unit* nearest = nullptr;
  float nearestDistance = kThreatDistance;
  for (const game::Unit& alien : world_.Enemies) {
    const float distance = DistanceOf(player, {alien.x, alien.y});
    if (alien.aiState != game::kAlienAttack || distance >= nearestDistance) continue;
    if (!grid_.LineClear(player, {alien.x, alien.y})) continue;
    nearest = &alien;
    nearestDistance = distance;
  }
  return nearest;
}

const game::GameObject* PlaythroughBot::Medkit() const {
  const game::Unit& player = world_.Player;
  if (player.hp > kLowHealth || player.hp + game::kPickupHitPoints > player.maxHp) return nullptr;
  const game::GameObject* nearest = nullptr;
  float nearestDistance = 0;
  for (const game::GameObject& pickup : world_.Pickups) {
    if (pickup.code != game::kCodeHitPointPickup) continue;
    const float distance = DistanceOf(PlayerPoint(), {pickup.x, pickup.y});
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = &pickup;
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::vector<float> PlaythroughBot::AlienCellCosts() const {
  std::vector<float> costs(static_cast<std::size_t>(grid_.Columns()) * static_cast<std::size_t>(grid_.Rows()), 0.0f);
  for (const game::Unit& alien : world_.Enemies) {
    if (alien.aiState == game::kAlienAttack) continue;
    const int column = WalkGrid::CellOf(alien.x), row = WalkGrid::CellOf(alien.y);
    for (int c = column - kAvoidCells; c <= column + kAvoidCells; ++c) {
      for (int r = row - kAvoidCells; r <= row + kAvoidCells; ++r) {
        if (c < 0 || r < 0 || c >= grid_.Columns() || r >= grid_.Rows()) continue;
        costs[static_cast<std::size_t>(grid_.CellIndex(c, r))] += kAvoidCost;
      }
    }
  }
  return costs;
}

// Stays at the edge of an attacking alien's close range: it closes in and fires aimed shots, while
// one that stands too close only fires along its side-steps.
void PlaythroughBot::PlayToDie() {
  const game::Unit* alien = NearestAlien();
  if (alien == nullptr) {
    Stand();
    return;
  }
  const Point at{alien->x, alien->y};
  const float distance = DistanceOf(PlayerPoint(), at);
  if (alien->aiState != game::kAlienAttack) {
    activity_ = "walking up to an alien";
    if (distance < 40) {
      Stand();
    } else {
      WalkTo(at);
    }
    return;
  }
  activity_ = "standing in the aliens' fire";
  FaceTowards(at);
  hands_.Key(Key::W, distance > 115);
  hands_.Key(Key::S, distance < 100);
}

const game::Unit* PlaythroughBot::NearestAlien() {
  // The path lengths to the few nearest aliens decide: a near one behind a wall may be far.
  std::vector<const game::Unit*> candidates;
  for (const game::Unit& alien : world_.Enemies) candidates.push_back(&alien);
  const Point player = PlayerPoint();
  const auto straight = [&](const game::Unit* alien) { return DistanceOf(player, {alien->x, alien->y}); };
  std::sort(candidates.begin(), candidates.end(),
            [&](const game::Unit* a, const game::Unit* b) { return straight(a) < straight(b); });
  if (candidates.size() > 6) candidates.resize(6);
  const game::Unit* best = nullptr;
  std::size_t bestLength = 0;
  for (const game::Unit* alien : candidates) {
    if (alien->serial == targetSerial_ && targetAge_ < 60) return alien;  // keep the chosen one a while
  }
  for (const game::Unit* alien : candidates) {
    const std::vector<Point> path =
        grid_.FindPath(grid_.NearestClearCentre(player), grid_.NearestClearCentre({alien->x, alien->y}));
    if (path.empty()) continue;
    if (best == nullptr || path.size() < bestLength) {
      best = alien;
      bestLength = path.size();
    }
  }
  if (best != nullptr && best->serial != targetSerial_) {
    targetSerial_ = best->serial;
    targetAge_ = 0;
  }
  return best != nullptr ? best : (candidates.empty() ? nullptr : candidates.front());
}

const game::Unit* PlaythroughBot::ShootableAlien() const {
  const Point player = PlayerPoint();
  const game::Unit* best = nullptr;
  float bestDistance = kFireRange;
  for (const game::Unit& alien : world_.Enemies) {
    const float distance = DistanceOf(player, {alien.x, alien.y});
    if (distance <= bestDistance && ShotWouldHit(alien)) {
      best = &alien;
      bestDistance = distance;
    }
  }
  return best;
}

Point PlaythroughBot::LeadPoint(const game::Unit& alien) const {
  const auto found = alienVelocity_.find(alien.serial);
  const Point velocity = found != alienVelocity_.end() ? found->second : Point{};
  const Point player = PlayerPoint();
  Point aim{alien.x, alien.y};
  for (int pass = 0; pass < 3; ++pass) {
    const float frames = DistanceOf(player, aim) / kShotStep + kFiringDelay;
    aim = {alien.x + velocity.x * frames, alien.y + velocity.y * frames};
  }
  return aim;
}

// The shot as UpdatePlayerShots moves it, against the alien where it will be.
bool PlaythroughBot::ShotWouldHit(const game::Unit& alien) const {
  const Point player = PlayerPoint();
  const auto found = alienVelocity_.find(alien.serial);
  const Point velocity = found != alienVelocity_.end() ? found->second : Point{};
  const int angle = game::RoundHalfEven(DirectionDegrees(player, LeadPoint(alien)));
  const float vx = game::CosDeg(static_cast<float>(angle)) * 20, vy = game::SinDeg(static_cast<float>(angle)) * 20;
  const auto sign = [](float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; };
  float x = player.x, y = player.y;
  int alpha = 255;
  for (int frame = 0; frame < 60; ++frame) {
    if (DistanceOf({x, y}, player) >= kShotFadeDistance) {
      alpha -= kShotFadeStep;
      if (alpha < 1) return false;
    }
    const float later = static_cast<float>(frame + kFiringDelay);
    const Point there{alien.x + velocity.x * later, alien.y + velocity.y * later};
    if (DistanceOf({x, y}, there) <= kAlienRadius - kHitMargin) return true;
    const bool wallAhead = grid_.Blocked(WalkGrid::CellOf(x + vx + sign(vx)), WalkGrid::CellOf(y)) ||
                           grid_.Blocked(WalkGrid::CellOf(x), WalkGrid::CellOf(y + vy + sign(vy)));
    if (wallAhead) return false;
    x += vx / 20 * kShotStep;
    y += vy / 20 * kShotStep;
  }
  return false;
}

void PlaythroughBot::Engage(const game::Unit& alien) {
  Stand();
  const Point aim = LeadPoint(alien);
  FaceTowards(aim);
  const float wanted = static_cast<float>(game::RoundHalfEven(DirectionDegrees(PlayerPoint(), aim)));
  const bool facing = std::abs(TurnBetween(world_.Player.angle, wanted)) <= 2;
  if (facing) Fire();
}

void PlaythroughBot::Fire() {
  if (firePhase_ != 0 || world_.Player.energy < kShotCost) return;
  hands_.Button(true);
  firePhase_ = 1;
}

void PlaythroughBot::WalkTo(Point goal, bool avoidAliens) {
  const Point player = PlayerPoint();
  if (path_.empty() || DistanceOf(goal, pathGoal_) > 24 || pathAge_ > (avoidAliens ? 60 : 120)) {
    const std::vector<float> costs = avoidAliens ? AlienCellCosts() : std::vector<float>{};
    path_ = grid_.FindPath(grid_.NearestClearCentre(player), grid_.NearestClearCentre(goal),
                           avoidAliens ? &costs : nullptr);
    if (!path_.empty() && grid_.StraightWalk(path_.back(), goal, kWalkHalf)) path_.push_back(goal);
    if (path_.empty()) path_.push_back(goal);
    pathGoal_ = goal;
    pathAge_ = 0;
  }
  WalkAlongPath();
}

void PlaythroughBot::WalkAlongPath() {
  const Point player = PlayerPoint();
  if (unstickFrames_ > 0) {
    // To the middle of a clear cell, away from the wall that held the soldier.
    --unstickFrames_;
    FaceTowards(grid_.NearestClearCentre(player));
    hands_.Key(Key::W, true);
    return;
  }
  while (path_.size() > 1 && DistanceOf(player, path_.front()) < 6) path_.erase(path_.begin());
  // Straight on to the farthest of the next waypoints that the body reaches in a straight line.
  std::size_t farthest = 0;
  const std::size_t lookAhead = std::min<std::size_t>(path_.size(), 8);
  for (std::size_t i = 1; i < lookAhead; ++i) {
    if (grid_.StraightWalk(player, path_[i], kWalkHalf)) farthest = i;
  }
  path_.erase(path_.begin(), path_.begin() + static_cast<std::ptrdiff_t>(farthest));
  if (path_.size() == 1 && DistanceOf(player, path_.front()) < 3) {
    Stand();
    return;
  }
  FaceTowards(path_.front());
  hands_.Key(Key::S, false);
  hands_.Key(Key::W, true);
  if (Stuck()) {
    unstickFrames_ = 20;
    path_.clear();
  }
}

bool PlaythroughBot::Stuck() {
  const Point player = PlayerPoint();
  if (DistanceOf(player, lastPosition_) < 0.3f) {
    ++stillFrames_;
  } else {
    stillFrames_ = 0;
  }
  lastPosition_ = player;
  if (stillFrames_ < 12) return false;
  stillFrames_ = 0;
  return true;
}

void PlaythroughBot::Stand() {
  hands_.Key(Key::W, false);
  hands_.Key(Key::S, false);
  stillFrames_ = 0;
}

void PlaythroughBot::FaceTowards(Point point) {
  const game::Unit& player = world_.Player;
  const float radians = DirectionDegrees(PlayerPoint(), point) * kRadiansPerDegree;
  const Point screen = ScreenOf(PlayerPoint());
  // The soldier turns towards the pointer as seen from half his size up and left of his centre.
  const float half = player.size / 2;
  const int width = program_.Game().ScreenWidth(), height = program_.Game().ScreenHeight();
  const int x = game::RoundHalfEven(screen.x - half + kAimRadius * std::cos(radians));
  const int y = game::RoundHalfEven(screen.y - half + kAimRadius * std::sin(radians));
  hands_.Point(std::clamp(x, kPointerMargin, width - 1 - kPointerMargin),
               std::clamp(y, kPointerMargin, height - 1 - kPointerMargin));
}

void PlaythroughBot::TrackAliens() {
  std::map<int, Point> seen;
  for (const game::Unit& alien : world_.Enemies) {
    const Point at{alien.x, alien.y};
    seen[alien.serial] = at;
    const auto before = alienLastSeen_.find(alien.serial);
    Point velocity{};
    if (before != alienLastSeen_.end()) {
      velocity = {at.x - before->second.x, at.y - before->second.y};
      // A jump (an alien put back at its spawn) is no velocity.
      if (std::hypot(velocity.x, velocity.y) > 3) velocity = {};
    }
    alienVelocity_[alien.serial] = velocity;
  }
  alienLastSeen_ = std::move(seen);
}

Point PlaythroughBot::PlayerPoint() const { return {world_.Player.x, world_.Player.y}; }

// Where the frame about to run will show a world point: the camera follows the player with a
// growing step and snaps onto him once he is within a step.
Point PlaythroughBot::ScreenOf(Point point) const {
  const game::Camera& camera = world_.Camera;
  float offsetX = camera.offsetX, offsetY = camera.offsetY;
  if (world_.CameraFollows == 1) {
    game::Game& game = program_.Game();
    const float step = static_cast<float>(world_.cameraStepCounter + 1);
    const auto glide = [step](float offset, float target) {
      if (offset + step < target) return offset + step;
      if (offset - step > target) return offset - step;
      return target;
    };
    offsetX = glide(offsetX, static_cast<float>(game.ScreenWidth()) / 2 - world_.Player.x);
    offsetY = glide(offsetY, static_cast<float>(game.ScreenHeight()) / 2 - world_.Player.y);
  }
  return {point.x + offsetX, point.y + offsetY};
}

}  // namespace kestrava::testing
