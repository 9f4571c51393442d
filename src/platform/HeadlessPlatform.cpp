/*
 * Carries out the platform interface with no window or audio device. Tests drive input through
 * setters, and ReadKeyboard and ReadMouse take a snapshot of it once per frame. Drawing is
 * recorded as lists of DrawnQuad that Present swaps, and sound calls are logged while each
 * channel's state is tracked. A virtual clock advances under the frame cap. Pixels are rendered
 * only on request, on an SDL software Canvas: for one screenshot from the recorded quads, or for
 * every draw once DrawOntoPicture installs one. Files come from an in-memory table first, then
 * from the data folder.
 */
#include "platform/HeadlessPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/QuadRenderer.h"

namespace kestrava::platform {

// A fixed seed makes Random repeat the same numbers on every run.
HeadlessPlatform::HeadlessPlatform(std::uint32_t seed) : random_(seed) {}

HeadlessPlatform::~HeadlessPlatform() = default;

namespace {

// Clamps the point into a width x height area (nothing when there is no area).
void ClampInto(int& x, int& y, int width, int height) {
  // With no area the point is left unchanged.
  if (width <= 0 || height <= 0) return;
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
}

}  // namespace

void HeadlessPlatform::SetKeyDown(Key key, bool down) {
  const int i = static_cast<int>(key);
  // keysLetGo_ remembers a release that happened between reads, so pressing and letting go before
  // ReadKeyboard still reports a release.
  if (keysNow_[i] && !down) keysLetGo_[i] = true;
  keysNow_[i] = down;
}

void HeadlessPlatform::SetMousePosition(int x, int y) {
  // While the mouse is captured, positions are kept inside the window, or inside the desktop in
  // fullscreen.
  if (mouseCaptured_) ClampToWindow(x, y);
  mouseX_ = x;
  mouseY_ = y;
}

void HeadlessPlatform::SetDesktopSize(int width, int height) {
  desktopWidth_ = width;
  desktopHeight_ = height;
}

void HeadlessPlatform::SetPlayerFolders(std::string settings, std::string savedGames) {
  settingsFolder_ = std::move(settings);
  savedGamesFolder_ = std::move(savedGames);
}

ScreenFit HeadlessPlatform::Fit() const {
  // In fullscreen the window's size is fitted into the desktop; in a window it is fitted into
  // itself.
  if (fullscreen_) return FitScreen(desktopWidth_, desktopHeight_, windowWidth_, windowHeight_);
  return FitScreen(windowWidth_, windowHeight_, windowWidth_, windowHeight_);
}

void HeadlessPlatform::ClampToWindow(int& x, int& y) const {
  if (fullscreen_) {
    ClampInto(x, y, desktopWidth_, desktopHeight_);
  } else {
    ClampInto(x, y, windowWidth_, windowHeight_);
  }
}

bool HeadlessPlatform::SetFullscreen(bool on) {
  if (!windowOpen_) return false;
  // The pointer stays over the same screen pixel, as it stays where it is on a real desktop only
  // as far as the window system lets it; tests place it afresh anyway.
  const Point onScreen = PointerOnScreen();
  fullscreen_ = on;
  const Point inWindow = ScreenToWindow(Fit(), onScreen.x, onScreen.y);
  mouseX_ = inWindow.x;
  mouseY_ = inWindow.y;
  if (mouseCaptured_) ClampToWindow(mouseX_, mouseY_);
  return true;
}

void HeadlessPlatform::PlaceMouse(int x, int y) {
  const Point inWindow = ScreenToWindow(Fit(), x, y);
  SetMousePosition(inWindow.x, inWindow.y);
}

void HeadlessPlatform::SetMouseButtonDown(int button, bool down) {
  // Only buttons 1 to 3 exist; any other number is ignored.
  if (button < 1 || button > 3) return;
  // Edges are recorded only when the state changes, and ReadMouse clears them.
  if (down && !buttonsNow_[button]) buttonsWentDown_[button] = true;
  if (!down && buttonsNow_[button]) buttonsWentUp_[button] = true;
  buttonsNow_[button] = down;
}

void HeadlessPlatform::CaptureMouse(bool captured) {
  mouseCaptured_ = captured;
  if (captured) ClampToWindow(mouseX_, mouseY_);
}

void HeadlessPlatform::FinishChannel(ChannelHandle channel) {
  auto found = channels_.find(channel);
  // An unknown handle is ignored.
  if (found != channels_.end()) found->second.status = ChannelStatus::Stopped;
}

void HeadlessPlatform::FinishAllChannels() {
  for (auto& [handle, channel] : channels_) channel.status = ChannelStatus::Stopped;
}

void HeadlessPlatform::ForgetFinishedChannels() {
  // Once removed, a channel's status reads Unknown rather than Stopped.
  std::erase_if(channels_, [](const auto& entry) { return entry.second.status == ChannelStatus::Stopped; });
}

// The storage goes too: a long run that clears its records keeps none of their high-water marks.
void HeadlessPlatform::ClearRecords() {
  // Swapping with an empty vector frees the capacity as well, which clear() would keep.
  std::vector<Message>().swap(messages_);
  std::vector<DrawnQuad>().swap(drawing_);
  std::vector<DrawnQuad>().swap(presented_);
  std::vector<SoundCall>().swap(soundCalls_);
  presentCount_ = 0;
}

int HeadlessPlatform::ChannelPan(ChannelHandle channel) const {
  auto found = channels_.find(channel);
  // An unknown channel reads as pan 0; ChannelVolume likewise reads 0.
  return found == channels_.end() ? 0 : found->second.pan;
}

int HeadlessPlatform::ChannelVolume(ChannelHandle channel) const {
  auto found = channels_.find(channel);
  return found == channels_.end() ? 0 : found->second.volume;
}

const RgbaImage* HeadlessPlatform::ImagePixels(ImageHandle image) const {
  auto found = images_.find(image);
  return found == images_.end() ? nullptr : &found->second;
}

// An offscreen picture under SDL's software renderer.
struct HeadlessPlatform::Canvas {
  Canvas(int width, int height) : width(width), height(height) {
    // Each step runs only if the one before it succeeded, so Ready is false when any of them
    // failed.
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer != nullptr) quads = std::make_unique<QuadRenderer>(renderer);
  }
  ~Canvas() {
    quads.reset();  // its textures go before their renderer
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Ready() const { return quads != nullptr; }
  void Clear(std::uint32_t rgb) {
    SDL_SetRenderDrawColor(renderer, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 255);
    SDL_RenderClear(renderer);
  }
  bool Write(const std::string& path) {
    // Presenting makes the software renderer finish its work, so the surface holds the frame's
    // pixels.
    SDL_RenderPresent(renderer);
    RgbaImage shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(std::size_t(width) * height * 4);
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
      // The pitch may be larger than width * 4, so rows are copied one at a time.
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch;
      std::copy(row, row + width * 4, shot.pixels.begin() + std::size_t(y) * width * 4);
    }
    SDL_UnlockSurface(surface);
    // Every alpha byte is set to 255, so the saved picture is opaque.
    for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255;
    return WritePng(path, shot, PngCompression::Fast);
  }

