#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <span>
#include <sstream>

#include "app/Program.h"
#include "game/Fatal.h"
#include "game/GameStates.h"
#include "game/MathHelpers.h"
#include "game/Settings.h"
#include "platform/EmbeddedFiles.h"
#include "platform/ImageDecode.h"
#include "platform/HeadlessPlatform.h"
#include "platform/TestPng.h"

namespace kestrava::app {
namespace {

using platform::HeadlessPlatform;
using platform::InitStep;
using platform::Key;
using platform::ProcessExit;
using platform::WindowEvent;
using platform::WindowEventType;

// Runs start-up, which must end the process; returns the exit code.
int StartUpExitCode(Program& program) {
  try {
    program.StartUp();
  } catch (const ProcessExit& exit) {
    return exit.code;
  }
  ADD_FAILURE() << "start-up did not end the process";
  return -1;
}

TEST(StartUp, EachFailingPlatformStepShowsItsMessageAndEnds) {
  struct Case {
    InitStep step;
    const char* message;
  };
  const Case cases[] = {
      {InitStep::Sprites, "Can't init dx7"},   {InitStep::Sound, "Sound system is not available"},
      {InitStep::Quads, "Can't init dx7"},     {InitStep::Keyboard, "Can't init keyboard"},
      {InitStep::Mouse, "Can't init mouse"},   {InitStep::Window, "Can't open Main Window"},
      {InitStep::Screen, "Can't open Screen"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform;
    platform.FailStep(c.step);
    Program program(platform);
    EXPECT_EQ(StartUpExitCode(program), 0);
    ASSERT_EQ(platform.Messages().size(), 1u) << c.message;
    EXPECT_EQ(platform.Messages()[0].title, "KestravaAlpha 0.01");
    EXPECT_EQ(platform.Messages()[0].text, c.message);
    EXPECT_FALSE(platform.WindowIsOpen()) << "no window is left behind";
  }
}

TEST(StartUp, SecondCopyIsRefusedBeforeAnyWindowOpens) {
  HeadlessPlatform platform;
  platform.SetInstanceLockHeld(true);
  platform.FailStep(InitStep::Window);  // would show another message if start-up went on
  Program program(platform);
  EXPECT_EQ(StartUpExitCode(program), 0);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "");
  EXPECT_EQ(platform.Messages()[0].text, "ORBANTH Already started");
}

TEST(StartUp, OpensTheWindowAndCapsTheFrameRate) {
  HeadlessPlatform platform;
  Program program(platform);
  program.StartUp();
  EXPECT_TRUE(platform.WindowIsOpen());
  EXPECT_EQ(platform.WindowInnerWidth(), 1024);
  EXPECT_EQ(platform.WindowInnerHeight(), 768);
  EXPECT_EQ(platform.WindowTitle(), "KestravaAlpha 0.01");
  EXPECT_EQ(platform.FrameCap(), 60);
  EXPECT_TRUE(platform.Messages().empty());
}

TEST(StartUp, ShowsTheLoadingScreenPlaysMenuMusicAndSetsTheInitialValues) {
  HeadlessPlatform platform;
  Program program(platform);
  program.StartUp();

  // Every loading frame draws the menu background, then the loading picture, over the whole screen;
  // the status text of the loading-text control follows them.
  const auto& frame = platform.PresentedFrame();
  ASSERT_GT(frame.size(), 2u);
  for (const auto& quad : std::span(frame).first(2)) {
    EXPECT_EQ(quad.corners[0].x, 0);
    EXPECT_EQ(quad.corners[2].x, 1024);
    EXPECT_EQ(quad.corners[2].y, 768);
    EXPECT_EQ(quad.alpha, 255);
  }
  EXPECT_EQ(platform.ImageWidth(frame[0].image), 1024);

  // The design's own sounds load first, with the menus; then the menu music loads and plays.
  const auto& calls = platform.SoundCalls();
  const auto music = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
    return c.kind == HeadlessPlatform::SoundCall::Load && c.path == "music/Menu.ogg";
  });
  ASSERT_NE(music, calls.end());
  ASSERT_NE(music + 1, calls.end());
  EXPECT_EQ(music[1].kind, HeadlessPlatform::SoundCall::Play);
  EXPECT_EQ(music[1].id, 4);
  const auto volume = std::find_if(calls.begin(), calls.end(),
                                   [](const auto& c) { return c.kind == HeadlessPlatform::SoundCall::Volume; });
  ASSERT_NE(volume, calls.end());
  EXPECT_EQ(volume->value, 12);  // music volume 40 under master volume 30

