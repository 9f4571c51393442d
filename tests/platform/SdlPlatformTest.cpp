#include <gtest/gtest.h>

#include <utility>
#include <unistd.h>

#include <initializer_list>
#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/EmbeddedFiles.h"
#include "platform/ImageDecode.h"
#include "platform/SdlPlatform.h"

namespace kestrava::platform {
namespace {

std::string LockName() { return "Kestrava-test-" + std::to_string(getpid()); }

// A picture stored in the program; no bytes when there is none of that name.
std::span<const std::uint8_t> Stored(const char* name) {
  const EmbeddedFile* file = FindEmbeddedFile(name);
  EXPECT_NE(file, nullptr) << name;
  return file == nullptr ? std::span<const std::uint8_t>() : file->bytes;
}

RgbaImage DecodedStored(const char* name) {
  const std::span<const std::uint8_t> bytes = Stored(name);
  return DecodeImage(bytes.data(), bytes.size()).value_or(RgbaImage{});
}

// The red, green and blue of a pixel of the window's last frame (the dummy video driver's window
// keeps it); 0 0 0 when there is no window.
std::array<std::uint8_t, 3> ShownPixel(int x, int y) {
  SDL_Renderer* renderer = nullptr;
  for (Uint32 id = 1; renderer == nullptr && id < 1000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) renderer = SDL_GetRenderer(window);
  }
  std::uint8_t shown[4] = {};
  const SDL_Rect spot{x, y, 1, 1};
  if (renderer != nullptr) SDL_RenderReadPixels(renderer, &spot, SDL_PIXELFORMAT_ABGR8888, shown, 4);
  return {shown[0], shown[1], shown[2]};
}

std::array<std::uint8_t, 3> PicturePixel(const RgbaImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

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

// Pictures as large as the screen keep their encoded bytes: those that the main loop's first
// frame does not draw give up their pixels and textures then, and are decoded again when drawn.
TEST_F(SdlPlatformWindow, LargePicturesNotDrawnByTheMainLoopKeepOnlyTheirEncodedBytes) {
  const auto load = [&](const char* name) {
    const std::span<const std::uint8_t> bytes = Stored(name);
    return bytes.empty() ? 0 : platform.LoadImage(bytes.data(), bytes.size());
  };
  const ImageHandle background = load("graphic-56.png"), loading = load("graphic-60.png"),
                    later = load("graphic-59.png"), small = load("graphic-34.png");
  for (ImageHandle image : {background, loading, later, small}) ASSERT_NE(image, 0);
  std::map<ImageHandle, QuadHandle> quads;
  for (ImageHandle image : {background, loading, later}) quads[image] = platform.CreateQuad(image);
  const auto state = [&](ImageHandle image) {
    const SdlPlatform::PictureMemory memory = platform.PictureInMemory(image);
    return std::tuple{memory.pixels, memory.texture, memory.encoded};
  };
  const auto frame = [&](std::initializer_list<ImageHandle> drawn, bool loadingFrame) {
    platform.ClearScreen(0);
    for (ImageHandle image : drawn) platform.DrawQuad(quads[image], 0, 0, 255);
    loadingFrame ? platform.PresentNow() : platform.Present();
  };
  EXPECT_EQ(state(later), std::tuple(true, false, true));
  EXPECT_EQ(state(small), std::tuple(true, false, false));

  frame({background, loading}, true);
  EXPECT_EQ(state(loading), std::tuple(false, true, true));
  EXPECT_EQ(state(background), std::tuple(true, false, true)) << "hidden by the loading picture: no texture yet";
  frame({background}, false);  // the main loop's first frame
  EXPECT_EQ(state(background), std::tuple(false, true, true));
  EXPECT_EQ(state(loading), std::tuple(false, false, true));
  EXPECT_EQ(state(later), std::tuple(false, false, true));
  EXPECT_EQ(state(small), std::tuple(true, false, false));  // small pictures wait for their draw
  EXPECT_EQ(platform.ImageWidth(later), 1024);
  // The background took the texture that the loading picture left: the window shows the background.
  const RgbaImage backgroundPixels = DecodedStored("graphic-56.png"), loadingPixels = DecodedStored("graphic-60.png");
  int x = 0, y = 0;  // a pixel of the window where the two pictures differ
  while (y < 200 && PicturePixel(backgroundPixels, x, y) == PicturePixel(loadingPixels, x, y)) {
    x = (x + 1) % 320;
    y += x == 0 ? 1 : 0;
  }
  ASSERT_LT(y, 200);
  EXPECT_EQ(ShownPixel(x, y), PicturePixel(backgroundPixels, x, y)) << x << ", " << y;
  frame({background}, false);  // the second frame settles the rest of loading
  EXPECT_EQ(state(background), std::tuple(false, true, true));

  frame({background, later}, false);
  EXPECT_EQ(state(background), std::tuple(false, true, true)) << "hidden, it keeps the texture it has";
  EXPECT_EQ(state(later), std::tuple(false, true, true));
  frame({loading}, false);
  for (ImageHandle image : {background, loading, later}) EXPECT_EQ(state(image), std::tuple(false, true, true));
  platform.FreeImage(loading);
  EXPECT_EQ(state(loading), std::tuple(false, false, false));
}

// The stored pictures that only the main loop draws are loaded by their size. The small ones are
// decoded once the main loop runs, or at a draw before it; the large ones at their first draw; one
// damaged past its header draws nothing. Once the main loop runs, loading decodes at once.
TEST_F(SdlPlatformWindow, LaterPicturesAreDecodedForTheirFirstDrawOrOnceTheMainLoopRuns) {
  const std::span<const std::uint8_t> small = Stored("graphic-34.png"), large = Stored("graphic-59.png"),
                                      early = Stored("graphic-35.png");
  std::vector<std::uint8_t> damaged(small.begin(), small.end());
  std::fill(damaged.begin() + static_cast<std::ptrdiff_t>(damaged.size() / 2), damaged.end() - 12,
            0x5A);  // in its pixels
  const std::vector<std::span<const std::uint8_t>> later = {small, large, early, damaged};
  platform.PrepareLaterImages(later);
  const auto load = [&](std::span<const std::uint8_t> bytes) { return platform.LoadImage(bytes.data(), bytes.size()); };
  const ImageHandle smallImage = load(small), largeImage = load(large), earlyImage = load(early),
                    damagedImage = load(damaged);
  for (ImageHandle image : {smallImage, largeImage, earlyImage, damagedImage}) ASSERT_NE(image, 0);
  EXPECT_EQ(platform.ImageWidth(smallImage), 132);
  EXPECT_EQ(platform.ImageHeight(largeImage), 768);
  EXPECT_EQ(platform.ImageWidth(damagedImage), 132);
  const auto state = [&](ImageHandle image) {
    const SdlPlatform::PictureMemory memory = platform.PictureInMemory(image);
    return std::tuple{memory.pixels, memory.texture, memory.encoded};
  };
  for (ImageHandle image : {smallImage, earlyImage}) EXPECT_EQ(state(image), std::tuple(false, false, false));
  EXPECT_EQ(state(largeImage), std::tuple(false, false, true));

  const auto frame = [&](std::initializer_list<ImageHandle> drawn, bool loadingFrame) {
    platform.ClearScreen(0);
    for (ImageHandle image : drawn) {
      const QuadHandle quad = platform.CreateQuad(image);
      platform.DrawQuad(quad, 0, 0, 255);
      platform.FreeQuad(quad);
    }
    loadingFrame ? platform.PresentNow() : platform.Present();
  };
  frame({earlyImage}, true);
  EXPECT_EQ(state(earlyImage), std::tuple(false, true, false)) << "drawn before the main loop: decoded there";
  frame({}, false);  // the main loop's first two frames settle loading
  frame({}, false);
  frame({smallImage, largeImage, damagedImage}, false);
  EXPECT_EQ(state(smallImage), std::tuple(false, true, false));
  EXPECT_EQ(state(largeImage), std::tuple(false, true, true));
  EXPECT_EQ(state(damagedImage), std::tuple(false, false, false));
  frame({damagedImage}, false);
  EXPECT_EQ(state(damagedImage), std::tuple(false, false, false)) << "not decoded again at every draw";

  EXPECT_EQ(state(load(small)), std::tuple(true, false, false));
  EXPECT_EQ(load(damaged), 0);
}

// A picture freed in the frame that draws it, before it has a texture, is still drawn.
TEST_F(SdlPlatformWindow, APictureFreedInTheFrameThatDrawsItIsStillDrawn) {
  const std::span<const std::uint8_t> bytes = Stored("graphic-56.png");
  const ImageHandle image = platform.LoadImage(bytes.data(), bytes.size());
  ASSERT_NE(image, 0);
  const QuadHandle quad = platform.CreateQuad(image);
  platform.ClearScreen(0);
  platform.DrawQuad(quad, 0, 0, 255);
  platform.FreeQuad(quad);
  platform.FreeImage(image);
  platform.Present();
  const RgbaImage pixels = DecodedStored("graphic-56.png");
  for (const auto& [x, y] : {std::pair{0, 0}, {160, 100}, {319, 199}}) {
    EXPECT_EQ(ShownPixel(x, y), PicturePixel(pixels, x, y)) << x << ", " << y;
  }
}

// Held across readings, a key is never released; the reading after it went up reports it once.
TEST_F(SdlPlatformWindow, KeysAreReleasedOnlyAtTheReadingAfterTheyWentUp) {
  platform.ReadKeyboard();
  EXPECT_FALSE(platform.KeyHeld(Key::Escape));
  EXPECT_FALSE(platform.KeyReleased(Key::Escape));
  platform.InjectKey(Key::Escape, true);
  for (int reading = 0; reading < 2; ++reading) {
    platform.ReadKeyboard();
    EXPECT_TRUE(platform.KeyHeld(Key::Escape)) << reading;
    EXPECT_FALSE(platform.KeyReleased(Key::Escape)) << reading;
  }
  platform.InjectKey(Key::Escape, false);
  EXPECT_TRUE(platform.KeyHeld(Key::Escape)) << "the queries answer from the last reading";
  EXPECT_FALSE(platform.KeyReleased(Key::Escape));
  platform.ReadKeyboard();
  EXPECT_FALSE(platform.KeyHeld(Key::Escape));
  EXPECT_TRUE(platform.KeyReleased(Key::Escape));
  EXPECT_FALSE(platform.KeyReleased(Key::Tab));
  platform.ReadKeyboard();
  EXPECT_FALSE(platform.KeyReleased(Key::Escape)) << "only at the first reading after it went up";
}

// A tap whose press and release both arrive between two readings: the key state never shows it
// down, but the release is latched from the events.
TEST_F(SdlPlatformWindow, AKeyTapBetweenTwoReadingsIsAReleaseAtTheNext) {
  platform.ReadKeyboard();
  SDL_Event up{};
  up.type = SDL_KEYUP;
  for (const auto& [scancode, key] :
       {std::pair{SDL_SCANCODE_ESCAPE, Key::Escape}, std::pair{SDL_SCANCODE_LALT, Key::LeftAlt},
        std::pair{SDL_SCANCODE_RALT, Key::RightAlt}, std::pair{SDL_SCANCODE_P, Key::P},
        std::pair{SDL_SCANCODE_PAUSE, Key::Pause}}) {
    up.key.keysym.scancode = scancode;
    SDL_PushEvent(&up);
    platform.ReadKeyboard();
    EXPECT_TRUE(platform.KeyReleased(key)) << scancode;
    EXPECT_FALSE(platform.KeyHeld(key)) << scancode;
    EXPECT_FALSE(platform.KeyReleased(Key::Tab)) << scancode;
    platform.ReadKeyboard();
    EXPECT_FALSE(platform.KeyReleased(key)) << "only at the first reading after it";
  }
}

TEST_F(SdlPlatformWindow, AClickBetweenTwoReadingsIsSeenAsPressAndRelease) {
  platform.ReadMouse();
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&click);
  click.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&click);
  platform.ReadMouse();
  EXPECT_TRUE(platform.MouseButtonPressed(1));
  EXPECT_TRUE(platform.MouseButtonReleased(1));
  EXPECT_FALSE(platform.MouseButtonReleased(2));
  platform.ReadMouse();
  EXPECT_FALSE(platform.MouseButtonPressed(1));
  EXPECT_FALSE(platform.MouseButtonReleased(1));
}

