// A platform that passes every call on to another and notes the files read through it: the
// design file, the pictures, typefaces and sounds it names (and the picture of a typeface in XML
// form), also those that could not be read, so that the preview can watch them all.
#pragma once

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "platform/Platform.h"

namespace kestrava::design_tool {

// Every call is passed on to inner_, so whatever the inner platform answers is what the caller
// sees; on top of that, only the four path-taking reads below note their path, and only
// ElapsedMilliseconds is counted, while PlayerFolder answers without asking inner_ at all.
class ReadingRecorder : public platform::Platform {
 public:
  // The recorder holds only a reference, so the platform it wraps must outlive it; nothing is
  // copied or owned.
  explicit ReadingRecorder(platform::Platform& inner) : inner_(inner) {}

  // The times the clock was read through it, since it was made.
  std::uint64_t ClockReads() const { return clockReads_; }

  // The paths asked for since the last call, each once.
  std::set<std::string> TakeReadPaths() { return std::exchange(read_, {}); }

  // The path is noted before the call and whatever the call returns, so a file that could not be
  // read (nullopt) is recorded as well as one that was.
  std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view path) override {
    read_.emplace(path);
    return inner_.ReadFile(path);
  }
  // Asking whether a file exists counts as a read: the path is noted whether the answer is true or
  // false.
  bool FileExists(std::string_view path) override {
    read_.emplace(path);
    return inner_.FileExists(path);
  }
  // The limit plays no part in the recording; the path is noted even when the read stops at the
  // limit or fails.
  platform::FileRead ReadFileWithin(std::string_view path, std::size_t limit) override {
    read_.emplace(path);
    return inner_.ReadFileWithin(path, limit);
  }
  // Only the sound's path is noted; its id and flags are not, so two ids loaded from one path give
  // one entry.
  bool LoadSound(int id, std::string_view path, int flags) override {
    read_.emplace(path);
    return inner_.LoadSound(id, path, flags);
  }

