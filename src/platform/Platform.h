// The one interface between the program and the outside world: time and chance, the process,
// the window and its screen, images and textured quads, keyboard and mouse, sound channels and
// files. SdlPlatform is the real one; HeadlessPlatform serves tests, tools and benchmarks.
//
// Index
//   handles and small records
//   class Platform
//     time and chance, process, initialisation, window, fullscreen, screen, images and quads,
//     input, sound, files, the player's own files
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/ScreenFit.h"
#include "platform/UserFolders.h"

namespace kestrava::platform {

// ---------------------------------------------------------------- handles and small records

// Handles are positive; 0 is none.
using ImageHandle = int;
using QuadHandle = int;
using ChannelHandle = int;

// One corner of a textured quad. Colour is in the device's order 0xRRGGBB; the alpha is given
// when the quad is drawn.
struct QuadVertex {
  float x = 0, y = 0;  // screen pixels
  float z = 1000;      // depth (perspective distance); the 2D renderer draws affine
  float u = 0, v = 0;  // texture coordinates, 0..1 across the image
  std::uint32_t color = 0xFFFFFF;
};
using QuadCorners = std::array<QuadVertex, 4>;  // drawn as the triangles 0-1-2 and 0-2-3

// The two blend factor pairs the program uses.
enum class BlendMode {
  Normal,    // source alpha, one minus source alpha
  Additive,  // source alpha, one
};

enum class Filter { Point, Linear };

// Keys the program reads.
enum class Key : int {
  W,
  A,
  S,
  D,
  Tab,
  Space,
  F12,
  Escape,
  Up,
  Down,
  Left,
  Right,
  Backspace,
  Delete,
  Home,
  End,
  V,
  LeftAlt,
  RightAlt,
  P,
  Pause,
  Count
};

// Window events, one per fetch. Only CloseRequest has a fixed number.
enum class WindowEventType : int {
  None = 0,
  MouseMove = 1,
  LeftButtonDown = 2,
  LeftButtonUp = 3,
  RightButtonDown = 4,
  RightButtonUp = 5,
  Wheel = 6,
  Character = 7,  // a typed character (code in `character`)
  KeyDown = 8,    // a key press (key in `key`)
  CloseRequest = 16,
  Other = 99,
};

struct WindowEvent {
  WindowEventType type = WindowEventType::None;
  int wheelDelta = 0;  // 120 per notch, positive away from the user
  // A UTF-16 code unit of a typed character; one beyond U+FFFF arrives as two events, the high
  // surrogate first.
  int character = 0;
  Key key = Key::Count;
};

enum class ChannelStatus { Stopped, Playing, Paused, Unknown };

// The platform initialisation steps, in the order the program performs them.
enum class InitStep { Sprites, Sound, Quads, Keyboard, Mouse, Window, Screen };

// ---------------------------------------------------------------- class Platform

class Platform {
 public:
  virtual ~Platform() = default;

  // -- time and chance
  virtual std::uint32_t ElapsedMilliseconds() = 0;  // monotonic, wraps at 32 bits
  virtual int Random(int max) = 0;                  // uniform in 0..max inclusive; 0 for max <= 0

  // -- process
  // Takes the single-instance lock; false when another running copy holds it.
  virtual bool AcquireInstanceLock(std::string_view name) = 0;
  virtual void MessageBox(std::string_view title, std::string_view text) = 0;  // modal, OK button
  // Ends the process with the code. HeadlessPlatform throws ProcessExit instead, so that a test
  // can watch a fatal path end.
  [[noreturn]] virtual void ExitProcess(int code) = 0;
  // The folder relative paths are read from: the data folder once one is set, else the working
  // directory.
  virtual std::string CurrentDirectory() = 0;
  // The process was asked to end (SIGINT, SIGTERM): the program ends as on a close request.
  virtual bool StopRequested() { return false; }