// The platform's window: the fixture's is the only one alive.
SDL_Window* OnlyWindow() {
  for (Uint32 id = 1; id < 10000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

TEST_F(SdlPlatformWindow, CaptureHoldsThePointerInTheWindow) {
  SDL_Window* window = OnlyWindow();
  ASSERT_NE(window, nullptr);
  platform.CaptureMouse(true);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_GRABBED, 0u);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  platform.CaptureMouse(false);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_GRABBED, 0u);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// When the pointer leaves the window, SDL keeps its last position inside; the platform reports the
// edge instead, so that the game lets the pointer go.
TEST_F(SdlPlatformWindow, APointerThatLeftTheWindowIsReportedOnItsEdge) {
  platform.PlaceMouse(160, 100);
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_PushEvent(&leave);
  platform.ReadMouse();
  const int x = platform.MouseScreenX(), y = platform.MouseScreenY();
  EXPECT_TRUE(x == 0 || x == 319 || y == 0 || y == 199) << x << "," << y;
  const int windowX = platform.WindowMouseX(), windowY = platform.WindowMouseY();
  EXPECT_FALSE(windowX > 0 && windowX < 319 && windowY > 0 && windowY < 199) << windowX << "," << windowY;
  SDL_Event enter = leave;
  enter.window.event = SDL_WINDOWEVENT_ENTER;
  SDL_PushEvent(&enter);
  platform.PlaceMouse(160, 100);
  platform.ReadMouse();
  EXPECT_EQ(platform.MouseScreenX(), 160);
  EXPECT_EQ(platform.MouseScreenY(), 100);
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

// Injected input stands in for the devices: it is read as they are, its events come in order
// (moves merged), and what the real devices do from then on is ignored.
TEST_F(SdlPlatformWindow, InjectedInputIsReadAsTheDevicesAreAndTheDevicesAreIgnored) {
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  platform.UseInjectedInput();
  platform.InjectPointer(40, 50);
  platform.InjectPointer(60, 70);
  platform.InjectButton(1, true);
  platform.InjectKey(Key::W, true);
  SDL_Event real{};
  real.type = SDL_MOUSEBUTTONDOWN;
  real.button.button = SDL_BUTTON_RIGHT;
  SDL_PushEvent(&real);
  real.type = SDL_KEYUP;
  real.key.keysym.scancode = SDL_SCANCODE_TAB;
  SDL_PushEvent(&real);
  platform.ReadKeyboard();
  platform.ReadMouse();
  EXPECT_EQ(platform.MouseScreenX(), 60);
  EXPECT_EQ(platform.WindowMouseY(), 70);
  EXPECT_TRUE(platform.MouseButtonDown(1));
  EXPECT_TRUE(platform.MouseButtonPressed(1));
  EXPECT_FALSE(platform.MouseButtonPressed(2)) << "the real right button";
  EXPECT_TRUE(platform.KeyHeld(Key::W));
  EXPECT_FALSE(platform.KeyReleased(Key::Tab)) << "the real Tab";
  EXPECT_EQ(platform.NextWindowEvent().type, WindowEventType::MouseMove);
  EXPECT_EQ(platform.NextWindowEvent().type, WindowEventType::LeftButtonDown);
  const WindowEvent key = platform.NextWindowEvent();
  EXPECT_EQ(key.type, WindowEventType::KeyDown);
  EXPECT_EQ(key.key, Key::W);
  EXPECT_EQ(platform.NextWindowEvent().type, WindowEventType::None);

  // A tap and a click between two readings are latched like real ones.
  platform.InjectKey(Key::Space, true);
  platform.InjectKey(Key::Space, false);
  platform.InjectButton(1, false);
  platform.ReadKeyboard();
  platform.ReadMouse();
  EXPECT_TRUE(platform.KeyReleased(Key::Space));
  EXPECT_FALSE(platform.KeyHeld(Key::Space));
  EXPECT_TRUE(platform.MouseButtonReleased(1));
  EXPECT_FALSE(platform.MouseButtonDown(1));

  // The game's capture holds the injected pointer in the window and leaves the real one free.
  SDL_Window* window = OnlyWindow();
  ASSERT_NE(window, nullptr);
  platform.CaptureMouse(true);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_GRABBED, 0u);
  platform.InjectPointer(500, -20);
  EXPECT_EQ(platform.WindowMouseX(), 319);
  EXPECT_EQ(platform.WindowMouseY(), 0);
  platform.PlaceMouse(100, 120);
  EXPECT_EQ(platform.WindowMouseX(), 100);
}

// Music is streamed while it plays, an effect is decoded whole in the background: both play.
TEST(SdlPlatformSound, PlaysLoadedSoundsOnChannelsOfTheirOwn) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.InitSound());
  EXPECT_FALSE(platform.LoadSound(1, "sfx/does-not-exist.ogg", 0));
  EXPECT_FALSE(platform.IsSound(1));
  EXPECT_EQ(platform.PlaySound(1, 2), 0);
  for (const auto& [path, streamed] : {std::pair{"music/Menu.ogg", true}, {"sfx/Weapon_1.ogg", false}}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(platform.LoadSound(2, path, 0));
    EXPECT_EQ(platform.IsStreamedSound(2), streamed);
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
}