  const game::World& world = program.World();
  EXPECT_EQ(world.GameState, game::kStateTitleFade);
  EXPECT_EQ(world.TitleFade, 255);
  EXPECT_EQ(world.Difficulty, 1);
  EXPECT_EQ(world.MenuOpen, 1);
  EXPECT_EQ(world.ScreenTint.alpha, 200);
  EXPECT_EQ(platform.CurrentFilter(), platform::Filter::Linear);
  EXPECT_EQ(platform.MouseScreenX(), 0);  // placed, read at the next frame
  platform.ReadMouse();
  EXPECT_EQ(platform.MouseScreenX(), game::RoundHalfEven(world.Camera.offsetX + world.Player.x));
  EXPECT_EQ(platform.MouseScreenY(), game::RoundHalfEven(world.Camera.offsetY + world.Player.y));
}

TEST(StartUp, HeadlessScreenshotOfTheLoadingScreenShowsTheLoadingPicture) {
  HeadlessPlatform platform;
  Program program(platform);
  program.StartUp();
  const std::string path = ::testing::TempDir() + "loading-screen.png";
  ASSERT_TRUE(platform.SaveScreenshot(path));

  const auto shot = platform.ReadFile(path);
  ASSERT_TRUE(shot);
  const auto screen = platform::DecodeImage(shot->data(), shot->size());
  const platform::EmbeddedFile* stored = platform::FindEmbeddedFile("graphic-60.png");
  ASSERT_TRUE(screen && stored);
  const auto picture = platform::DecodeImage(stored->bytes.data(), stored->bytes.size());
  ASSERT_TRUE(picture);
  ASSERT_EQ(screen->width, 1024);
  ASSERT_EQ(screen->height, 768);
  for (const auto& [x, y] : {std::pair{0, 0}, {512, 384}, {1023, 767}, {100, 700}}) {
    const std::size_t at = (std::size_t(y) * 1024 + x) * 4;
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_NEAR(screen->pixels[at + channel], picture->pixels[at + channel], 2) << x << "," << y;
    }
  }
}

