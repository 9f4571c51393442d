#include "platform/SdlPlatform.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/HeapReserve.h"
#include "platform/Utf8.h"

namespace kestrava::platform {
namespace {

constexpr SDL_Scancode kScancodes[static_cast<int>(Key::Count)] = {
    SDL_SCANCODE_W,     SDL_SCANCODE_A,     SDL_SCANCODE_S,         SDL_SCANCODE_D,      SDL_SCANCODE_TAB,
    SDL_SCANCODE_SPACE, SDL_SCANCODE_F12,   SDL_SCANCODE_ESCAPE,    SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,
    SDL_SCANCODE_LEFT,  SDL_SCANCODE_RIGHT, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_DELETE, SDL_SCANCODE_HOME,
    SDL_SCANCODE_END,   SDL_SCANCODE_V,     SDL_SCANCODE_LALT,      SDL_SCANCODE_RALT,   SDL_SCANCODE_P,
    SDL_SCANCODE_PAUSE,
};

// The mask of an SDL button number; 0 for numbers a mask cannot hold.
Uint32 ButtonMask(int sdlButton) { return sdlButton >= 1 && sdlButton <= 32 ? SDL_BUTTON(sdlButton) : 0; }

Key KeyOf(SDL_Scancode scancode) {
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    if (kScancodes[i] == scancode) return static_cast<Key>(i);
  }
  return Key::Count;
}

// SIGINT and SIGTERM ask the program to end, whatever the video driver; SDL's own handlers
// (which turn them into window events, some of which are dropped while loading) stay out.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

void CatchStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = &OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

// A video driver that shows nothing is taken only when asked for by name (SDL_VIDEODRIVER, as the
// tests do): where no display is to be had, SDL falls back to its offscreen driver, and the game
// would play on unseen.
bool ShowsNothingUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked == nullptr || std::string_view(asked).find(name) == std::string_view::npos;
}

}  // namespace

SdlPlatform::SdlPlatform() : random_(std::random_device{}()) { CatchStopSignals(); }

SdlPlatform::~SdlPlatform() { ReleaseAll(); }

// ---------------------------------------------------------------- time and chance

// Milliseconds of the system's monotonic clock (time since boot), cut to 32 bits.
std::uint32_t SdlPlatform::ElapsedMilliseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

int SdlPlatform::Random(int max) {
  if (max <= 0) return 0;
  return std::uniform_int_distribution<int>(0, max)(random_);
}

// ---------------------------------------------------------------- process

// An abstract-namespace Unix socket: the kernel drops it when the process ends, and no file is left.
bool SdlPlatform::AcquireInstanceLock(std::string_view name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // no way to tell; let this copy run
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0) {
    close(fd);
    return false;
  }
  lockSocket_ = fd;
  return true;
}

// A box is a window of its own: while the game holds the pointer, the box could be neither seen
// pointed at nor clicked away. The pointer is let go for as long as the box is up.
// Without a display the box cannot be shown; the fatal paths write their message to standard
// error themselves.
void SdlPlatform::MessageBox(std::string_view title, std::string_view text) {
  const std::string utf8Title = SanitiseUtf8(title), utf8Text = SanitiseUtf8(text);
  const bool holdsPointer = input_.captured && !injected_.active && window_.window != nullptr;
  if (holdsPointer) HoldPointer(false);
  // SDL may fork a helper to show the box. Our workers are stopped first: a lock one of them held
  // at the fork (of the allocator, say) would never be released in the child. Pictures still to
  // come are then decoded when they are loaded.
  prefetch_.Stop();
  const bool decodingHeld = audio_.HoldDecodingAndWait();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Title.c_str(), utf8Text.c_str(), window_.window);
  if (!decodingHeld) audio_.ReleaseDecoding();
  if (holdsPointer) HoldPointer(true);
}

void SdlPlatform::ExitProcess(int code) {
  ReleaseAll();
  std::exit(code);
}

bool SdlPlatform::StopRequested() { return stopSignal != 0; }

