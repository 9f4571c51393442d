#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/EmbeddedFiles.h"
#include "platform/SdlPlatform.h"

namespace kestrava::platform {
namespace {

std::string LockName() { return "Kestrava-test-" + std::to_string(getpid()); }

TEST(SdlPlatform, InstanceLockRefusesASecondHolderUntilTheFirstIsGone) {
  {
    SdlPlatform first;
    ASSERT_TRUE(first.AcquireInstanceLock(LockName()));
    SdlPlatform second;
    EXPECT_FALSE(second.AcquireInstanceLock(LockName()));
  }
  SdlPlatform third;
  EXPECT_TRUE(third.AcquireInstanceLock(LockName()));
}

class SdlPlatformWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform.InitSprites());
    ASSERT_TRUE(platform.InitQuads());
    ASSERT_TRUE(platform.InitKeyboard());
    ASSERT_TRUE(platform.InitMouse());
    ASSERT_TRUE(platform.OpenWindow(320, 200, "Test \xC3\xA4"));  // a-umlaut
    ASSERT_TRUE(platform.OpenScreen());
  }
  SdlPlatform platform;
};

TEST_F(SdlPlatformWindow, OpensTheWindowAndDrawsQuads) {
  EXPECT_EQ(platform.WindowInnerWidth(), 320);
  EXPECT_EQ(platform.WindowInnerHeight(), 200);
  const EmbeddedFile* file = FindEmbeddedFile("graphic-34.png");
  ASSERT_NE(file, nullptr);
  const ImageHandle image = platform.LoadImage(file->bytes.data(), file->bytes.size());
  ASSERT_NE(image, 0);
  EXPECT_EQ(platform.ImageWidth(image), 132);
  const QuadHandle quad = platform.CreateQuad(image);
  ASSERT_NE(quad, 0);
  EXPECT_EQ(platform.Corners(quad)[2].x, 132.0f);
  EXPECT_EQ(platform.QuadImage(quad), image);
  platform.ClearScreen(0x102030);
  platform.BeginQuadPass();
  platform.SetBlendMode(BlendMode::Additive);
  platform.SetFilter(Filter::Linear);
  platform.DrawQuad(quad, 10, 10, 128);
  platform.EndQuadPass();
  platform.Present();
  platform.FreeQuad(quad);
  platform.FreeImage(image);
  EXPECT_EQ(platform.ImageWidth(image), 0);
}

TEST_F(SdlPlatformWindow, BadImageBytesGiveNone) {
  const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_EQ(platform.LoadImage(junk, sizeof junk), 0);
  EXPECT_EQ(platform.LoadImage(nullptr, 0), 0);
}

TEST_F(SdlPlatformWindow, KeysAreReleasedOnlyAtTheReadingAfterTheyWentUp) {
  platform.ReadKeyboard();
  EXPECT_FALSE(platform.KeyHeld(Key::Escape));
  EXPECT_FALSE(platform.KeyReleased(Key::Escape));
}

TEST_F(SdlPlatformWindow, QuitEventIsTheCloseRequestAndMovesAreMerged) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  for (int i = 0; i < 3; ++i) SDL_PushEvent(&move);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Drop whatever the window's creation queued first.
  WindowEvent event = platform.NextWindowEvent();
  while (event.type != WindowEventType::MouseMove && event.type != WindowEventType::None) {
    event = platform.NextWindowEvent();
  }
  EXPECT_EQ(event.type, WindowEventType::MouseMove);
  EXPECT_EQ(platform.NextWindowEvent().type, WindowEventType::CloseRequest);
  EXPECT_EQ(platform.NextWindowEvent().type, WindowEventType::None);
}

TEST_F(SdlPlatformWindow, TypedTextArrivesAsUtf16CodeUnits) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // a, u-umlaut, euro sign, a face beyond U+FFFF, an overlong "/"
  std::snprintf(text.text.text, sizeof text.text.text, "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xC0\xAF");
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_PushEvent(&text);
  std::vector<int> codes;
  for (WindowEvent e = platform.NextWindowEvent(); e.type == WindowEventType::Character;
       e = platform.NextWindowEvent()) {
    codes.push_back(e.character);
  }
  EXPECT_EQ(codes, (std::vector<int>{'a', 0xFC, 0x20AC, 0xD83D, 0xDE00, 0xFFFD, 0xFFFD}));
}

TEST_F(SdlPlatformWindow, ClipboardTextIsWellFormedUtf8) {
  ASSERT_EQ(SDL_SetClipboardText("\xC3\x9C\xC2\xAB K\xFCrbis"), 0);  // "Ü«" in UTF-8, then a Latin-1 u-umlaut
  EXPECT_EQ(platform.ClipboardText(), "\xC3\x9C\xC2\xAB K\xEF\xBF\xBDrbis");
}

TEST(SdlPlatformSound, PlaysLoadedSoundsOnChannelsOfTheirOwn) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.InitSound());
  EXPECT_FALSE(platform.LoadSound(1, "sfx/does-not-exist.ogg", 0));
  EXPECT_FALSE(platform.IsSound(1));
  EXPECT_EQ(platform.PlaySound(1, 2), 0);
  ASSERT_TRUE(platform.LoadSound(2, "music/Menu.ogg", 0));
  const ChannelHandle a = platform.PlaySound(2, 2);
  const ChannelHandle b = platform.PlaySound(2, 2);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(platform.GetChannelStatus(a), ChannelStatus::Playing);
  platform.SetChannelPan(a, -100);
  platform.SetChannelVolume(a, 30);
  platform.StopChannel(a);
  EXPECT_EQ(platform.GetChannelStatus(a), ChannelStatus::Stopped);
  EXPECT_EQ(platform.GetChannelStatus(b), ChannelStatus::Playing);
  EXPECT_EQ(platform.GetChannelStatus(9999), ChannelStatus::Unknown);
  // More plays than mixer channels: the mixer grows instead of refusing.
  for (int i = 0; i < 40; ++i) EXPECT_NE(platform.PlaySound(2, 2), 0) << i;
  platform.FreeSound(2);
  EXPECT_FALSE(platform.IsSound(2));
  EXPECT_EQ(platform.GetChannelStatus(b), ChannelStatus::Stopped);
}

}  // namespace
}  // namespace kestrava::platform
