#include <gtest/gtest.h>

#include "app/Program.h"
#include "platform/HeadlessPlatform.h"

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
      {InitStep::Sprites, "Can't init dx7"},         {InitStep::Sound, "Sound system is not available"},
      {InitStep::Quads, "Can't init dx7"},           {InitStep::Keyboard, "Can't init keyboard"},
      {InitStep::Mouse, "Can't init mouse"},         {InitStep::Window, "Can't open Main Window"},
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
  EXPECT_EQ(program.GameState(), 3);
  EXPECT_TRUE(platform.Messages().empty());
}

class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.SetTime(100000);  // the system clock is far from 0 when the game starts
    program.StartUp();
  }
  HeadlessPlatform platform;
  Program program{platform};
};

TEST_F(MainLoop, FirstFrameGetsZeroThenTheFramesDuration) {
  EXPECT_EQ(program.FrameTime(), 0.0f);
  ASSERT_TRUE(program.RunFrame());  // presenting waits for the 60 Hz cap: 17 ms
  EXPECT_FLOAT_EQ(program.FrameTime(), 0.017f);
  ASSERT_TRUE(program.RunFrame());
  EXPECT_FLOAT_EQ(program.FrameTime(), 0.017f);  // 33.3 ms after the start, rounded up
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

TEST_F(MainLoop, QuitStateEndsTheLoop) {
  EXPECT_TRUE(program.RunFrame());
  program.SetGameState(14);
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

TEST(RequireLoaded, NoneShowsTheMessageTitledFehlerAndEnds) {
  HeadlessPlatform platform;
  Program program(platform);
  program.RequireLoaded(5, "Cant load image tiles");  // a handle: nothing happens
  EXPECT_TRUE(platform.Messages().empty());
  try {
    program.RequireLoaded(0, "Cant load image tiles");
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