std::string SdlPlatform::CurrentDirectory() {
  if (!data_.Folder().empty()) return data_.Folder();
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

// ---------------------------------------------------------------- initialisation

bool SdlPlatform::InitSprites() {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
}

// The sounds loaded during start-up are decoded from the first frame of the main loop on: until
// then the processors are busier with opening the window and loading.
bool SdlPlatform::InitSound() {
  if (!audio_.Open()) return false;
  if (!time_.loopStarted) audio_.HoldDecoding();
  return true;
}

void SdlPlatform::PrepareSounds(std::span<const std::string_view> paths) {
  std::vector<std::string> resolved;
  for (std::string_view path : paths) resolved.push_back(data_.Resolve(path));
  audio_.ProbeAhead(resolved);
}

bool SdlPlatform::InitQuads() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool SdlPlatform::InitKeyboard() {
  int count = 0;
  input_.keyboard = SDL_GetKeyboardState(&count);
  StartWatchingInput();
  return input_.keyboard != nullptr;
}

bool SdlPlatform::InitMouse() {
  StartWatchingInput();
  return true;
}

// The window opens at the size asked for with SetWindowedSize (the screen's own size unless asked),
// within the desktop's usable area.
bool SdlPlatform::OpenWindow(int width, int height, std::string_view title) {
  if (ShowsNothingUnasked()) return false;
  const std::string utf8 = SanitiseUtf8(title);
  int windowWidth = window_.windowedWidth > 0 ? window_.windowedWidth : width;
  int windowHeight = window_.windowedHeight > 0 ? window_.windowedHeight : height;
  if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    windowWidth = std::min(windowWidth, usable.w);
    windowHeight = std::min(windowHeight, usable.h);
  }
  window_.window = SDL_CreateWindow(utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                    windowHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  window_.title.assign(title);
  input_.pointerInWindow = window_.window != nullptr && SDL_GetMouseFocus() == window_.window;
  window_.screenWidth = width;
  window_.screenHeight = height;
  // A screen smaller than the smallest window (a test's) sets the smallest window itself.
  if (window_.window != nullptr) {
    SDL_SetWindowMinimumSize(window_.window, std::min(kMinimumWindowWidth, width),
                             std::min(kMinimumWindowHeight, height));
  }
  return window_.window != nullptr;
}

bool SdlPlatform::OpenScreen() {
  if (window_.window == nullptr) return false;
  window_.renderer = SDL_CreateRenderer(window_.window, -1, SDL_RENDERER_ACCELERATED);
  if (window_.renderer == nullptr) window_.renderer = SDL_CreateRenderer(window_.window, -1, SDL_RENDERER_SOFTWARE);
  if (window_.renderer == nullptr) return false;
  window_.quads = std::make_unique<QuadRenderer>(window_.renderer);
  window_.quads->SetTextureSource([this](ImageHandle handle, bool& opaque) -> SDL_Texture* {
    auto image = graphics_.images.find(handle);
    if (image == graphics_.images.end()) return nullptr;
    SDL_Texture* texture = PictureTexture(handle, image->second);
    opaque = image->second.opaque;
    return texture;
  });
  FollowWindowSize();
  // What loading writes before the main loop settles it: the textures of the loading screen and
  // the title, their pixels, the design and the missions.
  if (!time_.loopStarted) ReserveHeap(kStartUpHeap);
  return true;
}

void SdlPlatform::CloseWindow() {
  if (window_.screenTexture) SDL_DestroyTexture(window_.screenTexture);
  window_.screenTexture = nullptr;
  window_.quads.reset();
  if (window_.renderer) SDL_DestroyRenderer(window_.renderer);
  if (window_.window) SDL_DestroyWindow(window_.window);
  window_.renderer = nullptr;
  window_.window = nullptr;
  window_.fullscreen = false;
}

void SdlPlatform::SetFrameCap(int framesPerSecond) {
  time_.frameTicks = framesPerSecond > 0 ? SDL_GetPerformanceFrequency() / framesPerSecond : 0;
  time_.nextFrame = 0;
}

// ---------------------------------------------------------------- window

// The screen keeps its size whatever the window's; see FollowWindowSize.
int SdlPlatform::WindowInnerWidth() { return window_.window ? window_.screenWidth : 0; }

int SdlPlatform::WindowInnerHeight() { return window_.window ? window_.screenHeight : 0; }

Point SdlPlatform::WindowedSize() {
  if (window_.windowedWidth > 0 && window_.windowedHeight > 0) return {window_.windowedWidth, window_.windowedHeight};
  return {window_.screenWidth, window_.screenHeight};
}

// Before the window opens, the size it opens at; in fullscreen, the size it returns to.
void SdlPlatform::SetWindowedSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  window_.windowedWidth = width;
  window_.windowedHeight = height;
  if (window_.window == nullptr) return;
  SDL_SetWindowSize(window_.window, width, height);  // in fullscreen SDL keeps it for the return
  if (window_.renderer != nullptr) FollowWindowSize();
}