  // Counts every clock read; unlike read_, this count is never reset, so ClockReads gives the
  // total since construction.
  std::uint32_t ElapsedMilliseconds() override {
    ++clockReads_;
    return inner_.ElapsedMilliseconds();
  }
  // Random and everything below, up to LoadSound's siblings, are forwarded unchanged and leave no
  // trace in read_ or clockReads_.
  int Random(int max) override { return inner_.Random(max); }
  bool AcquireInstanceLock(std::string_view name) override { return inner_.AcquireInstanceLock(name); }
  void MessageBox(std::string_view title, std::string_view text) override { inner_.MessageBox(title, text); }
  // The override is [[noreturn]], so returning from it would be undefined; std::abort ends the
  // process if the inner platform's ExitProcess ever comes back.
  [[noreturn]] void ExitProcess(int code) override {
    inner_.ExitProcess(code);
    std::abort();  // a platform whose ExitProcess returns breaks its contract
  }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  bool InitSprites() override { return inner_.InitSprites(); }
  bool InitSound() override { return inner_.InitSound(); }
  bool InitQuads() override { return inner_.InitQuads(); }
  bool InitKeyboard() override { return inner_.InitKeyboard(); }
  bool InitMouse() override { return inner_.InitMouse(); }
  bool OpenWindow(int width, int height, std::string_view title) override {
    return inner_.OpenWindow(width, height, title);
  }
  bool OpenScreen() override { return inner_.OpenScreen(); }
  void CloseWindow() override { inner_.CloseWindow(); }
  void SetFrameCap(int framesPerSecond) override { inner_.SetFrameCap(framesPerSecond); }
  int WindowInnerWidth() override { return inner_.WindowInnerWidth(); }
  int WindowInnerHeight() override { return inner_.WindowInnerHeight(); }
  void SetWindowTitle(std::string_view title) override { inner_.SetWindowTitle(title); }
  platform::WindowEvent NextWindowEvent() override { return inner_.NextWindowEvent(); }
  int WindowMouseX() override { return inner_.WindowMouseX(); }
  int WindowMouseY() override { return inner_.WindowMouseY(); }
  bool CtrlHeld() override { return inner_.CtrlHeld(); }
  std::string ClipboardText() override { return inner_.ClipboardText(); }
  bool SetFullscreen(bool on) override { return inner_.SetFullscreen(on); }
  bool Fullscreen() override { return inner_.Fullscreen(); }
  bool FullscreenKeyPressed() override { return inner_.FullscreenKeyPressed(); }
  void ClearScreen(std::uint32_t rgb) override { inner_.ClearScreen(rgb); }
  void BeginQuadPass() override { inner_.BeginQuadPass(); }
  void EndQuadPass() override { inner_.EndQuadPass(); }
  void Present() override { inner_.Present(); }
  void PresentNow() override { inner_.PresentNow(); }
  // A picture given as bytes carries no path, so nothing is noted here; its file is recorded only
  // through the ReadFile or ReadFileWithin call that fetched those bytes.
  platform::ImageHandle LoadImage(const std::uint8_t* data, std::size_t size) override {
    return inner_.LoadImage(data, size);
  }
  void PrepareImages(std::span<const std::span<const std::uint8_t>> pictures) override {
    inner_.PrepareImages(pictures);
  }
  int ImageWidth(platform::ImageHandle image) override { return inner_.ImageWidth(image); }
  int ImageHeight(platform::ImageHandle image) override { return inner_.ImageHeight(image); }
  void FreeImage(platform::ImageHandle image) override { inner_.FreeImage(image); }
  platform::QuadHandle CreateQuad(platform::ImageHandle image) override { return inner_.CreateQuad(image); }
  platform::QuadCorners& Corners(platform::QuadHandle quad) override { return inner_.Corners(quad); }
  platform::ImageHandle QuadImage(platform::QuadHandle quad) override { return inner_.QuadImage(quad); }
  void DrawQuad(platform::QuadHandle quad, float offsetX, float offsetY, int alpha) override {
    inner_.DrawQuad(quad, offsetX, offsetY, alpha);
  }
  void SetBlendMode(platform::BlendMode mode) override { inner_.SetBlendMode(mode); }
  void SetFilter(platform::Filter filter) override { inner_.SetFilter(filter); }
  void FreeQuad(platform::QuadHandle quad) override { inner_.FreeQuad(quad); }
  void ReadKeyboard() override { inner_.ReadKeyboard(); }
  bool KeyHeld(platform::Key key) override { return inner_.KeyHeld(key); }
  bool KeyReleased(platform::Key key) override { return inner_.KeyReleased(key); }
  void ReadMouse() override { inner_.ReadMouse(); }
  int MouseScreenX() override { return inner_.MouseScreenX(); }
  int MouseScreenY() override { return inner_.MouseScreenY(); }
  bool MouseButtonDown(int button) override { return inner_.MouseButtonDown(button); }
  bool MouseButtonPressed(int button) override { return inner_.MouseButtonPressed(button); }
  bool MouseButtonReleased(int button) override { return inner_.MouseButtonReleased(button); }
  int MouseWheel() override { return inner_.MouseWheel(); }
  void PlaceMouse(int x, int y) override { inner_.PlaceMouse(x, y); }
  void CaptureMouse(bool captured) override { inner_.CaptureMouse(captured); }
  int DoubleClickTime() override { return inner_.DoubleClickTime(); }
  bool IsSound(int id) override { return inner_.IsSound(id); }
  platform::ChannelHandle PlaySound(int id, int flags) override { return inner_.PlaySound(id, flags); }
  platform::ChannelStatus GetChannelStatus(platform::ChannelHandle channel) override {
    return inner_.GetChannelStatus(channel);
  }
  void SetChannelPan(platform::ChannelHandle channel, int pan) override { inner_.SetChannelPan(channel, pan); }
  void SetChannelVolume(platform::ChannelHandle channel, int volume) override {
    inner_.SetChannelVolume(channel, volume);
  }
  void StopChannel(platform::ChannelHandle channel) override { inner_.StopChannel(channel); }
  void FreeSound(int id) override { inner_.FreeSound(id); }
  void FreeAllSounds() override { inner_.FreeAllSounds(); }
  // The folder is passed on; paths noted by the reads above stay exactly as the caller passed
  // them.
  void SetDataFolder(std::string folder) override { inner_.SetDataFolder(std::move(folder)); }
  // The preview keeps no player files: a designer's session never touches the player's settings.
  std::optional<std::string> PlayerFolder(platform::UserFolder) override { return std::nullopt; }
  // Writes are forwarded without being noted: read_ holds only paths that were read or checked.
  std::string WriteFileAtomically(std::string_view path, std::span<const std::uint8_t> bytes) override {
    return inner_.WriteFileAtomically(path, bytes);
  }
  void ReleaseAll() override { inner_.ReleaseAll(); }

 private:
  platform::Platform& inner_;
  // A set, so a path read many times appears once; TakeReadPaths swaps it for an empty set through
  // std::exchange and hands back what had gathered.
  std::set<std::string> read_;
  std::uint64_t clockReads_ = 0;
};

}  // namespace kestrava::design_tool
