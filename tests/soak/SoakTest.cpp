// The soak: thirty simulated minutes (108,000 frames at the 60 Hz cap) of the whole program on the
// headless platform, played through input alone. The bot plays the missions (the first lost once
// on purpose, all won at the end); between its turns come random input and scripted tours: the
// options and sound pages of the main menu and of the in-game menu, the skill tree, shooting at
// the aliens, standing in their fire until the mission is lost and retried. After every frame the
// world must be sound and no message but the help box may have been shown; at the end the heap
// must be within 1 % of what it was after the first minute, and every state that input can reach
// in one run must have been entered (all but the quit state, which only the menus' "Quit" enters
// and which ends the run; the menu tests cover it).
//
// The heap is what malloc has handed out and not taken back (mallinfo2: the arenas' bytes in use
// plus the blocks mapped on their own): a leak grows it by exactly what it keeps, and nothing else
// moves it. The resident set is reported beside it but is not the measure: it also follows the
// allocator's caching and fragmentation and the pages the kernel lets go.
//
// Run by scripts/soak.sh, not by ctest (it takes a few seconds to a minute).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/GameStates.h"
#include "game/Missions.h"
#include "game/Progress.h"
#include "support/BotInput.h"
#include "support/HeadlessGame.h"
#include "support/MenuControls.h"
#include "support/PlaythroughBot.h"
#include "support/PlaythroughRecorder.h"
#include "support/WorldInvariants.h"

namespace kestrava {
namespace {

using platform::Key;

constexpr int kSecond = 60;  // frames
constexpr int kMinute = 60 * kSecond;
constexpr int kSoakFrames = 30 * kMinute;
// From here on the bot plays the second mission to its hangar and the last end screen.
constexpr int kFinalStretch = kSoakFrames - 9 * kMinute / 2;

constexpr char kHelpText[] = "Control: Shoot = Left Mousebutton,Walk = Keys W + D";

// ---------------------------------------------------------------- memory

struct Memory {
  std::size_t heap = 0;      // bytes handed out by malloc and not freed
  std::size_t resident = 0;  // bytes of the process in memory
};

Memory MeasureMemory() {
  Memory memory;
  const struct mallinfo2 info = mallinfo2();
  memory.heap = info.uordblks + info.hblkhd;
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, residentPages = 0;
  statm >> pages >> residentPages;
  memory.resident = residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return memory;
}

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

double Change(std::size_t from, std::size_t to) {
  return (static_cast<double>(to) - static_cast<double>(from)) / static_cast<double>(from);
}

// ---------------------------------------------------------------- input

// The headless platform's input as a person gives it, remembering what is held, so that whoever
// plays next starts with every key and the button up.
class HeldInput final : public testing::InputSink {
 public:
  explicit HeldInput(platform::HeadlessPlatform& platform) : input_(platform) {}

  void MovePointer(int x, int y) override { input_.MovePointer(x, y); }
  void SetLeftButton(bool down) override {
    button_ = down;
    input_.SetLeftButton(down);
  }
  void SetKey(Key key, bool down) override {
    keys_[static_cast<std::size_t>(key)] = down;
    input_.SetKey(key, down);
  }
  void LetGoOfAll() {
    for (std::size_t key = 0; key < keys_.size(); ++key) {
      if (keys_[key]) SetKey(static_cast<Key>(key), false);
    }
    if (button_) SetLeftButton(false);
  }