// ---------------------------------------------------------------- fullscreen

// The desktop's own resolution is kept (no mode change); the frame is scaled into the window as
// in a window of another size than the screen's.
bool SdlPlatform::SetFullscreen(bool on) {
  if (window_.window == nullptr || window_.renderer == nullptr) return false;
  if (on == Fullscreen()) return true;
  if (on && !SDL_RenderTargetSupported(window_.renderer)) return false;
  if (SDL_SetWindowFullscreen(window_.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  window_.fullscreen = on;
  window_.quads->Discard();
  if (FollowWindowSize() || !on) return true;
  SDL_SetWindowFullscreen(window_.window, 0);
  window_.fullscreen = false;
  FollowWindowSize();
  return false;
}

// A window of the screen's size shows the frame as it is drawn. Otherwise (fullscreen, or a window
// the player made another size) the frame is drawn into a texture of the screen's size, which is
// scaled, smoothly, into the window with its aspect kept, between black bars. Called between
// frames: what is queued is drawn where it was meant to go first. False when the texture can't be
// made (the frame is then shown unscaled).
bool SdlPlatform::FollowWindowSize() {
  // The window's size, not the renderer's output size, which is the texture's while that is the
  // target. (The window asks for no high-density pixels: the two are the same.)
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_.window, &windowWidth, &windowHeight);
  if (!window_.fullscreen && windowWidth > 0 && windowHeight > 0) {
    window_.windowedWidth = windowWidth;
    window_.windowedHeight = windowHeight;
  }
  const bool scaled = window_.fullscreen || windowWidth != window_.screenWidth || windowHeight != window_.screenHeight;
  if (scaled == (window_.screenTexture != nullptr)) return true;
  window_.quads->Flush();
  if (!scaled) {
    SDL_SetRenderTarget(window_.renderer, nullptr);
    SDL_DestroyTexture(window_.screenTexture);
    window_.screenTexture = nullptr;
    return true;
  }
  if (!SDL_RenderTargetSupported(window_.renderer)) return false;
  SDL_Texture* texture = SDL_CreateTexture(window_.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           window_.screenWidth, window_.screenHeight);
  if (texture == nullptr) return false;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  window_.screenTexture = texture;
  SDL_SetRenderTarget(window_.renderer, texture);
  return true;
}

ScreenFit SdlPlatform::PointerFit() {
  int width = window_.screenWidth, height = window_.screenHeight;
  if (window_.window != nullptr) SDL_GetWindowSize(window_.window, &width, &height);
  return FitScreen(width, height, window_.screenWidth, window_.screenHeight);
}

void SdlPlatform::ShowFrame() {
  window_.quads->Flush();
  if (window_.screenTexture != nullptr) {
    int width = 0, height = 0;
    SDL_SetRenderTarget(window_.renderer, nullptr);
    SDL_GetRendererOutputSize(window_.renderer, &width, &height);
    const ScreenFit fit = FitScreen(width, height, window_.screenWidth, window_.screenHeight);
    const SDL_Rect place{fit.x, fit.y, fit.width, fit.height};
    SDL_SetRenderDrawColor(window_.renderer, 0, 0, 0, 255);
    SDL_RenderClear(window_.renderer);
    SDL_RenderCopy(window_.renderer, window_.screenTexture, nullptr, &place);
    SDL_RenderPresent(window_.renderer);
    SDL_SetRenderTarget(window_.renderer, window_.screenTexture);
  } else {
    SDL_RenderPresent(window_.renderer);
  }
  FollowWindowSize();
}

// The main loop sets the title every frame; the window system hears of it only when it changes.
void SdlPlatform::SetWindowTitle(std::string_view title) {
  if (window_.window == nullptr || title == window_.title) return;
  window_.title.assign(title);
  SDL_SetWindowTitle(window_.window, SanitiseUtf8(title).c_str());
}

WindowEvent SdlPlatform::NextWindowEvent() {
  if (!window_.pending.empty()) {
    WindowEvent event = window_.pending.front();
    window_.pending.pop_front();
    return event;
  }
  // Fetching from the window system costs system calls; callers that ask for an event per map
  // cell get the events already queued, and the queue is refilled once per millisecond.
  const Uint64 now = SDL_GetTicks64();
  if (now != time_.lastPump) {
    SDL_PumpEvents();
    time_.lastPump = now;
  }
  SDL_Event event;
  if (injected_.active) {
    // The devices are ignored; the window's own events (closing) still come first.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      if (!IsDeviceInput(event)) return Translate(event);
    }
    return NextInjectedEvent();
  }
  if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return {};
  if (event.type == SDL_MOUSEMOTION) {
    // Merge the moves queued behind this one, so the pointer never lags.
    SDL_Event later;
    while (SDL_PeepEvents(&later, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1) event = later;
  }
  return Translate(event);
}

WindowEvent SdlPlatform::Translate(const SDL_Event& event) {
  WindowEvent out;
  switch (event.type) {
    case SDL_QUIT:
      out.type = WindowEventType::CloseRequest;
      break;
    case SDL_WINDOWEVENT:
      out.type = event.window.event == SDL_WINDOWEVENT_CLOSE ? WindowEventType::CloseRequest : WindowEventType::Other;
      break;
    case SDL_MOUSEMOTION:
      out.type = WindowEventType::MouseMove;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT) {
        out.type = down ? WindowEventType::LeftButtonDown : WindowEventType::LeftButtonUp;
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        out.type = down ? WindowEventType::RightButtonDown : WindowEventType::RightButtonUp;
      } else {
        out.type = WindowEventType::Other;
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      out.type = WindowEventType::Wheel;
      out.wheelDelta = notches * 120;
      break;
    }
    case SDL_TEXTINPUT: {
      const std::u16string units = Utf8ToUtf16(event.text.text);
      if (units.empty()) {
        out.type = WindowEventType::Other;
        break;
      }
      for (std::size_t i = 1; i < units.size(); ++i) {
        window_.pending.push_back({WindowEventType::Character, 0, units[i], Key::Count});
      }
      out.type = WindowEventType::Character;
      out.character = units[0];
      break;
    }
    case SDL_KEYDOWN:
      out.type = WindowEventType::KeyDown;
      out.key = KeyOf(event.key.keysym.scancode);
      break;
    default:
      out.type = WindowEventType::Other;
      break;
  }
  return out;
}

