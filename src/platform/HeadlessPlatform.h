// A platform without window or sound device, for tests, tools and benchmarks: a virtual clock
// the caller advances, seeded random numbers, scripted input and window events, recorded quads
// and sound calls, and offscreen rendering of a recorded frame (or of every quad as it is drawn)
// to a PNG file.
#pragma once

#include <map>
#include <memory>
#include <random>
#include <set>

#include "platform/DataFolder.h"
#include "platform/ImageDecode.h"
#include "platform/ImagePrefetch.h"
#include "platform/Platform.h"
#include "platform/ScreenFit.h"
#include "platform/Utf8.h"

namespace kestrava::platform {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::uint32_t seed = 1);
  ~HeadlessPlatform() override;

  // ---- what a test controls
  // The clock also moves when a frame is presented under a frame cap (Present waits for it).
  void AdvanceTime(std::uint32_t milliseconds) { clock_ += milliseconds; }
  void SetTime(std::uint32_t milliseconds) { clock_ = milliseconds; }
  void FailStep(InitStep step) { failingSteps_.insert(step); }
  void SetInstanceLockHeld(bool held) { lockHeldElsewhere_ = held; }
  // As SIGINT or SIGTERM would: the process is asked to end.
  void RequestStop() { stopRequested_ = true; }
  // Key and button changes are latched like real events: a press and release between two
  // readings is seen as a release at the next one.
  void SetKeyDown(Key key, bool down);
  // The pointer relative to the window, in window pixels; it may lie outside it unless the mouse
  // is captured, which keeps it inside as a real pointer grab does. In fullscreen the window is
  // the desktop and the program sees the position mapped to the scaled screen.
  void SetMousePosition(int x, int y);
  // The desktop that a fullscreen window covers (1280 x 1024 unless set).
  void SetDesktopSize(int width, int height);
  // Alt+Enter or F11 pressed before the next keyboard reading.
  void PressFullscreenKey() { fullscreenKeyPending_ = true; }
  // Where the player's files are kept; until this is called the platform keeps none.
  void SetPlayerFolders(std::string settings, std::string savedGames);
  void SetMouseButtonDown(int button, bool down);
  void TurnWheel(int notches) { pendingWheel_ += notches; }
  void PushWindowEvent(const WindowEvent& event) { events_.push_back(event); }
  void SetCtrlHeld(bool held) { ctrl_ = held; }
  void SetClipboardText(std::string text) { clipboard_ = std::move(text); }
  // A file that ReadFile and FileExists see in place of the disk.
  void AddFile(std::string path, std::vector<std::uint8_t> bytes) { files_[std::move(path)] = std::move(bytes); }
  // Marks a channel as having finished playing.
  void FinishChannel(ChannelHandle channel);
  void FinishAllChannels();
  // Drops the records of finished channels, as a real mixer reuses their slots (their status reads
  // Unknown from then on), so that a long run keeps only the channels still playing.
  void ForgetFinishedChannels();

  // ---- what a test reads
  struct Message {
    std::string title, text;
  };
  struct DrawnQuad {
    QuadHandle quad;
    ImageHandle image;
    QuadCorners corners;  // as they were when drawn
    float offsetX, offsetY;
    int alpha;
    BlendMode blend;
    Filter filter;
  };
  struct SoundCall {
    enum Kind { Load, Play, Pan, Volume, Stop, Free } kind;
    int id;                 // sound id (Load, Play, Free)
    ChannelHandle channel;  // Play, Pan, Volume, Stop
    int value;              // flags, pan or volume
    std::string path;       // Load
  };
  const std::vector<Message>& Messages() const { return messages_; }
  const std::vector<DrawnQuad>& DrawnQuads() const { return drawing_; }            // since the last Present
  const std::vector<DrawnQuad>& PresentedFrame() const { return presented_; }      // the last presented frame
  const std::vector<WindowEvent>& PendingWindowEvents() const { return events_; }  // not fetched yet, oldest first
  int PresentCount() const { return presentCount_; }
  const std::vector<SoundCall>& SoundCalls() const { return soundCalls_; }
  void ClearRecords();  // and their storage
  const std::string& WindowTitle() const { return title_; }
  bool WindowIsOpen() const { return windowOpen_; }
  int ChannelPan(ChannelHandle channel) const;
  int ChannelVolume(ChannelHandle channel) const;
  const RgbaImage* ImagePixels(ImageHandle image) const;
  std::uint32_t ClearColor() const { return clearColor_; }
  int LiveImageCount() const { return static_cast<int>(images_.size()); }
  int LiveQuadCount() const { return static_cast<int>(quads_.size()); }
  // Rasterises a frame (default: the last presented one, else the current drawing) with SDL's
  // software renderer and writes it as PNG. False on failure. While drawing onto a picture, writes
  // that picture (of its own size).
  bool SaveScreenshot(const std::string& path, int width = 1024, int height = 768);
  // From now on every quad is rasterised onto an offscreen picture of this size as it is drawn
  // instead of being recorded, so that a frame of any number of quads takes no more memory than
  // the picture; ClearScreen clears it. For tools that want only the picture. False when the
  // picture cannot be made.
  bool DrawOntoPicture(int width, int height);

  // ---- Platform
  std::uint32_t ElapsedMilliseconds() override { return static_cast<std::uint32_t>(clock_); }
  int Random(int max) override;
  bool AcquireInstanceLock(std::string_view name) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  [[noreturn]] void ExitProcess(int code) override;
  std::string CurrentDirectory() override;
  bool InitSprites() override { return !failingSteps_.contains(InitStep::Sprites); }
  bool InitSound() override { return !failingSteps_.contains(InitStep::Sound); }
  bool InitQuads() override { return !failingSteps_.contains(InitStep::Quads); }
  bool InitKeyboard() override { return !failingSteps_.contains(InitStep::Keyboard); }
  bool InitMouse() override { return !failingSteps_.contains(InitStep::Mouse); }
  bool OpenWindow(int width, int height, std::string_view title) override;
  bool OpenScreen() override { return !failingSteps_.contains(InitStep::Screen); }
  void CloseWindow() override { windowOpen_ = false; }
  void SetFrameCap(int framesPerSecond) override;
  int WindowInnerWidth() override { return windowWidth_; }
  int WindowInnerHeight() override { return windowHeight_; }
  void SetWindowTitle(std::string_view title) override { title_ = title; }
  WindowEvent NextWindowEvent() override;
  int WindowMouseX() override { return PointerOnScreen().x; }
  int WindowMouseY() override { return PointerOnScreen().y; }
  bool SetFullscreen(bool on) override;
  bool Fullscreen() override { return fullscreen_; }
  bool StopRequested() override { return stopRequested_; }
  // The window's own size, as the player left it; the screen is the size it was opened at.
  Point WindowedSize() override { return windowed_.x > 0 ? windowed_ : Point{windowWidth_, windowHeight_}; }
  void SetWindowedSize(int width, int height) override { windowed_ = {width, height}; }
  bool FullscreenKeyPressed() override { return fullscreenKeyRead_; }
  bool CtrlHeld() override { return ctrl_; }
  std::string ClipboardText() override { return SanitiseUtf8(clipboard_); }
  void ClearScreen(std::uint32_t rgb) override;
  void BeginQuadPass() override { inQuadPass_ = true; }
  void EndQuadPass() override { inQuadPass_ = false; }
  void Present() override;
  void PresentNow() override;
  ImageHandle LoadImage(const std::uint8_t* data, std::size_t size) override;
  void PrepareImages(std::span<const std::span<const std::uint8_t>> pictures) override;
  int ImageWidth(ImageHandle image) override;
  int ImageHeight(ImageHandle image) override;
  void FreeImage(ImageHandle image) override;
  QuadHandle CreateQuad(ImageHandle image) override;
  QuadCorners& Corners(QuadHandle quad) override;
  ImageHandle QuadImage(QuadHandle quad) override;
  void DrawQuad(QuadHandle quad, float offsetX, float offsetY, int alpha) override;
  void SetBlendMode(BlendMode mode) override { blend_ = mode; }
  void SetFilter(Filter filter) override { filter_ = filter; }
  void FreeQuad(QuadHandle quad) override { quads_.erase(quad); }
  void ReadKeyboard() override;
  bool KeyHeld(Key key) override { return keysRead_[static_cast<int>(key)]; }
  bool KeyReleased(Key key) override { return keysReleased_[static_cast<int>(key)]; }
  void ReadMouse() override;
  int MouseScreenX() override { return mouseReadX_; }
  int MouseScreenY() override { return mouseReadY_; }
  bool MouseButtonDown(int button) override;
  bool MouseButtonPressed(int button) override;
  bool MouseButtonReleased(int button) override;
  int MouseWheel() override { return wheelRead_; }
  void PlaceMouse(int x, int y) override;
  void CaptureMouse(bool captured) override;
  int DoubleClickTime() override { return 500; }
  bool LoadSound(int id, std::string_view path, int flags) override;
  bool IsSound(int id) override { return sounds_.contains(id); }
  ChannelHandle PlaySound(int id, int flags) override;
  ChannelStatus GetChannelStatus(ChannelHandle channel) override;
  void SetChannelPan(ChannelHandle channel, int pan) override;
  void SetChannelVolume(ChannelHandle channel, int volume) override;
  void StopChannel(ChannelHandle channel) override;
  void FreeSound(int id) override;
  void FreeAllSounds() override;
  void SetDataFolder(std::string folder) override { data_.Set(std::move(folder)); }
  std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view path) override;
  FileRead ReadFileWithin(std::string_view path, std::size_t limit) override;
  bool FileExists(std::string_view path) override;
  std::optional<std::string> PlayerFolder(UserFolder folder) override;
  std::string WriteFileAtomically(std::string_view path, std::span<const std::uint8_t> bytes) override;
  void ReleaseAll() override;

  bool MouseCaptured() const { return mouseCaptured_; }
  BlendMode CurrentBlendMode() const { return blend_; }
  Filter CurrentFilter() const { return filter_; }
  int FrameCap() const { return frameCap_; }

 private:
  DataRoot data_;
  struct Quad {
    ImageHandle image;
    QuadCorners corners;
  };
  struct Canvas;
  void DrawOnto(Canvas& canvas, const DrawnQuad& drawn);
  struct Channel {
    int sound;
    ChannelStatus status;
    int pan, volume;
  };

  // The screen's place in the window: unscaled, or fitted to the desktop in fullscreen.
  ScreenFit Fit() const;
  Point PointerOnScreen() const { return WindowToScreen(Fit(), mouseX_, mouseY_); }
  // Keeps the pointer inside the window (the desktop in fullscreen).
  void ClampToWindow(int& x, int& y) const;

  // ms; runs on past 32 bits, so that the frame cap keeps its pace where the reported clock wraps
  std::uint64_t clock_ = 0;
  std::mt19937 random_;
  std::set<InitStep> failingSteps_;
  bool lockHeldElsewhere_ = false;
  std::vector<Message> messages_;

  bool windowOpen_ = false;
  int windowWidth_ = 0, windowHeight_ = 0;
  int frameCap_ = 0;
  std::int64_t nextFrameDue_ = 0;  // in 1/frameCap_ ms
  std::string title_;
  std::vector<WindowEvent> events_;
  bool ctrl_ = false;
  std::string clipboard_;
  Point windowed_;
  bool stopRequested_ = false;
  bool fullscreen_ = false;
  int desktopWidth_ = 1280, desktopHeight_ = 1024;
  bool fullscreenKeyPending_ = false, fullscreenKeyRead_ = false;
  std::optional<std::string> settingsFolder_, savedGamesFolder_;

  std::uint32_t clearColor_ = 0;
  bool inQuadPass_ = false;
  BlendMode blend_ = BlendMode::Normal;
  Filter filter_ = Filter::Point;
  std::vector<DrawnQuad> drawing_, presented_;
  std::unique_ptr<Canvas> canvas_;  // while drawing onto a picture
  int presentCount_ = 0;
  int nextHandle_ = 1;
  std::map<ImageHandle, RgbaImage> images_;
  std::map<QuadHandle, Quad> quads_;
  ImagePrefetch prefetch_;

  bool keysNow_[static_cast<int>(Key::Count)] = {};
  bool keysRead_[static_cast<int>(Key::Count)] = {};
  bool keysLetGo_[static_cast<int>(Key::Count)] = {};  // released since the last reading
  bool keysReleased_[static_cast<int>(Key::Count)] = {};
  int mouseX_ = 0, mouseY_ = 0;  // window pixels
  int mouseReadX_ = 0, mouseReadY_ = 0;
  bool buttonsNow_[4] = {}, buttonsRead_[4] = {};
  bool buttonsWentDown_[4] = {}, buttonsWentUp_[4] = {};  // since the last reading
  bool buttonsPressed_[4] = {}, buttonsReleased_[4] = {};
  int pendingWheel_ = 0, wheelRead_ = 0;
  bool mouseCaptured_ = false;

  std::map<int, std::string> sounds_;
  std::map<ChannelHandle, Channel> channels_;
  std::vector<SoundCall> soundCalls_;

  std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_;
};

}  // namespace kestrava::platform
