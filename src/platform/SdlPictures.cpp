// The real platform's pictures in memory. A picture's decoded pixels go once its texture holds
// them. Large pictures (a full-screen one is 3 MB of pixels) also keep their encoded bytes, a
// tenth of that or less: those that the main loop's first frame does not draw (the loading
// screen's picture, the pictures and typefaces of later moments) give up their pixels and
// textures then, and are decoded again at their first draw (10 to 20 ms each). Once drawn in the
// main loop, a picture keeps its texture: none is decoded twice in play.
//
// The stored pictures that only the main loop draws (the sprites) are loaded by their size
// alone: the small ones are decoded on the platform's threads from the main loop's second frame
// on (or at an earlier draw), the large ones at their first draw, so that start-up neither waits
// for them nor shares the processors with their decoding.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/HeapReserve.h"
#include "platform/SdlPlatform.h"

namespace kestrava::platform {

namespace {

std::size_t PixelBytes(const RgbaImage& image) {
  return static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

}  // namespace

SdlPlatform::PictureMemory SdlPlatform::PictureInMemory(ImageHandle image) const {
  PictureMemory memory;
  auto found = graphics_.images.find(image);
  if (found == graphics_.images.end()) return memory;
  memory.pixels = !found->second.pixels.empty();
  memory.texture = window_.quads != nullptr && window_.quads->HasTexture(image);
  memory.encoded = graphics_.large.contains(image);
  return memory;
}

void SdlPlatform::KeepEncodedWhenLarge(ImageHandle handle, const RgbaImage& image, const std::uint8_t* data,
                                       std::size_t size) {
  if (PixelBytes(image) < kLargePictureBytes) return;
  LargePicture& large = graphics_.large[handle];
  large.copy.assign(data, data + size);
  large.encoded = large.copy;
}

void SdlPlatform::PrepareLaterImages(std::span<const std::span<const std::uint8_t>> pictures) {
  graphics_.later.insert(graphics_.later.end(), pictures.begin(), pictures.end());
}

bool SdlPlatform::IsLaterPicture(const std::uint8_t* data, std::size_t size) const {
  return !time_.loopStarted && std::ranges::any_of(graphics_.later, [&](std::span<const std::uint8_t> bytes) {
    return bytes.data() == data && bytes.size() == size;
  });
}

ImageHandle SdlPlatform::LoadLaterImage(std::span<const std::uint8_t> bytes) {
  const std::optional<ImageSize> size = ReadImageSize(bytes.data(), bytes.size());
  if (!size) return 0;
  const ImageHandle handle = graphics_.nextHandle++;
  RgbaImage& image = graphics_.images[handle];
  image.width = size->width;
  image.height = size->height;
  if (PixelBytes(image) >= kLargePictureBytes) {
    graphics_.large[handle].encoded = bytes;
  } else {
    graphics_.undecoded[handle] = bytes;
  }
  return handle;
}

void SdlPlatform::DecodeLaterPictures() {
  std::vector<std::span<const std::uint8_t>> pictures;
  for (const auto& [handle, bytes] : graphics_.undecoded) pictures.push_back(bytes);
  graphics_.later.clear();
  if (!pictures.empty()) prefetch_.Start(pictures, DecodingWorkers());
}

void SdlPlatform::MarkDrawn(ImageHandle handle) {
  auto large = graphics_.large.find(handle);
  if (large != graphics_.large.end()) large->second.drawnThisFrame = true;
}

SDL_Texture* SdlPlatform::PictureTexture(ImageHandle handle, RgbaImage& image) {
  auto large = graphics_.large.find(handle);
  if (large != graphics_.large.end()) {
    if (image.pixels.empty() && !window_.quads->HasTexture(handle)) {
      std::optional<RgbaImage> decoded = DecodeImage(large->second.encoded.data(), large->second.encoded.size());
      if (!decoded) return nullptr;
      image = std::move(*decoded);
    }
  } else if (auto undecoded = graphics_.undecoded.find(handle); undecoded != graphics_.undecoded.end()) {
    // Taken from the threads, or decoded here when none has reached it yet. Should it fail, the
    // picture has no pixels and draws nothing from now on.
    std::optional<RgbaImage> decoded = prefetch_.TakeOrDecode(undecoded->second.data(), undecoded->second.size());
    graphics_.undecoded.erase(undecoded);
    if (decoded) image = std::move(*decoded);
  }
  SDL_Texture* texture = window_.quads->Texture(handle, image);
  if (texture != nullptr && !image.pixels.empty()) PixelBuffer().swap(image.pixels);
  return texture;
}

// A status frame of the loading screen is over: what the main loop's first frame draws is what counts.
void SdlPlatform::EndPictureFrame() {
  if (time_.loopStarted) return;
  for (auto& [handle, picture] : graphics_.large) picture.drawnThisFrame = false;
}

// Loading is over when the main loop's first frame is drawn: before the frame is flushed, the
// large pictures that it does not draw give up their pixels and textures. The textures are set
// aside for the frame's pictures that have none yet to take (the loading screen's picture has the
// size of the menu's background).
void SdlPlatform::SettlePictures() {
  if (!window_.quads) return;
  for (const auto& [handle, picture] : graphics_.large) {
    if (picture.drawnThisFrame) continue;
    window_.quads->SetTextureAside(handle);
    PixelBuffer().swap(graphics_.images[handle].pixels);
  }
}

// After the second frame, what is left of loading goes: the texture set aside, and what the heap
// holds unused.
void SdlPlatform::SettleAfterLoading() {
  if (window_.quads) window_.quads->DropSpareTextures();
  EndHeapReserve();
}

}  // namespace kestrava::platform