// What the window shows, whatever the renderer draws into meanwhile.
std::array<std::uint8_t, 3> WindowPixel(int x, int y) {
  SDL_Renderer* renderer = SDL_GetRenderer(OnlyWindow());
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, nullptr);
  std::uint8_t shown[4] = {};
  const SDL_Rect spot{x, y, 1, 1};
  SDL_RenderReadPixels(renderer, &spot, SDL_PIXELFORMAT_ABGR8888, shown, 4);
  SDL_SetRenderTarget(renderer, target);
  return {shown[0], shown[1], shown[2]};
}

// A window the player makes wider shows the screen scaled to its height, centred between black
// bars, and the pointer maps between the two; the screen keeps its size.
TEST_F(SdlPlatformWindow, AResizedWindowShowsTheScreenScaledWithItsAspectKept) {
  EXPECT_NE(SDL_GetWindowFlags(OnlyWindow()) & SDL_WINDOW_RESIZABLE, 0u);
  platform.SetWindowedSize(960, 400);  // twice as high: the screen is 640 x 400 at x 160
  EXPECT_EQ(platform.WindowedSize().x, 960);
  EXPECT_EQ(platform.WindowedSize().y, 400);
  EXPECT_EQ(platform.WindowInnerWidth(), 320);
  EXPECT_EQ(platform.WindowInnerHeight(), 200);
  for (int frame = 0; frame < 2; ++frame) {
    platform.ClearScreen(0xFF0000);
    platform.Present();
  }
  EXPECT_EQ(WindowPixel(80, 200), (std::array<std::uint8_t, 3>{0, 0, 0})) << "the bar";
  EXPECT_EQ(WindowPixel(480, 200), (std::array<std::uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(WindowPixel(790, 390), (std::array<std::uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(WindowPixel(900, 200), (std::array<std::uint8_t, 3>{0, 0, 0})) << "the bar";

  SDL_Event enter{};  // the pointer is in the window
  enter.type = SDL_WINDOWEVENT;
  enter.window.event = SDL_WINDOWEVENT_ENTER;
  SDL_PushEvent(&enter);
  platform.PlaceMouse(0, 0);
  int x = 0, y = 0;
  SDL_PumpEvents();
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ(x, 161) << "the middle of the screen pixel, two window pixels wide";
  EXPECT_EQ(y, 1);
  platform.PlaceMouse(319, 199);
  SDL_PumpEvents();
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ(x, 799);
  EXPECT_EQ(y, 399);
  EXPECT_EQ(platform.WindowMouseX(), 319);
  EXPECT_EQ(platform.WindowMouseY(), 199);
  platform.ReadMouse();
  EXPECT_EQ(platform.MouseScreenX(), 319);
  EXPECT_EQ(platform.MouseScreenY(), 199);

  platform.SetWindowedSize(320, 200);  // back to the screen's size: drawn as it is
  for (int frame = 0; frame < 2; ++frame) {
    platform.ClearScreen(0x00FF00);
    platform.Present();
  }
  EXPECT_EQ(ShownPixel(10, 10), (std::array<std::uint8_t, 3>{0, 255, 0}));
  EXPECT_EQ(SDL_GetRenderTarget(SDL_GetRenderer(OnlyWindow())), nullptr);
}

}  // namespace
}  // namespace kestrava::platform
