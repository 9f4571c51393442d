// The real platform: an SDL2 window and renderer, SDL2_mixer channels, the keyboard and mouse, and
// the operating system's lock, clock and files.
#pragma once

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <random>

#include "platform/DataFolder.h"
#include "platform/ImageDecode.h"
#include "platform/ImagePrefetch.h"
#include "platform/Platform.h"
#include "platform/QuadRenderer.h"
#include "platform/ScreenFit.h"
#include "platform/SdlAudio.h"

namespace kestrava::platform {

// Pictures whose pixels take a megabyte or more keep their encoded bytes (see SdlPictures.cpp):
// the full-screen pictures, the skill-tree page, the typefaces' glyph images.
inline constexpr std::size_t kLargePictureBytes = std::size_t{1} << 20;
// The heap written ahead for what start-up allocates after the renderer opens (see HeapReserve.h):
// about 11 MB, of which the textures of the loading screen and the title take most.
inline constexpr std::size_t kStartUpHeap = std::size_t{16} << 20;
// The smallest window the player can make.
inline constexpr int kMinimumWindowWidth = 320;
inline constexpr int kMinimumWindowHeight = 240;

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  std::uint32_t ElapsedMilliseconds() override;
  int Random(int max) override;
  bool AcquireInstanceLock(std::string_view name) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  [[noreturn]] void ExitProcess(int code) override;
  std::string CurrentDirectory() override;
  bool StopRequested() override;
  bool InitSprites() override;
  bool InitSound() override;
  bool InitQuads() override;
  bool InitKeyboard() override;
  bool InitMouse() override;
  bool OpenWindow(int width, int height, std::string_view title) override;
  bool OpenScreen() override;
  void CloseWindow() override;
  void SetFrameCap(int framesPerSecond) override;
  int WindowInnerWidth() override;
  int WindowInnerHeight() override;
  void SetWindowTitle(std::string_view title) override;
  WindowEvent NextWindowEvent() override;
  int WindowMouseX() override;
  int WindowMouseY() override;
  bool SetFullscreen(bool on) override;
  bool Fullscreen() override { return window_.fullscreen; }
  Point WindowedSize() override;
  void SetWindowedSize(int width, int height) override;
  bool FullscreenKeyPressed() override { return input_.fullscreenKey; }
  bool CtrlHeld() override;
  std::string ClipboardText() override;
  void ClearScreen(std::uint32_t rgb) override;
  void BeginQuadPass() override {}
  void EndQuadPass() override {}
  void Present() override;
  void PresentNow() override;
  ImageHandle LoadImage(const std::uint8_t* data, std::size_t size) override;
  void PrepareImages(std::span<const std::span<const std::uint8_t>> pictures) override;
  void PrepareLaterImages(std::span<const std::span<const std::uint8_t>> pictures) override;
  int ImageWidth(ImageHandle image) override;
  int ImageHeight(ImageHandle image) override;
  void FreeImage(ImageHandle image) override;
  QuadHandle CreateQuad(ImageHandle image) override;
  QuadCorners& Corners(QuadHandle quad) override;
  ImageHandle QuadImage(QuadHandle quad) override;
  void DrawQuad(QuadHandle quad, float offsetX, float offsetY, int alpha) override;
  void SetBlendMode(BlendMode mode) override { graphics_.blend = mode; }
  void SetFilter(Filter filter) override { graphics_.filter = filter; }
  void FreeQuad(QuadHandle quad) override;
  void ReadKeyboard() override;
  bool KeyHeld(Key key) override;
  bool KeyReleased(Key key) override;
  void ReadMouse() override;
  int MouseScreenX() override { return input_.mouseX; }
  int MouseScreenY() override { return input_.mouseY; }
  bool MouseButtonDown(int button) override;
  bool MouseButtonPressed(int button) override;
  bool MouseButtonReleased(int button) override;
  int MouseWheel() override { return input_.wheel; }
  void PlaceMouse(int x, int y) override;
  void CaptureMouse(bool captured) override;
  int DoubleClickTime() override { return 500; }
  bool LoadSound(int id, std::string_view path, int) override { return audio_.LoadSound(id, data_.Resolve(path)); }
  void PrepareSounds(std::span<const std::string_view> paths) override;
  bool IsSound(int id) override { return audio_.IsSound(id); }
  ChannelHandle PlaySound(int id, int flags) override { return audio_.PlaySound(id, flags); }
  ChannelStatus GetChannelStatus(ChannelHandle channel) override { return audio_.GetChannelStatus(channel); }
  void SetChannelPan(ChannelHandle channel, int pan) override { audio_.SetChannelPan(channel, pan); }
  void SetChannelVolume(ChannelHandle channel, int volume) override { audio_.SetChannelVolume(channel, volume); }
  void StopChannel(ChannelHandle channel) override { audio_.StopChannel(channel); }
  void FreeSound(int id) override { audio_.FreeSound(id); }
  void FreeAllSounds() override { audio_.FreeAllSounds(); }
  // Whether a loaded sound plays as a stream (decoded as it plays) rather than decoded whole.
  bool IsStreamedSound(int id) const { return audio_.IsStreamed(id); }
  // What of a picture is held: its decoded pixels, its texture, its encoded bytes.
  struct PictureMemory {
    bool pixels = false, texture = false, encoded = false;
  };
  PictureMemory PictureInMemory(ImageHandle image) const;
  void SetDataFolder(std::string folder) override { data_.Set(std::move(folder)); }
  std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view path) override;
  FileRead ReadFileWithin(std::string_view path, std::size_t limit) override;
  bool FileExists(std::string_view path) override;
  std::optional<std::string> PlayerFolder(UserFolder folder) override;
  std::string WriteFileAtomically(std::string_view path, std::span<const std::uint8_t> bytes) override;
  void ReleaseAll() override;

  // ---- injected input: a program that plays itself (a bot steering a watchable run) gives the
  // pointer, the buttons and the keys here in place of the devices. From the first of these calls
  // on, the real keyboard and mouse are ignored (closing the window still counts) and the game no
  // longer grabs the real pointer; the program reads the injected input as it reads the devices,
  // events included.
  void UseInjectedInput();
  void InjectPointer(int x, int y);
  void InjectButton(int button, bool down);
  void InjectKey(Key key, bool down);

 private:
  struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<QuadRenderer> quads;
    std::deque<WindowEvent> pending;  // the rest of a multi-character text input
    std::string title;                // as last set
    int screenWidth = 0, screenHeight = 0;
    // In fullscreen, or in a window of another size than the screen's, the frame is drawn into
    // this texture of the screen's size, then scaled into the window; else nullptr.
    SDL_Texture* screenTexture = nullptr;
    bool fullscreen = false;
    int windowedWidth = 0, windowedHeight = 0;  // the window's size out of fullscreen; 0 before known
  };
  struct LargePicture {
    std::vector<std::uint8_t> copy;         // the encoded bytes, unless the program stores them
    std::span<const std::uint8_t> encoded;  // in `copy` or in the program
    bool drawnThisFrame = false;            // in the frame being built; kept track of while loading
  };
  struct Graphics {
    std::map<ImageHandle, RgbaImage> images;
    std::map<ImageHandle, LargePicture> large;
    // Stored pictures for the main loop (PrepareLaterImages): those named, and those loaded by
    // their size whose small pixels are not decoded yet.
    std::vector<std::span<const std::uint8_t>> later;
    std::map<ImageHandle, std::span<const std::uint8_t>> undecoded;
    std::map<QuadHandle, std::pair<ImageHandle, QuadCorners>> quads;
    int nextHandle = 1;
    BlendMode blend = BlendMode::Normal;
    Filter filter = Filter::Point;
  };
  // What the event watch latches as events arrive is "pending" until the next reading takes it.
  struct Input {
    bool watching = false;  // the event watch is installed
    const Uint8* keyboard = nullptr;
    bool keysRead[static_cast<int>(Key::Count)] = {};
    bool keysReleased[static_cast<int>(Key::Count)] = {};
    bool keysLetGoPending[static_cast<int>(Key::Count)] = {};
    int mouseX = 0, mouseY = 0;  // screen position of the last reading
    Uint32 buttons = 0;          // SDL button masks
    Uint32 buttonsPressed = 0, buttonsReleased = 0;
    Uint32 buttonsPressedPending = 0, buttonsReleasedPending = 0;
    int wheel = 0;
    int wheelPending = 0;
    bool pointerInWindow = false;  // follows the window's enter and leave events
    bool captured = false;
    bool fullscreenKey = false, fullscreenKeyPending = false;  // Alt+Enter or F11 went down
  };
  struct Injected {
    bool active = false;
    bool keys[static_cast<int>(Key::Count)] = {};
    int x = 0, y = 0;  // relative to the window's inner area
    Uint32 buttons = 0;
    std::deque<WindowEvent> events;  // not fetched yet
  };
  struct Time {
    std::uint64_t frameTicks = 0;       // performance-counter ticks per frame; 0 = no cap
    std::uint64_t nextFrame = 0;        // when the next frame is due; 0 before the first one
    std::uint64_t lastStatusFrame = 0;  // when PresentNow last presented; 0 before the first one
    Uint64 lastPump = 0;                // ms, when the window system's events were last fetched
    bool loopStarted = false;           // Present has run: the main loop presents its frames
    bool loadingSettled = false;        // the main loop's second frame is presented
  };

  static int WatchInput(void* self, SDL_Event* event);
  // The SDL mask of the program's buttons 1 left, 2 right, 3 middle; 0 for any other number.
  static Uint32 ButtonMaskOf(int button);
  // Holds the pointer inside the window and hides it (the game draws its own), or lets it go.
  void HoldPointer(bool held);
  void StartWatchingInput();
  // The pointer relative to the window's inner area, in window pixels.
  void PointerInWindow(int& x, int& y);
  // The same in screen pixels; see WindowMouseX.
  Point PointerOnScreen();
  // The screen's place in the window, in window (pointer) pixels.
  ScreenFit PointerFit();
  // Presents what was drawn; in fullscreen, scaled into the window between black bars.
  void ShowFrame();
  bool FollowWindowSize();
  WindowEvent Translate(const SDL_Event& event);
  // Injected input: the next injected event, merging moves as real ones are merged.
  WindowEvent NextInjectedEvent();
  static bool IsDeviceInput(const SDL_Event& event);
  void WaitForFrameCap();
  // Pictures in memory (SdlPictures.cpp).
  void KeepEncodedWhenLarge(ImageHandle handle, const RgbaImage& image, const std::uint8_t* data, std::size_t size);
  // Whether these are the bytes of a picture named to PrepareLaterImages, loaded during start-up.
  bool IsLaterPicture(const std::uint8_t* data, std::size_t size) const;
  // Such a picture by its size alone; 0 when its header can't be read.
  ImageHandle LoadLaterImage(std::span<const std::uint8_t> bytes);
  // The main loop has begun: the later pictures not drawn yet are decoded on the platform's threads.
  void DecodeLaterPictures();
  int DecodingWorkers() const;
  // Keeps track of the large pictures that the frame being built draws.
  void MarkDrawn(ImageHandle handle);
  // The picture's texture, made (and its pixels dropped) on its first draw; nullptr when it can't be.
  SDL_Texture* PictureTexture(ImageHandle handle, RgbaImage& image);
  // After a status (loading) frame is presented or dropped; the main loop's first frame settles
  // the pictures of loading, its second the rest.
  void EndPictureFrame();
  void SettlePictures();
  void SettleAfterLoading();

  int lockSocket_ = -1;
  std::mt19937 random_;
  DataRoot data_;
  Window window_;
  Graphics graphics_;
  ImagePrefetch prefetch_;
  Input input_;
  SdlAudio audio_;
  Time time_;
  Injected injected_;
};

}  // namespace kestrava::platform