  // -- initialisation; each reports success
  virtual bool InitSprites() = 0;
  virtual bool InitSound() = 0;
  virtual bool InitQuads() = 0;
  virtual bool InitKeyboard() = 0;
  virtual bool InitMouse() = 0;
  // Window 0: title bar, system menu and minimise button, centred on the desktop.
  virtual bool OpenWindow(int width, int height, std::string_view title) = 0;
  virtual bool OpenScreen() = 0;  // a screen of the window's inner size, no stretching
  virtual void CloseWindow() = 0;
  virtual void SetFrameCap(int framesPerSecond) = 0;

  // -- window; sizes and pointer positions are screen pixels (the window's inner area unless
  // fullscreen scales the screen)
  virtual int WindowInnerWidth() = 0;
  virtual int WindowInnerHeight() = 0;
  virtual void SetWindowTitle(std::string_view title) = 0;
  // The next pending event (type None when there is none). Consecutive mouse moves are merged.
  virtual WindowEvent NextWindowEvent() = 0;
  // The pointer relative to the screen's top-left corner, live. Outside the screen when the window
  // does not hold the pointer or the pointer is on a fullscreen bar (never strictly inside it
  // then: at worst on its edge).
  virtual int WindowMouseX() = 0;
  virtual int WindowMouseY() = 0;
  virtual bool CtrlHeld() = 0;
  virtual std::string ClipboardText() = 0;  // UTF-8, ill-formed sequences replaced

  // -- fullscreen: the window covers the desktop and shows the screen scaled to fit, its aspect
  // kept and centred, with black bars where the desktop's shape differs. The screen keeps its size.
  virtual bool SetFullscreen(bool on) = 0;  // false when the window system refused
  virtual bool Fullscreen() = 0;
  // Alt+Enter or F11 went down since the previous keyboard reading (repeats do not count).
  virtual bool FullscreenKeyPressed() = 0;
  // The window's size out of fullscreen, in window pixels: the player may make the window any
  // size, and the screen, which keeps its size, is shown in it as in fullscreen. Set before the
  // window opens, it is the size the window opens at.
  virtual Point WindowedSize() { return {WindowInnerWidth(), WindowInnerHeight()}; }
  virtual void SetWindowedSize(int, int) {}

  // -- screen
  virtual void ClearScreen(std::uint32_t rgb) = 0;  // 0xRRGGBB
  virtual void BeginQuadPass() = 0;
  virtual void EndQuadPass() = 0;
  virtual void Present() = 0;  // waits for the frame cap
  // Presents at once, without waiting for the frame cap: for status frames outside the main loop
  // (the loading screen), which no rule of the game paces. A platform without that distinction
  // presents as usual.
  virtual void PresentNow() { Present(); }

  // -- images and quads
  // Decodes PNG (with alpha) or JPEG bytes; 0 when they can't be decoded.
  virtual ImageHandle LoadImage(const std::uint8_t* data, std::size_t size) = 0;
  // Speed only: the program will load pictures from these bytes soon, in this order. The platform
  // may decode them ahead on threads of its own, so that LoadImage of the same bytes finds them
  // ready. The bytes must stay valid until they are loaded or the platform is released.
  virtual void PrepareImages(std::span<const std::span<const std::uint8_t>>) {}
  // Speed only, for pictures stored in the program (their bytes stay valid as long as the platform)
  // that start-up loads but only the main loop draws. Loading one of them during start-up may read
  // just its size: its pixels are then decoded once the main loop runs, or at its first draw, and
  // damage past its header shows only then, as a picture that draws nothing.
  virtual void PrepareLaterImages(std::span<const std::span<const std::uint8_t>> pictures) { PrepareImages(pictures); }
  virtual int ImageWidth(ImageHandle image) = 0;
  virtual int ImageHeight(ImageHandle image) = 0;
  virtual void FreeImage(ImageHandle image) = 0;
  virtual QuadHandle CreateQuad(ImageHandle image) = 0;  // corners cover the image, white
  virtual QuadCorners& Corners(QuadHandle quad) = 0;     // writable
  virtual ImageHandle QuadImage(QuadHandle quad) = 0;
  virtual void DrawQuad(QuadHandle quad, float offsetX, float offsetY, int alpha) = 0;
  virtual void SetBlendMode(BlendMode mode) = 0;
  virtual void SetFilter(Filter filter) = 0;  // for every quad, from now on
  virtual void FreeQuad(QuadHandle quad) = 0;

