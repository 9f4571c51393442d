// Watches a run of the program frame by frame and keeps what a play-through reports: the game
// states in the order they were entered, the result of each mission played (frames, kills, level,
// game time), a log of both, and the moments worth a picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Program.h"

namespace kestrava::testing {

class PlaythroughRecorder {
 public:
  struct MissionResult {
    std::string mission;  // its name
    bool won = false;
    int frames = 0;  // main-loop iterations from its start to the result
    int kills = 0;   // the player's count at the result
    int level = 0;
    std::uint32_t milliseconds = 0;  // game time from its start to the result
  };

  explicit PlaythroughRecorder(app::Program& program);

  // Call after each main-loop iteration.
  void Observe();

  int Frames() const { return frame_; }
  // The state after start-up, then each state as the frames entered it.
  const std::vector<int>& States() const { return states_; }
  const std::vector<MissionResult>& Results() const { return results_; }
  const std::vector<std::string>& Log() const { return log_; }
  // The moments the last frame reached, named for a picture of them: "title", "main-menu",
  // "mission-list", "briefing", "fight", "kill", "hud", "mission-1-won", "mission-1-lost",
  // "retry", "all-missions-won".
  const std::vector<std::string>& Moments() const { return moments_; }

 private:
  void EnterState(int state);
  void NoteMoments();
  void AddLine(const std::string& text);
  bool ShotNearAlien() const;

  app::Program& program_;
  game::World& world_;
  std::uint32_t startTime_;  // ms, when the recording began
  int frame_ = 0;
  std::vector<int> states_;
  int framesInState_ = 0;
  std::vector<MissionResult> results_;
  std::vector<std::string> log_;
  std::vector<std::string> moments_;
  int missionStartFrame_ = 0;
  std::uint32_t missionStartTime_ = 0;
  int killsSeen_ = 0;
  int framesSinceFirstKill_ = -1;
  bool fightSeen_ = false, listSeen_ = false;
  int listFrames_ = 0;
};

}  // namespace kestrava::testing
