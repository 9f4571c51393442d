// What the player chose and earned outlives the program: the whole program on the headless
// platform, played through its menus, ended, and started again as a new process over the same
// settings and saved-games folders (in a temporary folder, never the real home).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/Campaign.h"
#include "game/GameStates.h"
#include "game/MenuFlow.h"
#include "game/Missions.h"
#include "game/PlayerFiles.h"
#include "game/Settings.h"
#include "gui/Gui.h"
#include "platform/ScreenFit.h"
#include "support/HeadlessGame.h"
#include "support/MenuControls.h"
#include "menus/GameRun.h"

namespace kestrava::app {
namespace {

namespace fs = std::filesystem;
using platform::WindowEventType;

// The fixture provides Start, the settings and campaign file paths, Read and WriteText, and the
// root, settings and savedGames folders that each run uses.
class PlayerChoicesTest : public PlayerFolderTest {};

// The first run changes the difficulty, the graphics level, the music volume (by a drag) and the
// effects volume (by SetSlider), and the end of its block ends the program. The settings file must
// then hold all four values, and a second Start must apply and show them.
TEST_F(PlayerChoicesTest, OptionsAndVolumesChangedInTheMenusAreShownAndSetAfterARestart) {
  {
    auto run = Start();
    EXPECT_FALSE(fs::exists(SettingsFile())) << "nothing is written before the player changes something";
    run->ToMainMenu();
    run->ToOptions();
    run->ClickControl(testing::kStartButton);        // Medium -> Hard
    run->ClickControl(testing::kMenuOptionsButton);  // High -> Low
    run->ClickControl(testing::kSoundButton);
    EXPECT_EQ(run->Variable(testing::kMusicSlider, "Value"), "1") << "the default volume is the sounds' own";
    const int musicChannelBefore = run->VolumeOfLastPlay(app::kMenuMusic);
    // At slider value 1 the menu music plays at channel volume 12. Dragging the knob to 0.5 halves
    // that to 6.
    EXPECT_EQ(musicChannelBefore, 12);
    // Live while dragging: the knob is pressed and moved, not let go yet.
    const int y = testing::MenuControlCentre(testing::kMusicSlider).y;
    // The drag from x 500 to x 450 moves the knob from full to half, as the music's 6 afterwards
    // shows.
    run->MoveTo(500, y);
    run->platform.SetMouseButtonDown(1, true);
    run->Frame(WindowEventType::LeftButtonDown);
    run->MoveTo(450, y);
    EXPECT_EQ(run->VolumeOfLastPlay(app::kMenuMusic), 6) << "the playing music follows the knob at once";
    // While the button is still held, the file must not yet contain music=50.
    EXPECT_EQ(Read(SettingsFile()).find("music=50"), std::string::npos) << "written once let go";
    run->platform.SetMouseButtonDown(1, false);
    run->Frame(WindowEventType::LeftButtonUp);
    run->Frame();
    // SetSlider puts the effects knob at 400, which the trailing comment gives as 25 %; the kept
    // effects=25 below confirms it.
    run->SetSlider(testing::kEffectsSlider, 400);  // 25 %
    EXPECT_TRUE(run->notes.empty());
  }  // the program ends: Escape and the window's close end it at once, without a last word
  const std::string kept = Read(SettingsFile());
  EXPECT_NE(kept.find("difficulty=2\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("graphics=0\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("music=50\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("effects=25\n"), std::string::npos) << kept;

  auto again = Start();
  EXPECT_EQ(again->world.Difficulty, game::kHard);
  EXPECT_EQ(again->world.GraphicsLevel, 0);
  EXPECT_EQ(again->VolumeOfLastPlay(app::kMenuMusic), 6) << "the menu music starts at the kept volume";
  const auto shot = again->program.Game().sounds.PlaySound(32);
  ASSERT_TRUE(shot);
  EXPECT_EQ(again->platform.ChannelVolume(*shot), 8) << "an effect: 30 at 25 % (7.5, to even)";
  EXPECT_EQ(again->program.Gui().effectsVolume, 25) << "the menus' own sounds too";
  again->ToMainMenu();
  again->ToOptions();
  EXPECT_EQ(again->TextOf(testing::kStartButton), "Hard");
  EXPECT_EQ(again->TextOf(testing::kMenuOptionsButton), "Low");
  again->ClickControl(testing::kSoundButton);
  EXPECT_EQ(again->Variable(testing::kMusicSlider, "Value"), "0.5");
  EXPECT_EQ(again->Variable(testing::kEffectsSlider, "Value"), "0.25");
  EXPECT_TRUE(again->notes.empty());
}

// Our design with the slider's variables renamed: the game finds neither of the names it reads.
std::string DesignWithRenamedSliderVariables() {
  // Cuts out the Slider section, renames every "Value" to "Level" and every "Dragging" to
  // "Gripped", and puts the section back in the design.
  std::string design = Read(game::kDesignPath);
  const std::size_t begin = design.find("<ControlType Name=\"Slider\"");
  const std::size_t end = design.find("</ControlType>", begin);
  EXPECT_NE(begin, std::string::npos);
  std::string slider = design.substr(begin, end - begin);
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"Value", "Level"}, {"Dragging", "Gripped"}}) {
    // The search resumes after the inserted name, so the text just written is skipped and not
    // searched again.
    for (std::size_t at = slider.find(from); at != std::string::npos; at = slider.find(from, at + to.size())) {
      slider.replace(at, from.size(), to);
    }
  }
  return design.replace(begin, end - begin, slider);
}

// A settings file with music 50 and effects 25 is written first. With the renamed design both
// sliders still move, but the group volumes stay at the kept 50 and 25, and the file must be
// unchanged byte for byte.
TEST_F(PlayerChoicesTest, ASliderWithoutTheVariablesTheGameReadsChangesNoVolume) {
  const std::string kept = "kestrava-settings 1\ndifficulty=1\ngraphics=2\nmusic=50\neffects=25\nfullscreen=0\nend\n";
  WriteText(SettingsFile(), kept);
  auto run = std::make_unique<GameRun>(settings, savedGames, false, DesignWithRenamedSliderVariables());
  run->ToMainMenu();
  run->ToOptions();
  run->ClickControl(testing::kSoundButton);
  run->Frame();
  run->SetSlider(testing::kMusicSlider, 400);
  run->SetSlider(testing::kEffectsSlider, 500);
  run->Frame();
  EXPECT_NE(run->Variable(testing::kMusicSlider, "Level"), "") << "the design's own slider still moves";
  EXPECT_EQ(run->program.Game().sounds.GroupVolume(sound::SoundGroup::Music), 50);
  EXPECT_EQ(run->program.Game().sounds.GroupVolume(sound::SoundGroup::Effects), 25);
  EXPECT_EQ(Read(SettingsFile()), kept) << "nothing the design could not tell is written";
  EXPECT_TRUE(run->notes.empty());
}

// The first run marks only mission 0 completed, selects mission 1, sets 3 earned points, 1 unspent
// and two owned skills, switches to Hard, saves, and captures the campaign to compare against. The
// second run must restore it at start-up, and after the test wipes it by hand, Load must restore
// every field again.
TEST_F(PlayerChoicesTest, SaveInANewProcessLoadRestoresEachField) {
  game::Campaign saved;
  {
    auto run = Start();
    run->ToMainMenu();
    game::World& world = run->world;
    int index = 0;
    // index++ == 0 holds only for the first mission, so only mission 0 is marked completed.
    for (game::Mission& mission : world.Missions) mission.completed = index++ == 0 ? 1 : 0;
    world.Missions.Select(1);
    world.Player.earnedSkillPoints = 3;
    world.Player.skillPoints = 1;
    world.Player.ownedSkills = {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    run->ToOptions();
    run->ClickControl(testing::kStartButton);  // Medium -> Hard
    run->ClickControl(kSaveButton);
    EXPECT_EQ(run->LastAnswer(), "Saved");
    saved = game::CaptureCampaign(world);
  }
  EXPECT_EQ(saved.mission, 1);
  ASSERT_TRUE(fs::exists(CampaignFile()));

  auto run = Start();
  game::World& world = run->world;
  // Start-up brings the campaign back already; the player then spoils it and loads.
  EXPECT_EQ(world.Player.earnedSkillPoints, 3);
  // The chained assignment zeroes both the earned and the unspent points.
  world.Player.earnedSkillPoints = world.Player.skillPoints = 0;
  world.Player.ownedSkills = {};
  for (game::Mission& mission : world.Missions) mission.completed = 0;
  world.Difficulty = game::kEasy;
  run->ToMainMenu();
  run->ToOptions();
  run->ClickControl(kLoadButton);
  EXPECT_EQ(run->LastAnswer(), "Loaded, difficulty Hard") << "the campaign's difficulty replaced Easy";
  EXPECT_EQ(game::CaptureCampaign(world), saved);
  EXPECT_EQ(world.Player.skills, saved.ownedSkills) << "the skill tree opens on the owned skills";
  EXPECT_EQ(world.Difficulty, game::kHard);
  // To the mission list, the saved missions unlocked and the mission reached chosen.
  EXPECT_EQ(testing::ShownMenuControls(run->program.Gui()), (std::set<int>{24, 4, 18, 25}));
  EXPECT_EQ(run->Variable(game::kMissionListControl, "State"), "1");
  EXPECT_EQ(world.OptionsPage, 0);
  run->ClickControl(game::kGoButtonControl);
  EXPECT_EQ(run->TextOf(4), "Briefing -Mission 2");
}

// The first run keeps a campaign through PlayerFiles with mission 1 reached. The second run enters
// mission 0 and goes through the in-game menu to its options. Load there must switch to the
// briefing of mission 2 and set the player's missionIndex to 1.
TEST_F(PlayerChoicesTest, LoadInGameLeadsToTheBriefingOfTheSavedMission) {
  {
    auto run = Start();
    run->world.Missions.First()->completed = 1;
    run->world.Missions.Select(1);
    run->program.PlayerFiles().KeepCampaign(game::CaptureCampaign(run->world));
  }
  auto run = Start();
  run->ToMainMenu();
  run->world.Missions.Select(0);
  run->headless.EnterMission();
  run->Frame();
  run->ClickControl(game::kOptionsButton);
  run->ToOptions();
  run->ClickControl(kLoadButton);
  EXPECT_EQ(run->world.GameState, game::kStateBriefing);
  EXPECT_EQ(run->TextOf(4), "Briefing -Mission 2");
  EXPECT_EQ(run->world.Player.missionIndex, 1);
  EXPECT_EQ(run->LastAnswer(), "Loaded");
  run->ClickControl(game::kGoButtonControl);
  EXPECT_EQ(run->world.GameState, game::kStatePlaying);
  EXPECT_EQ(run->world.Missions.CurrentIndex(), 1);
}

TEST_F(PlayerChoicesTest, AWonMissionKeepsTheCampaignOnItsOwn) {
  {
    auto run = Start();
    run->ToMainMenu();
    run->world.Missions.Select(0);
    run->headless.EnterMission();
    run->world.Player.earnedSkillPoints = 2;
    // Kills equal to the target are what the next frame turns into kStateAccomplished, and that
    // win writes the campaign file on its own, without a message.
    run->world.Player.kills = run->world.Missions.Current()->killTarget;
    run->Frame();
    ASSERT_EQ(run->world.GameState, game::kStateAccomplished);
    EXPECT_NE(run->LastAnswer(), "Saved") << "kept without a word";
  }  // Escape: the program ends at once
  const game::CampaignReading kept = game::ParseCampaign(Read(CampaignFile()));
  EXPECT_TRUE(kept.problems.empty());
  EXPECT_EQ(kept.campaign.completed, (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(kept.campaign.mission, 1) << "the next mission is the one reached";
  EXPECT_EQ(kept.campaign.earnedSkillPoints, 2);

  auto run = Start();
  run->ToMainMenu();
  run->ClickControl(testing::kStartButton);
  const gui::Control* list = gui::FindControl(run->program.Gui(), game::kMissionListControl);
  // at() throws if the list has fewer items. Item 1 is enabled by the kept completion of mission
  // 1, while item 2 stays disabled.
  EXPECT_EQ(list->items->controls.at(1)->disabled, 0) << "mission 2 stays unlocked after a restart";
  EXPECT_EQ(list->items->controls.at(2)->disabled, 1);
}

TEST_F(PlayerChoicesTest, LoadWithoutASavedGameSaysSo) {
  auto run = Start();
  run->ToMainMenu();
  run->ToOptions();
  run->ClickControl(kLoadButton);
  EXPECT_EQ(run->LastAnswer(), "No saved game");
  EXPECT_EQ(run->world.OptionsPage, 1) << "nothing else happens";
}

// Each kind of damage: the game starts, takes the default for each bad value, says so once, and
// leaves the file as it is; Load answers "Saved game damaged".
TEST_F(PlayerChoicesTest, DamagedFilesFallBackPerValueSaySoOnceAndStayAsTheyAre) {
  // For each case both files are written, then the game starts. The difficulty is whatever
  // survives parsing: "truncated" keeps its complete difficulty=0 (Easy), and "out of range" keeps
  // difficulty=2 (Hard) while graphics 5, music -1 and effects 1000 fall back. "newer version"
  // keeps nothing and stays at Medium.
  struct Case {
    const char* name;
    std::string settings, campaign;
    int difficulty;  // as started
  };
  const Case cases[] = {
      {"empty", "", "", game::kMedium},
      {"truncated", "kestrava-settings 1\ndifficulty=0\ngraph", "kestrava-campaign 1\ncompleted=1 0", game::kEasy},
      {"newer version", "kestrava-settings 9\ndifficulty=0\nend\n", "kestrava-campaign 9\nend\n", game::kMedium},
      {"out of range", "kestrava-settings 1\ndifficulty=2\ngraphics=5\nmusic=-1\neffects=1000\nfullscreen=0\nend\n",
       "kestrava-campaign 1\ncompleted=1 0 0\nmission=7\nearned=1\nunspent=1\nskills=0 0 0 0 0 0 0 0 0 0 0\n"
       "difficulty=1\nend\n",
       game::kHard},
      {"garbage", std::string(2000, '\x07'), std::string("\x89PNG\r\n\x1a\n", 8), game::kMedium},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(SettingsFile(), c.settings);
    WriteText(CampaignFile(), c.campaign);
    auto run = Start();
    EXPECT_EQ(run->world.Difficulty, c.difficulty);
    EXPECT_EQ(run->program.Game().sounds.GroupVolume(sound::SoundGroup::Music), 100);
    run->ToMainMenu();
    run->ToOptions();
    EXPECT_EQ(Read(SettingsFile()), c.settings) << "left as it is";
    run->ClickControl(kLoadButton);
    EXPECT_EQ(run->LastAnswer(), "Saved game damaged");
    run->ClickControl(kLoadButton);
    // Load is clicked twice, yet exactly two notes appear, one per damaged file.
    ASSERT_EQ(run->notes.size(), 2u) << "one note for each file, however often it is read";
    EXPECT_NE(run->notes[0].find(SettingsFile().string()), std::string::npos) << run->notes[0];
    EXPECT_NE(run->notes[1].find(CampaignFile().string()), std::string::npos) << run->notes[1];
    EXPECT_EQ(Read(CampaignFile()), c.campaign);
  }
}

TEST_F(PlayerChoicesTest, AFolderThatCannotBeWrittenIsSaidOnceAndTheGamePlaysOn) {
  // root/a-file is a regular file, so no folder can be created beneath it, and both the settings
  // and the saved-games paths point there.
  fs::create_directories(root);
  std::ofstream(root / "a-file") << "x";
  settings = savedGames = root / "a-file" / "kestrava";
  auto run = Start();
  run->ToMainMenu();
  run->ToOptions();
  // Two presses step the difficulty from Medium to Hard and then to Easy, which the last check
  // expects.
  run->ClickControl(testing::kStartButton);
  run->ClickControl(testing::kStartButton);
  run->ClickControl(kSaveButton);
  run->ClickControl(kSaveButton);
  EXPECT_EQ(run->LastAnswer(), "Not saved");
  // Two saves and two settings changes still give only two notes, one for each kind of file.
  ASSERT_EQ(run->notes.size(), 2u) << "once for the settings, once for the campaign";
  EXPECT_NE(run->notes[0].find("cannot keep the settings"), std::string::npos) << run->notes[0];
  EXPECT_NE(run->notes[1].find("cannot keep the saved campaign"), std::string::npos) << run->notes[1];
  EXPECT_EQ(run->world.Difficulty, game::kEasy) << "the choices still count in this run";
}

// The desktop is 1920 x 1080: the screen is scaled to 1440 x 1080 between bars of 240 pixels.
TEST_F(PlayerChoicesTest, FullscreenIsKeptAndThePointerWorksOnTheScaledScreen) {
  {
    auto run = Start();
    run->platform.PressFullscreenKey();
    run->Frame();
    EXPECT_TRUE(run->platform.Fullscreen());
  }
  EXPECT_NE(Read(SettingsFile()).find("fullscreen=1\n"), std::string::npos);

  auto run = Start();
  ASSERT_TRUE(run->platform.Fullscreen()) << "the next start is in fullscreen";
  // The game screen stays 1024 x 768 on the 1920 x 1080 desktop, and fit gives the left bar's
  // width as fit.x. Worked example: the centre (960, 540) lies 720 past fit.x, and 720 * 768 /
  // 1080 = 512, so the pointer is at (512, 384).
  run->platform.SetDesktopSize(1920, 1080);
  EXPECT_EQ(run->program.Game().ScreenWidth(), 1024);
  EXPECT_EQ(run->program.Game().ScreenHeight(), 768);
  const platform::ScreenFit fit = platform::FitScreen(1920, 1080, 1024, 768);
  // Into the screen: the game takes the pointer; onto a bar at each side: it lets it go.
  struct Case {
    int windowX, windowY;
    int captured;
    int pointerX, pointerY;
  };
  // Inside the picture the pointer is captured; fit.x + 10, 10 maps to (7, 7). On either side bar
  // it is released, with x held at 0 or 1023. The window's top and bottom rows release it too,
  // with y at 0 or 767.
  const Case cases[] = {
      {960, 540, 1, 512, 384},           {fit.x - 1, 540, 0, 0, 384},      {fit.x + 10, 10, 1, 7, 7},
      {1920 - fit.x, 540, 0, 1023, 384}, {fit.x + 720, 1079, 0, 512, 767}, {fit.x + 720, 0, 0, 512, 0},
  };
  for (const Case& c : cases) {
    run->platform.SetMousePosition(c.windowX, c.windowY);
    run->Frame();
    EXPECT_EQ(run->world.MouseCaptured, c.captured) << c.windowX << "," << c.windowY;
    EXPECT_EQ(run->world.PointerX, c.pointerX) << c.windowX << "," << c.windowY;
    EXPECT_EQ(run->world.PointerY, c.pointerY) << c.windowX << "," << c.windowY;
  }
  // A menu button clicked in fullscreen.
  run->ToMainMenu();
  run->ToOptions();
  EXPECT_EQ(run->TextOf(testing::kStartButton), "Medium");

  // The settings file is read while this run is still alive, so switching fullscreen off must
  // write fullscreen=0 at once.
  run->platform.PressFullscreenKey();
  run->Frame();
  EXPECT_FALSE(run->platform.Fullscreen());
  EXPECT_NE(Read(SettingsFile()).find("fullscreen=0\n"), std::string::npos);
}

// Fullscreen given on the command line is written to the settings file as well. A second Start
// without the flag then starts in fullscreen from the file alone.
TEST_F(PlayerChoicesTest, FullscreenFromTheCommandLineStartsSoAndIsKept) {
  {
    auto run = Start(/*fullscreenFromTheCommandLine=*/true);
    EXPECT_TRUE(run->platform.Fullscreen());
  }
  EXPECT_NE(Read(SettingsFile()).find("fullscreen=1\n"), std::string::npos);
  auto run = Start();
  EXPECT_TRUE(run->platform.Fullscreen());
}

}  // namespace
}  // namespace kestrava::app