int SdlPlatform::WindowMouseX() { return PointerOnScreen().x; }

int SdlPlatform::WindowMouseY() { return PointerOnScreen().y; }

// Injected pointers are given in screen pixels already.
Point SdlPlatform::PointerOnScreen() {
  int x = 0, y = 0;
  PointerInWindow(x, y);
  if (injected_.active) return {x, y};
  return WindowToScreen(PointerFit(), x, y);
}

// SDL keeps reporting the last position inside the window after the pointer has left it, so a
// pointer that left fast would seem to stay inside. Outside, the position comes from the
// desktop; when the driver cannot tell it, the nearest point of the window's edge stands in.
void SdlPlatform::PointerInWindow(int& x, int& y) {
  if (injected_.active) {
    x = injected_.x;
    y = injected_.y;
    return;
  }
  if (window_.window == nullptr || input_.pointerInWindow) {
    SDL_GetMouseState(&x, &y);
    return;
  }
  int windowX = 0, windowY = 0, width = 0, height = 0;
  SDL_GetGlobalMouseState(&x, &y);
  SDL_GetWindowPosition(window_.window, &windowX, &windowY);
  SDL_GetWindowSize(window_.window, &width, &height);
  x -= windowX;
  y -= windowY;
  const bool strictlyInside = x > 0 && x < width - 1 && y > 0 && y < height - 1;
  if (!strictlyInside || width <= 0 || height <= 0) return;
  const int toLeft = x, toRight = width - 1 - x, toTop = y, toBottom = height - 1 - y;
  const int nearest = std::min({toLeft, toRight, toTop, toBottom});
  if (nearest == toLeft) {
    x = 0;
  } else if (nearest == toRight) {
    x = width - 1;
  } else if (nearest == toTop) {
    y = 0;
  } else {
    y = height - 1;
  }
}