  int width, height;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<QuadRenderer> quads;
  int unflushed = 0;  // quads the renderer may still hold in its batch
};

void HeadlessPlatform::DrawOnto(Canvas& canvas, const DrawnQuad& drawn) {
  const RgbaImage* image = ImagePixels(drawn.image);
  if (image == nullptr) return;
  QuadRenderer& quads = *canvas.quads;
  quads.Draw({quads.Texture(drawn.image, *image), drawn.corners, drawn.offsetX, drawn.offsetY, drawn.alpha, drawn.blend,
              drawn.filter, image->opaque});
  // A renderer that batches would otherwise keep every quad of the frame until presenting.
  constexpr int kFlushEvery = 4096;
  // The counter resets after each flush, so a flush comes every 4096 quads.
  if (++canvas.unflushed == kFlushEvery) {
    SDL_RenderFlush(canvas.renderer);
    canvas.unflushed = 0;
  }
}

bool HeadlessPlatform::SaveScreenshot(const std::string& path, int width, int height) {
  // An installed canvas already holds the frame, so width and height are ignored.
  if (canvas_ != nullptr) return canvas_->Write(path);
  Canvas canvas(width, height);
  if (!canvas.Ready()) return false;
  canvas.Clear(clearColor_);
  // The last presented frame is drawn; if none has been presented yet, the quads drawn so far are
  // used.
  for (const DrawnQuad& drawn : presented_.empty() ? drawing_ : presented_) DrawOnto(canvas, drawn);
  return canvas.Write(path);
}