 private:
  testing::HeadlessInput input_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{};
  bool button_ = false;
};

using Point = testing::ScreenPoint;

// Centres of the controls the tours click.
const Point kStart = testing::MenuControlCentre(testing::kStartButton);
const Point kOptions = testing::MenuControlCentre(testing::kMenuOptionsButton);
const Point kBack = testing::MenuControlCentre(testing::kQuitButton);
const Point kSound = testing::MenuControlCentre(testing::kSoundButton);
const Point kInGameOptions = testing::MenuControlCentre(game::kOptionsButton);
const Point kSkillTree = testing::MenuControlCentre(game::kSkillTreeButton);
const Point kClose = kStart;

// The button that reads "Quit" on the main menu and in the in-game menu (while their options page
// is closed), with a margin around it: nothing here clicks it.
bool OnQuitButton(Point at) {
  constexpr int kMargin = 5;
  const testing::ScreenRect quit = testing::MenuControlRect(testing::kQuitButton);
  return at.x >= quit.x - kMargin && at.x <= quit.x + quit.width + kMargin && at.y >= quit.y - kMargin &&
         at.y <= quit.y + quit.height + kMargin;
}

Point Centre(const game::SkillTreeArea& area) { return {(area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2}; }

// A step of a scripted gesture; each takes a frame, a wait as many as it says.
struct Step {
  enum Kind { Move, Press, Release, Tap, Wait } kind;
  Point at{};
  Key key = Key::Count;
  int frames = 1;
};

// ---------------------------------------------------------------- the soak

class Soak {
 public:
  Soak() : game_(11), input_(game_.platform), world_(game_.World()), chance_(2031) {
    script_.reserve(256);  // the harness's own allocations stay put, as the heap is measured
    game_.StartUp();
    recorder_.emplace(game_.program);
  }

  // One frame: this frame's input, the main-loop iteration, the checks.
  void Frame(int frame) {
    frame_ = frame;
    GiveInput();
    ASSERT_TRUE(game_.Frame()) << "the program left its loop at frame " << frame;
    recorder_->Observe();
    ++framesInState_[world_.GameState];
    Watch();
  }

  // Escape, then the program's own shutdown.
  void Leave() {
    LetGoOfAll();
    input_.SetKey(Key::Escape, true);
    input_.SetKey(Key::Escape, false);
    EXPECT_FALSE(game_.Frame()) << "the release of Escape ends the loop";
    try {
      game_.program.ShutDown();
    } catch (const platform::ProcessExit& exit) {
      EXPECT_EQ(exit.code, 0);
    }
  }

  game::World& World() { return world_; }
  const testing::PlaythroughRecorder& Recorder() const { return *recorder_; }
  const std::map<int, int>& FramesInState() const { return framesInState_; }
  const std::set<int>& PagesSeen() const { return pagesSeen_; }
  int InGameMenus() const { return inGameMenus_; }
  int SkillTrees() const { return skillTrees_; }
  int HelpBoxes() const { return helpBoxes_; }
  std::size_t MostParticles() const { return mostParticles_; }

 private:
  enum class Player { None, Bot, Random, Script, Shooter };

  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(chance_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(chance_); }

  void GiveInput() {
    // A turn lasts its time, its script, or as long as the state it was chosen in.
    if (player_ == Player::Script && script_.empty()) player_ = Player::None;
    if (frame_ >= turnEnd_ || world_.GameState != turnState_) {
      if (player_ == Player::Bot && world_.GameState == game::kStatePlaying) {
        botStuck_ = std::hypot(world_.Player.x - turnStart_.first, world_.Player.y - turnStart_.second) < 64;
      }
      player_ = Player::None;
    }
    if (player_ == Player::None) {
      turnState_ = world_.GameState;
      Choose();
    }
    switch (player_) {
      case Player::Bot:
        bot_->Act();
        break;
      case Player::Random:
        PlayAtRandom();
        break;
      case Player::Script:
        PlayScript();
        break;
      case Player::Shooter:
        Shoot();
        break;
      case Player::None:
        break;
    }
  }

  // Who plays next, and for how long, by the state of the game.
  void Choose() {
    const game::Mission* mission = world_.CurrentMission();
    const int state = world_.GameState;
    const bool playing = state == game::kStatePlaying && mission != nullptr;
    if (state == game::kStateTitleFade) return;
    if (state == game::kStateMainMenu && !menuToured_) {
      menuToured_ = true;
      return StartScript(MenuTour(false));
    }
    if (state == game::kStateMainMenu && menuRandomFrames_ > 0) {
      const int frames = std::min(menuRandomFrames_, 4 * kSecond);
      menuRandomFrames_ -= frames;
      return StartRandom(frames);
    }
    if (playing && (world_.SkillTreeOpen == 1 || world_.MenuOpen == 1)) return CloseWhatIsOpen();
    // The bot can walk into a corner it does not leave: a little random play moves the soldier out.
    if (playing && botStuck_) {
      botStuck_ = false;
      return StartRandom(2 * kSecond);
    }
    if (playing && mission->kind == game::kReachObjective && frame_ < kFinalStretch) return ChooseWhileWandering();
    if (playing && mission->kind == game::kKillObjective && ++killTurns_ % 3 == 0) return ChooseWhileWandering();
    if (state == game::kStateAllAccomplished) return StartRandom(kMinute);
    StartBot(playing ? Between(10, 30) * kSecond : 10 * kSecond);
  }

  // Long before the second mission's hangar is reached: random play, the pages of the in-game
  // menu, the skill tree, shooting, and standing still until the aliens win.
  void ChooseWhileWandering() {
    switch (Roll(6)) {
      case 0:
        ++inGameMenus_;
        return StartScript(MenuTour(true));
      case 1:
        ++skillTrees_;
        return StartScript(SkillTreeTour());
      case 2:
        return StartScript(StandStill(Between(10, 40) * kSecond));
      case 3:
        return StartShooter(Between(5, 20) * kSecond);
      default:
        return StartRandom(Between(10, 40) * kSecond);
    }
  }

  // The pages random play left open: the skill tree, the in-game menu (from its sound or options
  // page back first).
  void CloseWhatIsOpen() {
    std::vector<Step> steps;
    if (world_.SkillTreeOpen == 1) Click(steps, Centre(game::kSkillTreeAreas[game::kCloseArea]), 20);
    if (world_.MenuOpen == 1) {
      for (int page = world_.OptionsPage; page > 0; --page) Click(steps, kBack);
      Click(steps, kClose, 20);
    }
    StartScript(steps);
  }

  void LetGoOfAll() {
    input_.LetGoOfAll();
    bot_.reset();
    hands_.reset();
    script_.clear();
  }

  void StartTurn(Player player, int frames) {
    player_ = player;
    turnEnd_ = frame_ + frames;
  }

  void StartBot(int frames) {
    LetGoOfAll();
    // One loss first (in the first mission), then play to win.
    const auto& states = recorder_->States();
    const bool lost = std::find(states.begin(), states.end(), game::kStateFailed) != states.end();
    bot_.emplace(game_.program, input_, lost ? testing::BotGoal::WinEveryMission : testing::BotGoal::LoseOnceThenWin);
    bot_->SetFinalScreenFrames(kSoakFrames);  // it would leave with Escape: the soak leaves at its end
    turnStart_ = {world_.Player.x, world_.Player.y};
    StartTurn(Player::Bot, frames);
  }

  void StartRandom(int frames) {
    LetGoOfAll();
    hands_.emplace(input_);
    StartTurn(Player::Random, frames);
  }

  void StartShooter(int frames) {
    LetGoOfAll();
    hands_.emplace(input_);
    StartTurn(Player::Shooter, frames);
  }

  void StartScript(const std::vector<Step>& steps) {
    LetGoOfAll();
    hands_.emplace(input_);
    script_.assign(steps.begin(), steps.end());
    StartTurn(Player::Script, kMinute);
  }

  // Keys and the pointer anywhere (now and then off the window), the button pressed and released
  // at random; never Escape, seldom the help key.
  void PlayAtRandom() {
    static constexpr Key kKeys[] = {Key::W,     Key::A,  Key::S,    Key::D,    Key::Tab,
                                    Key::Space, Key::Up, Key::Down, Key::Left, Key::Right};
    if (Roll(4) == 0) {
      const bool off = Roll(20) == 0;
      MovePointerTo(off ? Point{Between(-60, 1083), Between(-60, 827)} : Point{Between(0, 1023), Between(0, 767)});
    }
    if (Roll(10) == 0) {
      const Key key = kKeys[Roll(std::size(kKeys))];
      hands_->Key(key, !hands_->Held(key));
    }
    if (Roll(3000) == 0) {
      hands_->Key(Key::F12, true);
      hands_->Key(Key::F12, false);
    }
    if (hands_->ButtonDown()) {
      if (Roll(6) == 0) hands_->Button(false);
    } else if (Roll(15) == 0 && !OnQuitButton(pointer_)) {
      hands_->Button(true);
    }
  }

  // Walks towards the nearest alien (the soldier walks where the pointer is), and aims at it and
  // fires once it is within the reach of a click.
  void Shoot() {
    const game::Unit* nearest = nullptr;
    float best = 0;
    for (const game::Unit& alien : world_.Enemies) {
      const float distance = std::hypot(alien.x - world_.Player.x, alien.y - world_.Player.y);
      if (nearest == nullptr || distance < best) {
        nearest = &alien;
        best = distance;
      }
    }
    if (nearest == nullptr) {
      hands_->Key(Key::W, false);
      return;
    }
    hands_->Key(Key::W, best > 140);
    const float reach = std::min(best, 150.0f) / std::max(best, 1.0f);
    const float x = world_.Player.x + (nearest->x - world_.Player.x) * reach + world_.Camera.offsetX;
    const float y = world_.Player.y + (nearest->y - world_.Player.y) * reach + world_.Camera.offsetY;
    MovePointerTo({static_cast<int>(std::clamp(x, 8.0f, 1015.0f)), static_cast<int>(std::clamp(y, 8.0f, 759.0f))});
    if (hands_->ButtonDown()) {
      hands_->Button(false);
    } else if (Roll(12) == 0 && !OnQuitButton(pointer_)) {
      hands_->Button(true);
    }
  }

  void MovePointerTo(Point at) {
    pointer_ = at;
    hands_->Point(at.x, at.y);
  }

  void PlayScript() {
    Step& step = script_.front();
    switch (step.kind) {
      case Step::Move:
        MovePointerTo(step.at);
        break;
      case Step::Press:
        // A tour that went astray (a click that did not open its page) must not end the program.
        if (OnQuitButton(pointer_) && world_.OptionsPage == 0) {
          script_.clear();
          return;
        }
        hands_->Button(true);
        break;
      case Step::Release:
        hands_->Button(false);
        break;
      case Step::Tap:
        hands_->Key(step.key, true);
        hands_->Key(step.key, false);
        break;
      case Step::Wait:
        if (--step.frames > 0) return;
        break;
    }
    script_.erase(script_.begin());
  }

  // ---- scripted tours

  static void Wait(std::vector<Step>& steps, int frames) { steps.push_back({Step::Wait, {}, Key::Count, frames}); }

  static void Click(std::vector<Step>& steps, Point at, int pause = 12) {
    steps.push_back({Step::Move, at});
    Wait(steps, 1);
    steps.push_back({Step::Press});
    steps.push_back({Step::Release});
    Wait(steps, pause);
  }

  void DragSlider(std::vector<Step>& steps, int slider) {
    const testing::ScreenRect rect = testing::MenuControlRect(slider);
    const int y = rect.y + rect.height / 2;
    const Point knob{rect.x + Roll(rect.width + 1), y};
    steps.push_back({Step::Move, knob});
    Wait(steps, 1);
    steps.push_back({Step::Press});
    const int reach = Between(-100, 100);
    for (int i = 1; i <= 20; ++i) steps.push_back({Step::Move, {knob.x + reach * i / 20, y + 4}});
    steps.push_back({Step::Release});
    Wait(steps, 10);
  }

  // The options page (each value cycled a few times), the sound page (both sliders dragged) and
  // back; in the main menu then Start, in the in-game menu Close.
  std::vector<Step> MenuTour(bool inGame) {
    std::vector<Step> steps;
    if (inGame) Click(steps, kInGameOptions, 20);
    Click(steps, kOptions);
    if (!inGame) {
      for (int i = Between(1, 3); i > 0; --i) Click(steps, kStart);  // the difficulty
    }
    for (int i = Between(1, 3); i > 0; --i) Click(steps, kOptions);  // the graphics level
    Click(steps, kSound);
    DragSlider(steps, testing::kMusicSlider);
    DragSlider(steps, testing::kEffectsSlider);
    Click(steps, kBack);  // to the options page
    Click(steps, kBack);  // to the menu
    Click(steps, inGame ? kClose : kStart, 20);
    return steps;
  }

  // Opens the skill tree, clicks a few skills, then resets, confirms or closes it.
  std::vector<Step> SkillTreeTour() {
    std::vector<Step> steps;
    Click(steps, kSkillTree, 20);
    for (int i = Between(1, 5); i > 0; --i) Click(steps, Centre(game::kSkillTreeAreas[Roll(game::kResetArea)]));
    const int endings[] = {game::kResetArea, game::kConfirmArea, game::kCloseArea};
    const int ending = endings[Roll(3)];
    Click(steps, Centre(game::kSkillTreeAreas[ending]), 20);
    if (ending == game::kResetArea) Click(steps, Centre(game::kSkillTreeAreas[game::kCloseArea]), 20);
    return steps;
  }

  // The soldier stands with the pointer off him, so that the aliens close in and fire; a loss is
  // then retried with Space.
  std::vector<Step> StandStill(int frames) {
    std::vector<Step> steps;
    steps.push_back({Step::Move, {Between(100, 900), Between(100, 300)}});
    Wait(steps, frames);
    steps.push_back({Step::Tap, {}, Key::Space});
    return steps;
  }

  // Sounds end as real ones do, half a second after they start (the looping music plays on), and
  // the platform forgets them as a mixer reuses its channels.
  void EndSounds() {
    for (const auto& call : game_.platform.SoundCalls()) {
      if (call.kind == platform::HeadlessPlatform::SoundCall::Play && (call.value & 1) == 0) {
        playing_.push_back({call.channel, frame_ + kSecond / 2});
      }
    }
    while (!playing_.empty() && playing_.front().second <= frame_) {
      game_.platform.FinishChannel(playing_.front().first);
      playing_.pop_front();
    }
    game_.platform.ForgetFinishedChannels();
  }

  // ---- checks after every frame

  void Watch() {
    const std::string problem = testing::BrokenInvariant(world_);
    ASSERT_EQ(problem, "") << "at frame " << frame_;
    for (const auto& message : game_.platform.Messages()) {
      ASSERT_EQ(message.text, kHelpText) << "a message box at frame " << frame_ << ": " << message.title;
      ++helpBoxes_;
    }
    ASSERT_LT(game_.platform.PendingWindowEvents().size(), 64u) << "the window events pile up";
    EndSounds();
    // The platform's records of drawings, sounds and messages are the test's, not the program's.
    game_.platform.ClearRecords();
    if (world_.GameState == game::kStateMainMenu || world_.MenuOpen == 1) pagesSeen_.insert(world_.OptionsPage);
    mostParticles_ = std::max(mostParticles_, world_.Particles.size());
  }

  testing::HeadlessGame game_;
  HeldInput input_;
  game::World& world_;
  std::mt19937 chance_;
  std::optional<testing::PlaythroughRecorder> recorder_;
  int frame_ = 0;

  Player player_ = Player::None;
  int turnEnd_ = 0;                    // frame
  int turnState_ = 0;                  // the game state the turn was chosen in
  std::pair<float, float> turnStart_;  // where the soldier stood when the bot's turn began
  std::optional<testing::PlaythroughBot> bot_;
  std::optional<testing::BotHands> hands_;
  std::vector<Step> script_;
  Point pointer_{512, 384};

  bool menuToured_ = false;
  int menuRandomFrames_ = 20 * kSecond;
  int killTurns_ = 0;
  bool botStuck_ = false;
  std::deque<std::pair<platform::ChannelHandle, int>> playing_;  // channel, frame it ends

  std::map<int, int> framesInState_;
  std::set<int> pagesSeen_;
  int inGameMenus_ = 0, skillTrees_ = 0, helpBoxes_ = 0;
  std::size_t mostParticles_ = 0;
};

TEST(Soak, ThirtyMinutesOfPlayKeepTheWorldSoundAndTheHeapFlat) {
  Soak soak;
  game::World& world = soak.World();
  std::vector<Memory> minutes;  // after each minute
  std::printf("%6s %6s %10s %12s %10s %7s %8s\n", "minute", "state", "heap MB", "resident MB", "particles", "aliens",
              "objects");
  for (int frame = 0; frame < kSoakFrames; ++frame) {
    soak.Frame(frame);
    if (::testing::Test::HasFatalFailure()) return;
    if ((frame + 1) % kMinute != 0) continue;
    minutes.push_back(MeasureMemory());
    std::printf("%6zu %6d %10.3f %12.3f %10zu %7zu %8zu\n", minutes.size(), world.GameState,
                Megabytes(minutes.back().heap), Megabytes(minutes.back().resident), world.Particles.size(),
                world.Enemies.size(), world.WorldObjects.size());
    std::fflush(stdout);
  }

  const Memory first = minutes.front(), last = minutes.back();
  std::printf("heap after the first minute %.3f MB, at the end %.3f MB: %+.3f %%\n", Megabytes(first.heap),
              Megabytes(last.heap), 100 * Change(first.heap, last.heap));
  std::printf("resident set after the first minute %.3f MB, at the end %.3f MB: %+.3f %%\n", Megabytes(first.resident),
              Megabytes(last.resident), 100 * Change(first.resident, last.resident));
  EXPECT_LE(std::abs(Change(first.heap, last.heap)), 0.01) << "the heap moved by more than 1 % after the first minute";

  const testing::PlaythroughRecorder& recorder = soak.Recorder();
  std::printf("frames per state:");
  for (const auto& [state, frames] : soak.FramesInState()) std::printf(" %d: %d", state, frames);
  std::printf("\nmissions:\n");
  for (const auto& result : recorder.Results()) {
    std::printf("  %s %s after %d frames (%d kills, level %d)\n", result.mission.c_str(), result.won ? "won" : "lost",
                result.frames, result.kills, result.level);
  }
  std::printf("in-game menus %d, skill trees %d, help boxes %d, most particles %zu\n", soak.InGameMenus(),
              soak.SkillTrees(), soak.HelpBoxes(), soak.MostParticles());

  const std::set<int> entered(recorder.States().begin(), recorder.States().end());
  for (int state : {game::kStateTitleFade, game::kStateTitle, game::kStateMainMenu, game::kStateBriefing,
                    game::kStatePlaying, game::kStateFailed, game::kStateAccomplished, game::kStateAllAccomplished}) {
    EXPECT_TRUE(entered.contains(state)) << "state " << state << " was never entered";
  }
  EXPECT_EQ(soak.PagesSeen(), (std::set<int>{0, 1, 2})) << "the menu, options and sound pages";
  EXPECT_GT(soak.InGameMenus(), 0);
  EXPECT_GT(soak.SkillTrees(), 0);
  soak.Leave();
}

}  // namespace
}  // namespace kestrava
