// The real platform's pictures in memory. A picture's decoded pixels go once its texture holds
// them. Large pictures (a full-screen one is 3 MB of pixels) also keep their encoded bytes, a
// tenth of that or less: those that the main loop's first frame does not draw (the loading
// screen's picture, the pictures and typefaces of later moments) give up their pixels and
// textures then, and are decoded again at their first draw (10 to 20 ms each). Once drawn in the
// main loop, a picture keeps its texture: none is decoded twice in play.
#include <malloc.h>

#include <optional>
#include <utility>
#include <vector>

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
  graphics_.large[handle].encoded.assign(data, data + size);
}

SDL_Texture* SdlPlatform::PictureTexture(ImageHandle handle, RgbaImage& image) {
  auto large = graphics_.large.find(handle);
  if (large != graphics_.large.end()) {
    large->second.drawnThisFrame = true;
    if (image.pixels.empty() && !window_.quads->HasTexture(handle)) {
      std::optional<RgbaImage> decoded = DecodeImage(large->second.encoded.data(), large->second.encoded.size());
      if (!decoded) return nullptr;
      image.pixels = std::move(decoded->pixels);
    }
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

// Loading is over when the main loop presents its first frame: the large pictures that it did
// not draw give up their pixels and textures, and the heap gives back to the system what loading
// left free.
void SdlPlatform::SettleAfterLoading() {
  for (const auto& [handle, picture] : graphics_.large) {
    if (picture.drawnThisFrame) continue;
    window_.quads->ForgetTexture(handle);
    PixelBuffer().swap(graphics_.images[handle].pixels);
  }
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace kestrava::platform