bool HeadlessPlatform::DrawOntoPicture(int width, int height) {
  auto canvas = std::make_unique<Canvas>(width, height);
  if (!canvas->Ready()) return false;
  canvas->Clear(clearColor_);
  // A canvas is installed only once it is ready; it replaces any earlier one.
  canvas_ = std::move(canvas);
  return true;
}

void HeadlessPlatform::FreeImage(ImageHandle image) {
  // The renderer's cached texture for the image is dropped along with its pixels.
  if (canvas_ != nullptr) canvas_->quads->ForgetTexture(image);
  images_.erase(image);
}

int HeadlessPlatform::Random(int max) {
  if (max <= 0) return 0;
  // The range includes max: Random(3) gives 0 to 3.
  return std::uniform_int_distribution<int>(0, max)(random_);
}

bool HeadlessPlatform::AcquireInstanceLock(std::string_view) { return !lockHeldElsewhere_; }

void HeadlessPlatform::MessageBox(std::string_view title, std::string_view text) {
  messages_.push_back({std::string(title), std::string(text)});
}

// Exiting throws ProcessExit, so a test can catch it and read the code.
void HeadlessPlatform::ExitProcess(int code) { throw ProcessExit{code}; }

std::string HeadlessPlatform::CurrentDirectory() {
  // A set data folder stands as the current directory.
  return data_.Folder().empty() ? std::filesystem::current_path().string() : data_.Folder();
}

bool HeadlessPlatform::OpenWindow(int width, int height, std::string_view title) {
  // A test can make window opening fail through failingSteps_.
  if (failingSteps_.contains(InitStep::Window)) return false;
  windowOpen_ = true;
  windowWidth_ = width;
  windowHeight_ = height;
  title_ = title;
  return true;
}

WindowEvent HeadlessPlatform::NextWindowEvent() {
  // An empty queue gives a default event.
  if (events_.empty()) return {};
  WindowEvent event = events_.front();
  events_.erase(events_.begin());
  return event;
}

void HeadlessPlatform::ClearScreen(std::uint32_t rgb) {
  clearColor_ = rgb;
  // Clearing starts the record of a new frame.
  drawing_.clear();
  if (canvas_ != nullptr) canvas_->Clear(rgb);
}

void HeadlessPlatform::SetFrameCap(int framesPerSecond) {
  frameCap_ = framesPerSecond;
  // The due time is counted in clock units times the frame rate, so the sum stays exact.
  nextFrameDue_ = static_cast<std::int64_t>(clock_) * framesPerSecond;
}

// Like the real frame cap, presenting waits for the frame's due time: the virtual clock moves on.
void HeadlessPlatform::Present() {
  if (frameCap_ > 0) {
    // Each frame adds 1000 to the due time, so one frame lasts 1000 / cap clock units. At cap 60
    // from clock 0, the due time becomes 1000 and the clock ceil(1000/60) = 17; next frame, 2000
    // and 34. A clock that is already past the due time does not move.
    nextFrameDue_ = std::max(nextFrameDue_ + 1000, static_cast<std::int64_t>(clock_) * frameCap_);
    clock_ = static_cast<std::uint64_t>((nextFrameDue_ + frameCap_ - 1) / frameCap_);
  }
  PresentNow();
}

void HeadlessPlatform::PresentNow() {
  // Swapped, not moved: both records keep their capacity, so steady frames allocate nothing.
  std::swap(presented_, drawing_);
  // After the swap, drawing_ holds the older frame, which is cleared for the new one.
  drawing_.clear();
  ++presentCount_;
}

ImageHandle HeadlessPlatform::LoadImage(const std::uint8_t* data, std::size_t size) {
  // The picture is taken from what PrepareImages already decoded, or decoded now; a failure gives
  // handle 0.
  std::optional<RgbaImage> image = prefetch_.TakeOrDecode(data, size);
  if (!image) return 0;
  // Images, quads and channels share one counter, so their handles never collide.
  const ImageHandle handle = nextHandle_++;
  images_[handle] = std::move(*image);
  return handle;
}