bool SdlPlatform::CtrlHeld() { return !injected_.active && (SDL_GetModState() & KMOD_CTRL) != 0; }

std::string SdlPlatform::ClipboardText() {
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::string utf8 = SanitiseUtf8(text);
  SDL_free(text);
  return utf8;
}

// ---------------------------------------------------------------- screen

void SdlPlatform::ClearScreen(std::uint32_t rgb) {
  if (!window_.renderer) return;
  window_.quads->Discard();
  SDL_SetRenderDrawColor(window_.renderer, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 255);
  SDL_RenderClear(window_.renderer);
}

// The main loop's first frame settles the pictures of loading before it is drawn, its second the
// rest of loading, so that nothing holds the first back.
void SdlPlatform::Present() {
  if (!time_.loopStarted) SettlePictures();
  if (window_.renderer) ShowFrame();
  if (!time_.loopStarted) {
    time_.loopStarted = true;
    audio_.ReleaseDecoding();
    audio_.ForgetProbes();
  } else if (!time_.loadingSettled) {
    time_.loadingSettled = true;
    SettleAfterLoading();
    DecodeLaterPictures();
  }
  WaitForFrameCap();
}

// A status frame that shows exactly what the window shows already is not drawn again, nor is one
// that follows the last within a tenth of a second: a status text can't be read faster, and
// presenting costs several milliseconds of the start (the loading screen names each of some forty
// sounds as it loads).
void SdlPlatform::PresentNow() {
  if (!window_.renderer) return;
  constexpr std::uint64_t kStatusFramesPerSecond = 10;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const bool tooSoon = time_.lastStatusFrame != 0 &&
                       now - time_.lastStatusFrame < SDL_GetPerformanceFrequency() / kStatusFramesPerSecond;
  EndPictureFrame();
  if (tooSoon || window_.quads->QueueRepeatsLastFrame()) {
    window_.quads->DropQueued();
    return;
  }
  ShowFrame();
  time_.lastStatusFrame = now;
}

// Frames are due one frame time apart. A frame that is early sleeps until a millisecond before its
// due time, then spins (SDL_Delay alone overshoots); a late one is presented at once and the pace
// starts afresh from it, so that a slow frame is never followed by a wait.
void SdlPlatform::WaitForFrameCap() {
  if (time_.frameTicks == 0) return;
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (time_.nextFrame == 0 || now > time_.nextFrame + time_.frameTicks) time_.nextFrame = now;
  const std::uint64_t millisecond = frequency / 1000;
  while (now + 2 * millisecond < time_.nextFrame) {
    SDL_Delay(static_cast<Uint32>((time_.nextFrame - now) / millisecond - 1));
    now = SDL_GetPerformanceCounter();
  }
  while (now < time_.nextFrame) {
    std::this_thread::yield();
    now = SDL_GetPerformanceCounter();
  }
  time_.nextFrame += time_.frameTicks;
}

// ---------------------------------------------------------------- images and quads

ImageHandle SdlPlatform::LoadImage(const std::uint8_t* data, std::size_t size) {
  if (IsLaterPicture(data, size)) return LoadLaterImage({data, size});
  std::optional<RgbaImage> image = prefetch_.TakeOrDecode(data, size);
  if (!image) return 0;
  const ImageHandle handle = graphics_.nextHandle++;
  KeepEncodedWhenLarge(handle, *image, data, size);
  graphics_.images[handle] = std::move(*image);
  return handle;
}

// One core is left to the caller, which opens the window meanwhile: on two cores, two decoders
// slowed the opening by more than they gained.
void SdlPlatform::PrepareImages(std::span<const std::span<const std::uint8_t>> pictures) {
  prefetch_.Start(pictures, DecodingWorkers());
}

int SdlPlatform::DecodingWorkers() const {
  return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()) - 1);
}

int SdlPlatform::ImageWidth(ImageHandle image) {
  auto found = graphics_.images.find(image);
  return found == graphics_.images.end() ? 0 : found->second.width;
}

int SdlPlatform::ImageHeight(ImageHandle image) {
  auto found = graphics_.images.find(image);
  return found == graphics_.images.end() ? 0 : found->second.height;
}

void SdlPlatform::FreeImage(ImageHandle image) {
  if (window_.quads) window_.quads->ForgetTexture(image);
  graphics_.images.erase(image);
  graphics_.large.erase(image);
  graphics_.undecoded.erase(image);
}

