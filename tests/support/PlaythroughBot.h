// A bot that plays Kestrava the way a person does, through the pointer, the left button and the
// keys only: it clicks the title away, goes through the main menu, the mission list and the
// briefing, then steers the soldier over the map (path-finding over the walkable cells, aiming
// with the mouse, firing on release) to each mission's objective, continues with Space after
// each result, and leaves with Escape once the last end screen has been shown a while.
//
// It reads the world and the GUI to decide what to do; it never changes them. Call Act once
// before every main-loop iteration; it gives that frame's input.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/Program.h"
#include "support/BotInput.h"
#include "support/WalkGrid.h"

namespace kestrava::testing {

enum class BotGoal {
  WinEveryMission,
  // Lets the aliens kill the soldier in the first mission, retries with Space, then plays on
  // to win every mission.
  LoseOnceThenWin,
};

class PlaythroughBot {
 public:
  PlaythroughBot(app::Program& program, InputSink& input, BotGoal goal = BotGoal::WinEveryMission);

  // Gives this frame's input.
  void Act();

  // What the bot is doing, in a few words (for a log or a window title).
  const std::string& Activity() const { return activity_; }
  // Frames the last end screen stays before the bot presses Escape.
  void SetFinalScreenFrames(int frames) { finalScreenFrames_ = frames; }
  // Whether the bot has let the soldier die already (LoseOnceThenWin).
  bool HasLost() const { return lost_; }
  // Another hand has used the input (a test, random input of a soak): the bot lets go of what it
  // held and sends its next pointer position whatever it is.
  void InputTakenOver() {
    hands_.ForgetAll();
    gestures_.clear();
    firePhase_ = 0;
  }

 private:
  // A step of a scripted gesture (a click, a key tap): one per frame.
  struct Gesture {
    enum Kind { Move, Press, Release, KeyDown, KeyUp, Wait } kind;
    int x = 0, y = 0;
    platform::Key key = platform::Key::Count;
  };

  void Decide();
  void QueueClick(int x, int y);
  void QueueTap(platform::Key key);
  void QueueWait(int frames);
  void PlayGesture(const Gesture& gesture);

  // The menu pages.
  void OnMainMenu();
  void ClickControl(int control);

  // Play: the soldier's steering.
  void Play();
  void PlayToKill();
  void PlayToReach(Point goal);
  void PlayToDie();
  // The alien with the shortest walk to it among the nearest few; it stays the target a while.
  const game::Unit* NearestAlien();
  const game::Unit* ShootableAlien() const;
  // The nearest attacking alien close by with nothing between it and the soldier, or nullptr.
  const game::Unit* Threat() const;
  // The nearest hit-point pickup the soldier can take, or nullptr.
  const game::GameObject* Medkit() const;
  // Extra walking cost of the cells near aliens that have not noticed the soldier yet.
  std::vector<float> AlienCellCosts() const;
  // Whether a shot fired now at the alien (with the lead the bot takes) would hit it.
  bool ShotWouldHit(const game::Unit& alien) const;
  Point LeadPoint(const game::Unit& alien) const;
  void Engage(const game::Unit& alien);
  // Follows a path to the goal, found again when the goal moves or the path grows old; with
  // `avoidAliens` the path keeps away from aliens that have not noticed the soldier.
  void WalkTo(Point goal, bool avoidAliens = false);
  void WalkAlongPath();
  void Stand();
  void FaceTowards(Point point);  // the player's facing and so his walking direction
  void Fire();
  bool Stuck();
  void TrackAliens();
  Point PlayerPoint() const;
  Point ScreenOf(Point world) const;

  app::Program& program_;
  game::World& world_;
  BotHands hands_;
  BotGoal goal_;
  std::string activity_;
  std::deque<Gesture> gestures_;
  int finalScreenFrames_ = 300;
  int finalScreenSeen_ = 0;
  int lastState_ = 0;
  bool lost_ = false;

  // Steering.
  WalkGrid grid_;
  const game::Mission* gridMission_ = nullptr;
  std::vector<Point> path_;
  Point pathGoal_{};
  int pathAge_ = 0;  // frames since the path was found
  int targetSerial_ = -1;
  int targetAge_ = 0;  // frames since the target was chosen
  int firePhase_ = 0;  // 0 ready, 1 pressed this frame, 2 released (one frame's rest)
  int killsSeen_ = 0;
  Point lastPosition_{};
  int stillFrames_ = 0;
  int unstickFrames_ = 0;
  std::map<int, Point> alienLastSeen_, alienVelocity_;  // by serial; per frame
};

}  // namespace kestrava::testing
