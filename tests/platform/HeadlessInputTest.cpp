#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/Files.h"
#include "platform/HeadlessPlatform.h"
#include "platform/TestPng.h"

namespace kestrava::platform {
namespace {

// The same frame drawn twice: recorded and rasterised when saved, and rasterised as drawn with
// nothing recorded. Both pictures are equal.
TEST(HeadlessDrawing, DrawingOntoAPictureRecordsNothingAndGivesTheSamePicture) {
  // The process id keeps these PNG names apart from those of another run sharing the temporary
  // folder.
  const std::string stem = ::testing::TempDir() + "/kestrava-headless-" + std::to_string(getpid());
  auto drawFrame = [](HeadlessPlatform& platform) {
    const std::vector<std::uint8_t> png = testing::PngBytes(8, 8);
    const QuadHandle quad = platform.CreateQuad(platform.LoadImage(png.data(), png.size()));
    platform.ClearScreen(0x203040);
    // Quads overlap and the blend mode switches to Additive on every third one, so the result
    // depends on blending being done alike on both routes. Positions run over x = i % 60 * 2 (0 to
    // 118) and y = i / 60 % 40 (0 to 39). For example, i = 61 draws at (2, 1) with 101 in Normal
    // mode.
    for (int i = 0; i < 20000; ++i) {
      platform.SetBlendMode(i % 3 == 0 ? BlendMode::Additive : BlendMode::Normal);
      platform.DrawQuad(quad, static_cast<float>(i % 60 * 2), static_cast<float>(i / 60 % 40), 40 + i % 200);
    }
  };
  HeadlessPlatform recording;
  drawFrame(recording);
  // Without a picture to draw onto, each DrawQuad call leaves one entry here.
  EXPECT_EQ(recording.DrawnQuads().size(), 20000u);
  // The recording platform learns the picture size only when saving; it is the same 160 x 64 that
  // the direct platform gets from DrawOntoPicture.
  ASSERT_TRUE(recording.SaveScreenshot(stem + "-recorded.png", 160, 64));

  HeadlessPlatform direct;
  // This has to come before drawFrame, so that each quad is rasterised as it is drawn and nothing
  // is kept.
  ASSERT_TRUE(direct.DrawOntoPicture(160, 64));
  drawFrame(direct);
  EXPECT_TRUE(direct.DrawnQuads().empty());
  // No size is passed here; it comes from DrawOntoPicture, as the width and height checks confirm.
  ASSERT_TRUE(direct.SaveScreenshot(stem + "-direct.png"));

  const auto recorded = ReadWholeFile(stem + "-recorded.png");
  const auto drawn = ReadWholeFile(stem + "-direct.png");
  ASSERT_TRUE(recorded && drawn);
  const auto a = DecodeImage(recorded->data(), recorded->size());
  const auto b = DecodeImage(drawn->data(), drawn->size());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->width, 160);
  EXPECT_EQ(b->height, 64);
  EXPECT_TRUE(a->pixels == b->pixels);
  EXPECT_NE(a->pixels[0], 0x20);  // the quads were drawn over the clear colour
}

TEST(HeadlessInput, KeyReleasesAreSeenOnceIncludingTapsBetweenReadings) {
  HeadlessPlatform platform;
  platform.SetKeyDown(Key::Escape, true);
  // A release shows only at the first reading after the key went up, so the third reading below no
  // longer reports it.
  platform.ReadKeyboard();
  EXPECT_TRUE(platform.KeyHeld(Key::Escape));
  EXPECT_FALSE(platform.KeyReleased(Key::Escape));
  platform.SetKeyDown(Key::Escape, false);
  platform.ReadKeyboard();
  EXPECT_TRUE(platform.KeyReleased(Key::Escape));
  platform.ReadKeyboard();
  EXPECT_FALSE(platform.KeyReleased(Key::Escape));
  // Press and release both land before one reading: the held state never sees the key down, yet
  // the release is latched.
  platform.SetKeyDown(Key::Space, true);
  platform.SetKeyDown(Key::Space, false);
  platform.ReadKeyboard();
  EXPECT_TRUE(platform.KeyReleased(Key::Space)) << "a tap between two readings";
  EXPECT_FALSE(platform.KeyHeld(Key::Space));
}

TEST(HeadlessInput, ButtonPressesAndReleasesAreLatched) {
  HeadlessPlatform platform;
  // A click between two readings shows as both pressed and released at the next ReadMouse while
  // the button reads up; the reading after clears both.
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
  // The point -40, 900 lies outside the 1024 x 768 window on two sides. WindowMouseX keeps the raw
  // -40, while the screen coordinates clamp to 0 and to 767, the height minus one.
  platform.SetMousePosition(-40, 900);
  platform.ReadMouse();
  EXPECT_EQ(platform.WindowMouseX(), -40);
  EXPECT_EQ(platform.MouseScreenX(), 0) << "the screen mouse stays on the screen";
  EXPECT_EQ(platform.MouseScreenY(), 767);
  // Capturing clamps at once, without a reading: -40 becomes 0, and a later 2000, -5 becomes 1023,
  // 0.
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
  // After ForgetFinishedChannels the finished handle reads Unknown, not Stopped.
  platform.FinishChannel(finished);
  platform.ForgetFinishedChannels();
  EXPECT_EQ(platform.GetChannelStatus(finished), ChannelStatus::Unknown);
  EXPECT_EQ(platform.GetChannelStatus(playing), ChannelStatus::Playing);
  EXPECT_EQ(platform.ChannelVolume(playing), 40);
}

}  // namespace
}  // namespace kestrava::platform