QuadHandle SdlPlatform::CreateQuad(ImageHandle image) {
  auto found = graphics_.images.find(image);
  if (found == graphics_.images.end()) return 0;
  const auto w = static_cast<float>(found->second.width), h = static_cast<float>(found->second.height);
  QuadCorners corners;
  corners[0] = {0, 0, 1000, 0, 0, 0xFFFFFF};
  corners[1] = {w, 0, 1000, 1, 0, 0xFFFFFF};
  corners[2] = {w, h, 1000, 1, 1, 0xFFFFFF};
  corners[3] = {0, h, 1000, 0, 1, 0xFFFFFF};
  const QuadHandle handle = graphics_.nextHandle++;
  graphics_.quads[handle] = {image, corners};
  return handle;
}

QuadCorners& SdlPlatform::Corners(QuadHandle quad) {
  static QuadCorners scratch;  // writes to a quad that is gone land here and are ignored
  auto found = graphics_.quads.find(quad);
  return found == graphics_.quads.end() ? scratch : found->second.second;
}

ImageHandle SdlPlatform::QuadImage(QuadHandle quad) {
  auto found = graphics_.quads.find(quad);
  return found == graphics_.quads.end() ? 0 : found->second.first;
}

void SdlPlatform::DrawQuad(QuadHandle quad, float offsetX, float offsetY, int alpha) {
  if (!window_.quads) return;
  auto found = graphics_.quads.find(quad);
  if (found == graphics_.quads.end()) return;
  auto image = graphics_.images.find(found->second.first);
  if (image == graphics_.images.end()) return;
  // A picture without a texture gets it at the flush, unless what is drawn later hides it.
  MarkDrawn(image->first);
  window_.quads->Queue({window_.quads->MadeTexture(image->first), found->second.second, offsetX, offsetY, alpha,
                        graphics_.blend, graphics_.filter, image->second.opaque, image->first});
}

void SdlPlatform::FreeQuad(QuadHandle quad) { graphics_.quads.erase(quad); }

// ---------------------------------------------------------------- input

void SdlPlatform::ReadKeyboard() {
  SDL_PumpEvents();
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const bool down =
        injected_.active ? injected_.keys[i] : input_.keyboard != nullptr && input_.keyboard[kScancodes[i]] != 0;
    input_.keysReleased[i] = (input_.keysRead[i] && !down) || input_.keysLetGoPending[i];
    input_.keysRead[i] = down;
    input_.keysLetGoPending[i] = false;
  }
  input_.fullscreenKey = input_.fullscreenKeyPending;
  input_.fullscreenKeyPending = false;
}

bool SdlPlatform::KeyHeld(Key key) { return input_.keysRead[static_cast<int>(key)]; }

bool SdlPlatform::KeyReleased(Key key) { return input_.keysReleased[static_cast<int>(key)]; }

void SdlPlatform::ReadMouse() {
  SDL_PumpEvents();
  input_.buttons = injected_.active ? injected_.buttons : SDL_GetMouseState(nullptr, nullptr);
  input_.buttonsPressed = input_.buttonsPressedPending;
  input_.buttonsReleased = input_.buttonsReleasedPending;
  input_.buttonsPressedPending = input_.buttonsReleasedPending = 0;
  const Point onScreen = PointerOnScreen();
  input_.mouseX = onScreen.x;
  input_.mouseY = onScreen.y;
  const int width = WindowInnerWidth(), height = WindowInnerHeight();
  if (width > 0 && height > 0) {
    input_.mouseX = std::clamp(input_.mouseX, 0, width - 1);
    input_.mouseY = std::clamp(input_.mouseY, 0, height - 1);
  }
  input_.wheel = input_.wheelPending;
  input_.wheelPending = 0;
}