// Decoded ahead like on the real platform, so that tests run the same path.
void HeadlessPlatform::PrepareImages(std::span<const std::span<const std::uint8_t>> pictures) {
  prefetch_.Start(pictures, 2);
}

int HeadlessPlatform::ImageWidth(ImageHandle image) {
  const RgbaImage* pixels = ImagePixels(image);
  return pixels ? pixels->width : 0;
}

int HeadlessPlatform::ImageHeight(ImageHandle image) {
  const RgbaImage* pixels = ImagePixels(image);
  return pixels ? pixels->height : 0;
}

QuadHandle HeadlessPlatform::CreateQuad(ImageHandle image) {
  const RgbaImage* pixels = ImagePixels(image);
  if (pixels == nullptr) return 0;
  const auto w = static_cast<float>(pixels->width), h = static_cast<float>(pixels->height);
  // The corners run clockwise from the top left over the image's full size, with texture
  // coordinates from 0 to 1.
  Quad quad{image, {}};
  quad.corners[0] = {0, 0, 1000, 0, 0, 0xFFFFFF};
  quad.corners[1] = {w, 0, 1000, 1, 0, 0xFFFFFF};
  quad.corners[2] = {w, h, 1000, 1, 1, 0xFFFFFF};
  quad.corners[3] = {0, h, 1000, 0, 1, 0xFFFFFF};
  const QuadHandle handle = nextHandle_++;
  quads_[handle] = quad;
  return handle;
}

QuadCorners& HeadlessPlatform::Corners(QuadHandle quad) {
  static QuadCorners scratch;  // writes to a quad that is gone land here and are ignored
  auto found = quads_.find(quad);
  return found == quads_.end() ? scratch : found->second.corners;
}

ImageHandle HeadlessPlatform::QuadImage(QuadHandle quad) {
  auto found = quads_.find(quad);
  return found == quads_.end() ? 0 : found->second.image;
}

void HeadlessPlatform::DrawQuad(QuadHandle quad, float offsetX, float offsetY, int alpha) {
  auto found = quads_.find(quad);
  if (found == quads_.end()) return;
  // The blend and filter in effect right now are stored with the draw.
  const DrawnQuad drawn{quad, found->second.image, found->second.corners, offsetX, offsetY, alpha, blend_, filter_};
  // With a canvas, quads are drawn at once and never recorded, so presented_ stays empty.
  if (canvas_ != nullptr) {
    DrawOnto(*canvas_, drawn);
  } else {
    drawing_.push_back(drawn);
  }
}

void HeadlessPlatform::ReadKeyboard() {
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    // A key counts as released if it was down at the last read and is up now, or if it was let go
    // and pressed again in between.
    keysReleased_[i] = (keysRead_[i] && !keysNow_[i]) || keysLetGo_[i];
    keysRead_[i] = keysNow_[i];
    keysLetGo_[i] = false;
  }
  fullscreenKeyRead_ = fullscreenKeyPending_;
  fullscreenKeyPending_ = false;
}

void HeadlessPlatform::ReadMouse() {
  const Point onScreen = PointerOnScreen();
  mouseReadX_ = onScreen.x;
  mouseReadY_ = onScreen.y;
  // The point is clamped to the window, even in fullscreen.
  ClampInto(mouseReadX_, mouseReadY_, windowWidth_, windowHeight_);
  for (int b = 1; b <= 3; ++b) {
    buttonsRead_[b] = buttonsNow_[b];
    buttonsPressed_[b] = buttonsWentDown_[b];
    buttonsReleased_[b] = buttonsWentUp_[b];
    buttonsWentDown_[b] = buttonsWentUp_[b] = false;
  }
  // The wheel turns gathered since the last read are handed over and reset to 0.
  wheelRead_ = pendingWheel_;
  pendingWheel_ = 0;
}

bool HeadlessPlatform::MouseButtonDown(int button) { return button >= 1 && button <= 3 && buttonsRead_[button]; }

bool HeadlessPlatform::MouseButtonPressed(int button) { return button >= 1 && button <= 3 && buttonsPressed_[button]; }

bool HeadlessPlatform::MouseButtonReleased(int button) {
  return button >= 1 && button <= 3 && buttonsReleased_[button];
}

