/*
 * Turns each main-loop iteration into a record of the play-through. Observe counts the frame, and
 * on a change of game state EnterState logs the new state; on a mission's start it marks the start
 * frame and time, and on its end it adds a MissionResult. NoteMoments then names the moments this
 * frame reached, by how many frames the state has lasted and what the world shows. Moments are
 * cleared every frame, so a caller sees each one only on the frame it happens.
 */
#include "support/PlaythroughRecorder.h"

#include <cmath>
#include <cstdio>

#include "game/GameStates.h"
#include "game/MenuFlow.h"
#include "support/MenuControls.h"

namespace kestrava::testing {

namespace {

// Frames a page or an end screen has been shown when its picture is taken.
constexpr int kPageSettled = 20;
constexpr int kEndScreenSettled = 60;
constexpr int kKillTextRisen = 30;  // frames after a kill: its "Killed!" has faded in
constexpr int kHudFrame = 300;      // frames into the second mission
// A shot within half of this distance of an alien counts as a fight only if the player is also
// within the whole distance of that alien.
constexpr float kFightDistance = 100;

std::string StateName(int state) {
  switch (state) {
    case game::kStateTitleFade:
      return "title fade-in";
    case game::kStateTitle:
      return "title";
    case game::kStateMainMenu:
      return "main menu";
    case game::kStateBriefing:
      return "briefing";
    case game::kStatePlaying:
      return "playing";
    case game::kStateFailed:
      return "mission failed";
    case game::kStateAccomplished:
      return "mission accomplished";
    case game::kStateAllAccomplished:
      return "last mission accomplished";
    case game::kStateQuit:
      return "quit";
    default:
      // Unknown states still get a readable name, such as "state 42".
      return "state " + std::to_string(state);
  }
}

// snprintf cuts the text at 255 characters, so a longer line is truncated rather than overflowing.
std::string Format(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

PlaythroughRecorder::PlaythroughRecorder(app::Program& program)
    : program_(program), world_(program.World()), startTime_(program.Game().Now()) {
  // Seeds the list with the state at start-up, so Observe has a last state to compare with on its
  // first frame.
  states_.push_back(world_.GameState);
  AddLine("start: " + StateName(world_.GameState));
}

void PlaythroughRecorder::Observe() {
  ++frame_;
  ++framesInState_;
  // Moments hold only the current frame's names.
  moments_.clear();
  if (world_.GameState != states_.back()) EnterState(world_.GameState);
  NoteMoments();
}

void PlaythroughRecorder::EnterState(int state) {
  const int previous = states_.back();
  states_.push_back(state);
  framesInState_ = 0;
  const std::uint32_t now = program_.Game().Now();
  AddLine(StateName(state));
  // A mission starts; the last one may also start and end within one frame.
  const bool lastMissionInOneFrame = previous == game::kStateAccomplished && state == game::kStateAllAccomplished;
  if (state == game::kStatePlaying || lastMissionInOneFrame) {
    // The playing state is first seen on the frame after the mission began. If it is seen at frame
    // 100, the start becomes 99, and a result at frame 250 reports 151 frames. A last mission seen
    // directly as all-accomplished reports 1 frame.
    missionStartFrame_ = frame_ - 1;
    // Subtracts one frame's time in milliseconds, matching the frame taken off above.
    missionStartTime_ = now - static_cast<std::uint32_t>(std::lround(program_.FrameTime() * 1000));
  }
  const bool won = state == game::kStateAccomplished || state == game::kStateAllAccomplished;
  // Only an end screen yields a mission result.
  if (!won && state != game::kStateFailed) return;
  MissionResult result;
  const game::Mission* mission = world_.CurrentMission();
  result.mission = mission != nullptr ? mission->name : "?";
  result.won = won;
  result.frames = frame_ - missionStartFrame_;
  result.kills = world_.Player.kills;
  result.level = world_.Player.level;
  result.milliseconds = now - missionStartTime_;
  results_.push_back(result);
  AddLine(Format("%s %s: %d frames, %.1f s, kills %d, level %d", result.mission.c_str(), won ? "won" : "lost",
                 result.frames, result.milliseconds / 1000.0, result.kills, result.level));
}

void PlaythroughRecorder::NoteMoments() {
  const int state = world_.GameState;
  const auto missionNumber = [this] { return std::to_string(world_.Missions.CurrentIndex() + 1); };
  if (state == game::kStateTitle && framesInState_ == kPageSettled) moments_.push_back("title");
  if (state == game::kStateMainMenu) {
    const bool listShown = ControlShown(program_.Gui(), game::kMissionListControl);
    if (!listShown && framesInState_ == kPageSettled) moments_.push_back("main-menu");
    // listFrames_ counts only frames where the list is shown, across every visit to the menu, and
    // the picture is taken once, on the 20th such frame.
    if (listShown && !listSeen_ && ++listFrames_ == kPageSettled) {
      listSeen_ = true;
      moments_.push_back("mission-list");
    }
  }
  if (state == game::kStateBriefing && framesInState_ == kPageSettled) moments_.push_back("briefing");
  if (state == game::kStatePlaying) {
    if (!fightSeen_ && ShotNearAlien()) {
      fightSeen_ = true;
      moments_.push_back("fight");
    }
    // Starts the count at the first rise in kills and never resets it, so "kill" fires only once,
    // when the post-increment sees 30.
    if (world_.Player.kills > killsSeen_ && framesSinceFirstKill_ < 0) framesSinceFirstKill_ = 0;
    if (framesSinceFirstKill_ >= 0 && framesSinceFirstKill_++ == kKillTextRisen) moments_.push_back("kill");
    if (world_.Missions.CurrentIndex() == 1 && framesInState_ == kHudFrame) moments_.push_back("hud");
    // Marks the retry: 20 frames into play right after a failed mission.
    if (states_.size() >= 2 && states_[states_.size() - 2] == game::kStateFailed && framesInState_ == kPageSettled) {
      moments_.push_back("retry");
    }
  }
  // Updated on every frame, whatever the state, so only a rise seen during play starts the kill
  // count.
  killsSeen_ = world_.Player.kills;
  // The end-screen moments use the same 60-frame mark for each outcome.
  if (framesInState_ == kEndScreenSettled) {
    if (state == game::kStateAccomplished) moments_.push_back("mission-" + missionNumber() + "-won");
    if (state == game::kStateFailed) moments_.push_back("mission-" + missionNumber() + "-lost");
    if (state == game::kStateAllAccomplished) moments_.push_back("all-missions-won");
  }
}

bool PlaythroughRecorder::ShotNearAlien() const {
  for (const game::Shot& shot : world_.PlayerShots) {
    for (const game::Unit& alien : world_.Enemies) {
      if (std::hypot(shot.x - alien.x, shot.y - alien.y) < kFightDistance / 2 &&
          std::hypot(world_.Player.x - alien.x, world_.Player.y - alien.y) < kFightDistance) {
        return true;
      }
    }
  }
  return false;
}

void PlaythroughRecorder::AddLine(const std::string& text) {
  // Each line starts with the frame number and the game seconds since the recording began.
  log_.push_back(Format("frame %6d  %7.1f s  ", frame_, (program_.Game().Now() - startTime_) / 1000.0) + text);
}

}  // namespace kestrava::testing
