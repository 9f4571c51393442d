#include <gtest/gtest.h>

#include "platform/HeadlessPlatform.h"

namespace kestrava::platform {
namespace {

TEST(HeadlessInput, KeyReleasesAreSeenOnceIncludingTapsBetweenReadings) {
  HeadlessPlatform platform;
  platform.SetKeyDown(Key::Escape, true);
  platform.ReadKeyboard();
  EXPECT_TRUE(platform.KeyHeld(Key::Escape));
  EXPECT_FALSE(platform.KeyReleased(Key::Escape));
  platform.SetKeyDown(Key::Escape, false);
  platform.ReadKeyboard();
  EXPECT_TRUE(platform.KeyReleased(Key::Escape));
  platform.ReadKeyboard();
  EXPECT_FALSE(platform.KeyReleased(Key::Escape));
  platform.SetKeyDown(Key::Space, true);
  platform.SetKeyDown(Key::Space, false);
  platform.ReadKeyboard();
  EXPECT_TRUE(platform.KeyReleased(Key::Space)) << "a tap between two readings";
  EXPECT_FALSE(platform.KeyHeld(Key::Space));
}

TEST(HeadlessInput, ButtonPressesAndReleasesAreLatched) {
  HeadlessPlatform platform;
  platform.SetMouseButtonDown(1, true);
  platform.SetMouseButtonDown(1, false);
  platform.ReadMouse();
  EXPECT_FALSE(platform.MouseButtonDown(1));
  EXPECT_TRUE(platform.MouseButtonPressed(1));
  EXPECT_TRUE(platform.MouseButtonReleased(1));
  platform.ReadMouse();
  EXPECT_FALSE(platform.MouseButtonPressed(1));
  EXPECT_FALSE(platform.MouseButtonReleased(1));
}

TEST(HeadlessInput, ThePointerLeavesTheWindowOnlyWhenNotCaptured) {
  HeadlessPlatform platform;
  platform.OpenWindow(1024, 768, "test");
  platform.SetMousePosition(-40, 900);
  platform.ReadMouse();
  EXPECT_EQ(platform.WindowMouseX(), -40);
  EXPECT_EQ(platform.MouseScreenX(), 0) << "the screen mouse stays on the screen";
  EXPECT_EQ(platform.MouseScreenY(), 767);
  platform.CaptureMouse(true);
  EXPECT_EQ(platform.WindowMouseX(), 0) << "capturing pulls it in";
  platform.SetMousePosition(2000, -5);
  EXPECT_EQ(platform.WindowMouseX(), 1023);
  EXPECT_EQ(platform.WindowMouseY(), 0);
}

// A long run lets the platform forget the channels that have finished, as a mixer reuses them; the
// ones still playing keep their state.
TEST(HeadlessSound, FinishedChannelsAreForgottenAndPlayingOnesKept) {
  HeadlessPlatform platform;
  platform.AddFile("shot.ogg", {'O', 'g', 'g', 'S'});
  ASSERT_TRUE(platform.LoadSound(1, "shot.ogg", 0));
  const ChannelHandle finished = platform.PlaySound(1, 2), playing = platform.PlaySound(1, 2);
  platform.SetChannelVolume(playing, 40);
  platform.FinishChannel(finished);
  platform.ForgetFinishedChannels();
  EXPECT_EQ(platform.GetChannelStatus(finished), ChannelStatus::Unknown);
  EXPECT_EQ(platform.GetChannelStatus(playing), ChannelStatus::Playing);
  EXPECT_EQ(platform.ChannelVolume(playing), 40);
}

}  // namespace
}  // namespace kestrava::platform