bool HeadlessPlatform::LoadSound(int id, std::string_view path, int flags) {
  soundCalls_.push_back({SoundCall::Load, id, 0, flags, std::string(path)});
  std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
  // Only the first four bytes, "OggS" or "fLaC", are checked; nothing is decoded.
  const bool decodable = bytes && bytes->size() >= 4 &&
                         (std::equal(bytes->begin(), bytes->begin() + 4, "OggS") ||
                          std::equal(bytes->begin(), bytes->begin() + 4, "fLaC"));
  if (!decodable) {
    // A failed load also forgets any earlier sound that had this id.
    sounds_.erase(id);
    return false;
  }
  sounds_[id] = std::string(path);
  return true;
}

ChannelHandle HeadlessPlatform::PlaySound(int id, int flags) {
  // An unknown id gives 0, and no Play call is logged.
  if (!sounds_.contains(id)) return 0;
  const ChannelHandle handle = nextHandle_++;
  // A new channel plays at pan 0 and volume 100.
  channels_[handle] = {id, ChannelStatus::Playing, 0, 100};
  soundCalls_.push_back({SoundCall::Play, id, handle, flags, {}});
  return handle;
}

ChannelStatus HeadlessPlatform::GetChannelStatus(ChannelHandle channel) {
  auto found = channels_.find(channel);
  return found == channels_.end() ? ChannelStatus::Unknown : found->second.status;
}

void HeadlessPlatform::SetChannelPan(ChannelHandle channel, int pan) {
  // The call is logged even when the channel is unknown.
  soundCalls_.push_back({SoundCall::Pan, 0, channel, pan, {}});
  auto found = channels_.find(channel);
  if (found != channels_.end()) found->second.pan = pan;
}

void HeadlessPlatform::SetChannelVolume(ChannelHandle channel, int volume) {
  soundCalls_.push_back({SoundCall::Volume, 0, channel, volume, {}});
  auto found = channels_.find(channel);
  if (found != channels_.end()) found->second.volume = volume;
}

void HeadlessPlatform::StopChannel(ChannelHandle channel) {
  soundCalls_.push_back({SoundCall::Stop, 0, channel, 0, {}});
  FinishChannel(channel);
}

void HeadlessPlatform::FreeSound(int id) {
  soundCalls_.push_back({SoundCall::Free, id, 0, 0, {}});
  sounds_.erase(id);
  for (auto& [handle, channel] : channels_) {
    // Channels playing the sound are stopped but kept, so their status reads Stopped.
    if (channel.sound == id) channel.status = ChannelStatus::Stopped;
  }
}

void HeadlessPlatform::FreeAllSounds() {
  while (!sounds_.empty()) FreeSound(sounds_.begin()->first);
}

std::optional<std::vector<std::uint8_t>> HeadlessPlatform::ReadFile(std::string_view path) {
  auto found = files_.find(path);
  // Table entries take precedence over the disk, and they are matched on the path as given,
  // without resolving it.
  if (found != files_.end()) return found->second;
  return ReadWholeFile(data_.Resolve(path));
}

FileRead HeadlessPlatform::ReadFileWithin(std::string_view path, std::size_t limit) {
  auto found = files_.find(path);
  if (found == files_.end()) return platform::ReadFileWithin(data_.Resolve(path), limit);
  // The limit applies to table entries too.
  if (found->second.size() > limit) return {std::nullopt, FileProblem::TooLarge};
  return {found->second, FileProblem::None};
}

bool HeadlessPlatform::FileExists(std::string_view path) {
  return files_.contains(path) || IsRegularFile(data_.Resolve(path));
}

std::optional<std::string> HeadlessPlatform::PlayerFolder(UserFolder folder) {
  return folder == UserFolder::Settings ? settingsFolder_ : savedGamesFolder_;
}

std::string HeadlessPlatform::WriteFileAtomically(std::string_view path, std::span<const std::uint8_t> bytes) {
  return platform::WriteFileAtomically(path, bytes);
}

void HeadlessPlatform::ReleaseAll() {
  // The prefetch stops first, and the canvas goes before the images its textures came from;
  // freeing the sounds logs a Free call for each.
  prefetch_.Stop();
  canvas_.reset();
  quads_.clear();
  images_.clear();
  FreeAllSounds();
  windowOpen_ = false;
}

}  // namespace kestrava::platform