// Start-up with one stored file missing ends with that file's message.
TEST(StartUp, AMissingStoredFileEndsWithItsMessage) {
  struct Case {
    const char* missing;
    const char* title;
    const char* message;
  };
  const Case cases[] = {
      {"graphic-60.png", "Fehler", "Cant load image screenload"},
      {"graphic-56.png", "Fehler", "Cant load image background"},
      {"graphic-37.png", "Fehler", "Cant load image tiles"},
      {"typeface-42.bin", "Kestrava", "Can't open Font"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform;
    Program program(platform, [&](std::string_view name) {
      return name == c.missing ? nullptr : platform::FindEmbeddedFile(name);
    });
    EXPECT_EQ(StartUpExitCode(program), 0) << c.missing;
    ASSERT_EQ(platform.Messages().size(), 1u) << c.missing;
    EXPECT_EQ(platform.Messages()[0].title, c.title);
    EXPECT_EQ(platform.Messages()[0].text, c.message);
  }
}

// A picture far larger than any of the game (16000 x 16000 would take a gigabyte) is refused
// with the picture's own message, before its pixels are allocated.
TEST(StartUp, AHugePictureFileEndsWithItsLoadMessage) {
  HeadlessPlatform platform;
  platform.AddFile("gfx/button_white.png", platform::testing::PngHeader(16000, 16000));
  Program program(platform);
  EXPECT_EQ(StartUpExitCode(program), 0);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Fehler");
  EXPECT_EQ(platform.Messages()[0].text, "Cant load image Button_white");
}

// Memory that runs out in the middle of start-up ends the program like any fatal error.
// The program run on the platform ends through its fatal path with the one "Out of memory" box.
void ExpectTheRunEndsOutOfMemory(HeadlessPlatform& platform) {
  Program program(platform);
  try {
    program.Run();
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "KestravaAlpha 0.01");
  EXPECT_EQ(platform.Messages()[0].text, "Out of memory");
}

TEST(StartUp, RunningOutOfMemoryEndsWithAMessageNotAnAbort) {
  struct Starved : HeadlessPlatform {
    int images = 0;
    platform::ImageHandle LoadImage(const std::uint8_t* data, std::size_t size) override {
      if (++images == 10) throw std::bad_alloc();
      return HeadlessPlatform::LoadImage(data, size);
    }
  } platform;
  ExpectTheRunEndsOutOfMemory(platform);
}

// The thread that prepares the media beside the opening of the window ends the same way.
TEST(StartUp, RunningOutOfMemoryOnThePreparingThreadEndsWithTheSameMessage) {
  struct Starved : HeadlessPlatform {
    void PrepareSounds(std::span<const std::string_view>) override { throw std::bad_alloc(); }
  } platform;
  ExpectTheRunEndsOutOfMemory(platform);
}

// The rule's message stands; a line on standard error says how to play anyway.
TEST(StartUp, WithoutASoundDeviceTheConsoleSaysHowToPlayWithoutSound) {
  HeadlessPlatform platform;
  platform.FailStep(InitStep::Sound);
  Program program(platform);
  std::vector<std::string> notes;
  program.note = [&](const std::string& line) { notes.push_back(line); };
  EXPECT_EQ(StartUpExitCode(program), 0);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, "Sound system is not available");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("SDL_AUDIODRIVER=dummy"), std::string::npos) << notes[0];

  HeadlessPlatform other;
  other.FailStep(InitStep::Keyboard);
  Program withSound(other);
  notes.clear();
  withSound.note = program.note;
  EXPECT_EQ(StartUpExitCode(withSound), 0);
  EXPECT_TRUE(notes.empty()) << "only the sound's failure gets the hint";
}

class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.SetTime(100000);  // the system clock is far from 0 when the game starts
    program.StartUp();
    platform.ClearRecords();  // forget the loading screen's frames
  }
  HeadlessPlatform platform;
  Program program{platform};
};

TEST_F(MainLoop, FirstFrameGetsZeroThenTheFramesDuration) {
  EXPECT_EQ(program.FrameTime(), 0.0f);
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(program.RunFrame());  // presenting waits for the 60 Hz cap: 16 or 17 ms
    EXPECT_NEAR(program.FrameTime(), 0.0167f, 0.0008f);
  }
}

TEST_F(MainLoop, FrameRateTitleStartsAtZeroAndRefreshesAfter250Milliseconds) {
  ASSERT_TRUE(program.RunFrame());
  EXPECT_EQ(platform.WindowTitle(), "Kestrava Framerate: 0");  // first measurement, against time 0
  for (int frame = 1; frame < 16; ++frame) {
    ASSERT_TRUE(program.RunFrame());
    EXPECT_EQ(platform.WindowTitle(), "Kestrava Framerate: 0") << frame;
  }
  // The 17th frame starts 267 ms after the first measurement, with 16 frames counted since.
  ASSERT_TRUE(program.RunFrame());
  EXPECT_EQ(platform.WindowTitle(), "Kestrava Framerate: 59");
}