  // -- input: each Read takes one reading per frame; the queries answer from it. Presses and
  // releases are latched as they happen, so a tap that falls between two readings is still seen.
  virtual void ReadKeyboard() = 0;
  virtual bool KeyHeld(Key key) = 0;
  // Released since the previous reading: down then and up now, or let go at least once between.
  virtual bool KeyReleased(Key key) = 0;
  virtual void ReadMouse() = 0;
  // The screen mouse position, always on the screen: while the window does not hold the pointer,
  // the point of the screen's edge nearest to it.
  virtual int MouseScreenX() = 0;
  virtual int MouseScreenY() = 0;
  virtual bool MouseButtonDown(int button) = 0;      // 1 left, 2 right, 3 middle
  virtual bool MouseButtonPressed(int button) = 0;   // went down at least once since the previous reading
  virtual bool MouseButtonReleased(int button) = 0;  // went up at least once since the previous reading
  virtual int MouseWheel() = 0;                      // notches since the previous reading
  virtual void PlaceMouse(int x, int y) = 0;
  // true keeps the pointer inside the window and hides it (the game draws its own); false hands
  // it back to the desktop.
  virtual void CaptureMouse(bool captured) = 0;
  virtual int DoubleClickTime() = 0;  // milliseconds

  // -- sound; ids are the caller's numbers
  virtual bool LoadSound(int id, std::string_view path, int flags) = 0;  // replaces an older one
  // Speed only: sounds will soon be loaded from these files, and the platform may read what
  // loading needs of them now. Unlike the rest, this may run on a thread of the caller's, while
  // the caller's own thread only opens the window and the screen; it returns before the sounds
  // are loaded.
  virtual void PrepareSounds(std::span<const std::string_view>) {}
  virtual bool IsSound(int id) = 0;
  // flags: 1 loop, 2 a new channel per play. 0 when it can't play.
  virtual ChannelHandle PlaySound(int id, int flags) = 0;
  virtual ChannelStatus GetChannelStatus(ChannelHandle channel) = 0;
  virtual void SetChannelPan(ChannelHandle channel, int pan) = 0;        // -100..100
  virtual void SetChannelVolume(ChannelHandle channel, int volume) = 0;  // 0..100
  virtual void StopChannel(ChannelHandle channel) = 0;
  virtual void FreeSound(int id) = 0;
  virtual void FreeAllSounds() = 0;

  // -- files. A relative path is read from the data folder once one is set (the program sets the
  // one it found at start), else from the working directory; absolute paths are read as they are.
  // The sound loading above resolves its path the same way.
  virtual void SetDataFolder(std::string folder) = 0;
  // A file of the game's data, refused unread when it is larger than its kind allows
  // (FileSizeLimitFor); nullopt on any problem.
  virtual std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view path) = 0;
  // The file when it is a regular file of at most `limit` bytes, else why not; never blocks.
  virtual FileRead ReadFileWithin(std::string_view path, std::size_t limit) = 0;
  virtual bool FileExists(std::string_view path) = 0;

  // -- the player's own files (settings, saved games)
  // The folder for the kind, which may not exist yet; empty when none can be named. nullopt when
  // this platform keeps no player files (tests, tools, benchmarks).
  virtual std::optional<std::string> PlayerFolder(UserFolder folder) = 0;
  // Replaces the file whole or not at all (AtomicFile.h). Empty on success, else the reason.
  virtual std::string WriteFileAtomically(std::string_view path, std::span<const std::uint8_t> bytes) = 0;

  // Releases every object the platform still holds (images, quads, sounds, window).
  virtual void ReleaseAll() = 0;
};

// Thrown by HeadlessPlatform::ExitProcess.
struct ProcessExit {
  int code;
};

}  // namespace kestrava::platform
