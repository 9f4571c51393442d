// The whole program on the headless platform, run as a new process would be over settings and
// saved-games folders of its own (in a temporary folder, never the real home), and played through
// its menus as a player does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/Campaign.h"
#include "game/GameStates.h"
#include "game/PlayerFiles.h"
#include "game/Settings.h"
#include "gui/Gui.h"
#include "support/HeadlessGame.h"
#include "support/MenuControls.h"

namespace kestrava::app {

namespace fs = std::filesystem;
using platform::WindowEvent;
using platform::WindowEventType;

inline constexpr int kSaveButton = 17, kLoadButton = 16;

inline std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// One run of the program: a new process as far as the game can tell.
class GameRun {
 public:
  // A design text, when given, stands in for the game folder's design file.
  GameRun(const fs::path& settings, const fs::path& savedGames, bool fullscreenFromTheCommandLine = false,
          const std::string& design = {}) {
    platform.SetPlayerFolders(settings.string(), savedGames.string());
    if (!design.empty()) platform.AddFile(std::string(game::kDesignPath), {design.begin(), design.end()});
    program.PlayerFiles().note = [this](const std::string& line) { notes.push_back(line); };
    if (fullscreenFromTheCommandLine) program.StartInFullscreen();
    program.StartUp();
    while (world.GameState == game::kStateTitleFade) Frame();
  }

  void Frame(WindowEventType event = WindowEventType::None) {
    if (event != WindowEventType::None) platform.PushWindowEvent(WindowEvent{event});
    ASSERT_TRUE(program.RunFrame());
  }
  // The pointer at a point of the screen, wherever the screen is in the window.
  void MoveTo(int x, int y) {
    platform.PlaceMouse(x, y);
    Frame(WindowEventType::MouseMove);
  }
  void Click(int x, int y) {
    MoveTo(x, y);
    platform.SetMouseButtonDown(1, true);
    Frame(WindowEventType::LeftButtonDown);
    platform.SetMouseButtonDown(1, false);
    Frame(WindowEventType::LeftButtonUp);
    Frame();
  }
  void ClickControl(int control) {
    const testing::ScreenPoint at = testing::MenuControlCentre(control);
    Click(at.x, at.y);
  }
  // Press on the slider's track at x and let go there: the value is (x − 350) / 200.
  void SetSlider(int slider, int x) {
    const int y = testing::MenuControlCentre(slider).y;
    MoveTo(x, y);
    platform.SetMouseButtonDown(1, true);
    Frame(WindowEventType::LeftButtonDown);
    platform.SetMouseButtonDown(1, false);
    Frame(WindowEventType::LeftButtonUp);
  }
  void ToMainMenu() {
    Click(900, 150);
    ASSERT_EQ(world.GameState, game::kStateMainMenu);
  }
  void ToOptions() {
    ClickControl(testing::kMenuOptionsButton);
    ASSERT_EQ(world.OptionsPage, 1);
  }
  std::string TextOf(int control) { return testing::TextOf(program.Gui(), control); }
  std::string Variable(int control, std::string_view name) {
    return gui::GetControlVariable(program.Gui(), control, name);
  }
  // The volume of the channel that the sound's last play started.
  int VolumeOfLastPlay(int sound) {
    int channel = 0;
    for (const auto& call : platform.SoundCalls()) {
      if (call.kind == platform::HeadlessPlatform::SoundCall::Play && call.id == sound) channel = call.channel;
    }
    return platform.ChannelVolume(channel);
  }
  // The newest of the short notices on the screen.
  std::string LastAnswer() { return world.ScreenTexts.empty() ? "" : std::prev(world.ScreenTexts.end())->text; }

  testing::HeadlessGame headless;
  platform::HeadlessPlatform& platform = headless.platform;
  Program& program = headless.program;
  game::World& world = program.World();
  std::vector<std::string> notes;
};

class PlayerFolderTest : public ::testing::Test {
 protected:
  PlayerFolderTest() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() /
           ("kestrava-player-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    fs::remove_all(root);
    settings = root / "config" / "kestrava";
    savedGames = root / "data" / "kestrava";
  }
  ~PlayerFolderTest() override { fs::remove_all(root); }

  std::unique_ptr<GameRun> Start(bool fullscreen = false) {
    return std::make_unique<GameRun>(settings, savedGames, fullscreen);
  }
  fs::path SettingsFile() const { return settings / game::kSettingsFileName; }
  fs::path CampaignFile() const { return savedGames / game::kCampaignFileName; }

  fs::path root, settings, savedGames;
};

}  // namespace kestrava::app