// The millisecond clock wraps 49.7 days after boot; the frame rate goes on being measured.
TEST(FrameCounter, KeepsMeasuringWhenTheClockWraps) {
  HeadlessPlatform platform;
  Program program(platform);
  program.StartUp();
  platform.SetTime(0xFFFFFFFFu - 400);
  for (int frame = 0; frame < 20; ++frame) ASSERT_TRUE(program.RunFrame());  // about 60 per second
  for (int frame = 0; frame < 40; ++frame) {
    platform.AdvanceTime(33);  // each frame now takes 33 ms: 30 per second
    ASSERT_TRUE(program.RunFrame());
  }
  ASSERT_LT(platform.ElapsedMilliseconds(), 2000u) << "the clock has wrapped";
  EXPECT_EQ(platform.WindowTitle(), "Kestrava Framerate: 30");
}

TEST_F(MainLoop, EscapeEndsTheLoopOnReleaseNotOnPress) {
  platform.SetKeyDown(Key::Escape, true);
  EXPECT_TRUE(program.RunFrame());
  EXPECT_TRUE(program.RunFrame());  // still held
  platform.SetKeyDown(Key::Escape, false);
  EXPECT_FALSE(program.RunFrame());
  EXPECT_EQ(platform.PresentCount(), 3) << "the last iteration runs completely";
}

TEST_F(MainLoop, CloseRequestEndsTheLoop) {
  platform.PushWindowEvent({WindowEventType::MouseMove});
  platform.PushWindowEvent({WindowEventType::CloseRequest});
  EXPECT_TRUE(program.RunFrame());  // one event per frame: the move
  EXPECT_FALSE(program.RunFrame());
  EXPECT_EQ(program.LastWindowEvent(), 16);
}

// SIGINT or SIGTERM end the loop as the window's close does.
TEST_F(MainLoop, AskedToStopByASignalEndsTheLoop) {
  EXPECT_TRUE(program.RunFrame());
  platform.RequestStop();
  EXPECT_FALSE(program.RunFrame());
}

TEST_F(MainLoop, QuitStateEndsTheLoop) {
  EXPECT_TRUE(program.RunFrame());
  program.World().GameState = game::kStateQuit;
  EXPECT_FALSE(program.RunFrame());
}

TEST_F(MainLoop, ShutDownReleasesEverythingAndExitsWithZero) {
  ASSERT_TRUE(program.RunFrame());
  try {
    program.ShutDown();
    FAIL() << "ShutDown returned";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_FALSE(platform.WindowIsOpen());
}

// The window opens at the size the player left it, and its size is kept when the program ends,
// not at each step of a resize.
TEST(WindowSize, IsTakenFromTheSettingsAndKeptAtTheEnd) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("kestrava-window-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / game::kSettingsFileName;
  const auto read = [&] {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  std::ofstream(file) << "kestrava-settings 1\ndifficulty=2\nwindow=1280 960\nend\n";

  HeadlessPlatform platform;
  platform.SetPlayerFolders(folder.string(), folder.string());
  Program program(platform);
  program.PlayerFiles().note = [](const std::string&) {};
  program.StartUp();
  EXPECT_EQ(platform.WindowedSize().x, 1280);
  EXPECT_EQ(platform.WindowedSize().y, 960);
  EXPECT_EQ(platform.WindowInnerWidth(), 1024) << "the screen keeps its size";

  ASSERT_TRUE(program.RunFrame());
  const std::string before = read();
  platform.SetWindowedSize(1500, 1000);  // the player drags the window's edge
  for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(program.RunFrame());
  EXPECT_EQ(read(), before) << "not written while the window is resized";
  try {
    program.ShutDown();
  } catch (const ProcessExit&) {
  }
  EXPECT_NE(read().find("\nwindow=1500 1000\n"), std::string::npos) << read();
  fs::remove_all(folder);
}

TEST(RequireLoaded, NoneShowsTheMessageTitledFehlerAndEnds) {
  HeadlessPlatform platform;
  game::RequireLoaded(platform, 5, "Cant load image tiles");  // a handle: nothing happens
  EXPECT_TRUE(platform.Messages().empty());
  try {
    game::RequireLoaded(platform, 0, "Cant load image tiles");
    FAIL() << "RequireLoaded returned";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Fehler");
  EXPECT_EQ(platform.Messages()[0].text, "Cant load image tiles");
}

}  // namespace
}  // namespace kestrava::app