Uint32 SdlPlatform::ButtonMaskOf(int button) {
  static constexpr Uint32 kMasks[4] = {0, SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
  return button >= 1 && button <= 3 ? kMasks[button] : 0;
}

bool SdlPlatform::MouseButtonDown(int button) { return (input_.buttons & ButtonMaskOf(button)) != 0; }

bool SdlPlatform::MouseButtonPressed(int button) { return (input_.buttonsPressed & ButtonMaskOf(button)) != 0; }

bool SdlPlatform::MouseButtonReleased(int button) { return (input_.buttonsReleased & ButtonMaskOf(button)) != 0; }

void SdlPlatform::StartWatchingInput() {
  if (input_.watching) return;
  SDL_AddEventWatch(&SdlPlatform::WatchInput, this);
  input_.watching = true;
}

// Runs as each event is queued (while events are pumped), however few events the program fetches
// per frame; latches what the next reading reports.
int SdlPlatform::WatchInput(void* self, SDL_Event* event) {
  SdlPlatform& platform = *static_cast<SdlPlatform*>(self);
  if (platform.injected_.active && IsDeviceInput(*event)) return 1;
  Input& input = platform.input_;
  switch (event->type) {
    case SDL_MOUSEWHEEL:
      input.wheelPending += event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event->wheel.y : event->wheel.y;
      break;
    case SDL_KEYDOWN: {
      const SDL_Scancode code = event->key.keysym.scancode;
      const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
      if (event->key.repeat == 0 && (code == SDL_SCANCODE_F11 || (enter && (event->key.keysym.mod & KMOD_ALT) != 0))) {
        input.fullscreenKeyPending = true;
      }
      break;
    }
    case SDL_KEYUP: {
      const Key key = KeyOf(event->key.keysym.scancode);
      if (key != Key::Count) input.keysLetGoPending[static_cast<int>(key)] = true;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      input.buttonsPressedPending |= ButtonMask(event->button.button);
      break;
    case SDL_MOUSEBUTTONUP:
      input.buttonsReleasedPending |= ButtonMask(event->button.button);
      break;
    case SDL_WINDOWEVENT:
      if (event->window.event == SDL_WINDOWEVENT_ENTER) input.pointerInWindow = true;
      if (event->window.event == SDL_WINDOWEVENT_LEAVE) input.pointerInWindow = false;
      break;
    default:
      break;
  }
  return 1;
}

void SdlPlatform::PlaceMouse(int x, int y) {
  if (injected_.active) {
    injected_.x = x;
    injected_.y = y;
    return;
  }
  const Point inWindow = ScreenToWindow(PointerFit(), x, y);
  if (window_.window) SDL_WarpMouseInWindow(window_.window, inWindow.x, inWindow.y);
}

// The game releases a captured pointer at the screen's edge.
void SdlPlatform::CaptureMouse(bool captured) {
  input_.captured = captured;
  if (!injected_.active) HoldPointer(captured);  // else the person watching keeps the real pointer
}

void SdlPlatform::HoldPointer(bool held) {
  if (window_.window) SDL_SetWindowGrab(window_.window, held ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(held ? SDL_DISABLE : SDL_ENABLE);
}

// ---------------------------------------------------------------- files

std::optional<std::vector<std::uint8_t>> SdlPlatform::ReadFile(std::string_view path) {
  return ReadWholeFile(data_.Resolve(path));
}

FileRead SdlPlatform::ReadFileWithin(std::string_view path, std::size_t limit) {
  return platform::ReadFileWithin(data_.Resolve(path), limit);
}

bool SdlPlatform::FileExists(std::string_view path) { return IsRegularFile(data_.Resolve(path)); }

std::optional<std::string> SdlPlatform::PlayerFolder(UserFolder folder) { return UserFolderPath(folder); }

std::string SdlPlatform::WriteFileAtomically(std::string_view path, std::span<const std::uint8_t> bytes) {
  return platform::WriteFileAtomically(path, bytes);
}

// ---------------------------------------------------------------- shutdown

// Silence and the window go first: closing the audio device waits for its thread to finish a
// buffer or two (some 60 ms), which the player should not see as a game that hangs on quitting.
void SdlPlatform::ReleaseAll() {
  prefetch_.Stop();
  CloseWindow();
  audio_.Close();
  graphics_.quads.clear();
  graphics_.images.clear();
  graphics_.large.clear();
  graphics_.later.clear();
  graphics_.undecoded.clear();
  if (SDL_WasInit(0) != 0) {
    SDL_DelEventWatch(&SdlPlatform::WatchInput, this);
    input_.watching = false;
    SDL_Quit();
  }
  if (lockSocket_ >= 0) {
    close(lockSocket_);
    lockSocket_ = -1;
  }
}

}  // namespace kestrava::platform
