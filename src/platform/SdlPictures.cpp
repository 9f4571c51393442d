// The real platform's pictures in memory. A picture's decoded pixels go once its texture holds
// them. Large pictures (a full-screen one is 3 MB of pixels) also keep their encoded bytes, a
// tenth of that, so that their pixels need not wait in memory for a first draw that may never
// come, and so that their textures can be given back: at most kLargeTextureBytes of them stay,
// the least recently drawn going first (never one drawn in the frame being built). Drawing a large
// picture that has neither pixels nor a texture decodes it again.
#include <malloc.h>

#include <algorithm>

#include "platform/SdlPlatform.h"

namespace kestrava::platform {

namespace {

std::size_t PixelBytes(const RgbaImage& image) {
  return static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

}  // namespace

void SdlPlatform::KeepEncodedWhenLarge(ImageHandle handle, const RgbaImage& image, const std::uint8_t* data,
                                       std::size_t size) {
  if (PixelBytes(image) < kLargePictureBytes) return;
  graphics_.large[handle].encoded.assign(data, data + size);
}

SDL_Texture* SdlPlatform::PictureTexture(ImageHandle handle, RgbaImage& image) {
  auto large = graphics_.large.find(handle);
  if (large != graphics_.large.end()) {
    large->second.lastDrawn = time_.framesShown;
    if (!window_.quads->HasTexture(handle)) {
      if (image.pixels.empty()) {
        std::optional<RgbaImage> decoded = DecodeImage(large->second.encoded.data(), large->second.encoded.size());
        if (!decoded) return nullptr;
        image.pixels = std::move(decoded->pixels);
      }
      MakeRoomForLargeTexture(PixelBytes(image));
    }
  }
  SDL_Texture* texture = window_.quads->Texture(handle, image);
  if (texture != nullptr && !image.pixels.empty()) std::vector<std::uint8_t>().swap(image.pixels);
  return texture;
}

void SdlPlatform::MakeRoomForLargeTexture(std::size_t bytes) {
  std::size_t held = 0;
  for (const auto& [handle, picture] : graphics_.large) {
    if (window_.quads->HasTexture(handle)) held += PixelBytes(graphics_.images[handle]);
  }
  while (held + bytes > kLargeTextureBytes) {
    auto oldest = graphics_.large.end();
    for (auto it = graphics_.large.begin(); it != graphics_.large.end(); ++it) {
      if (it->second.lastDrawn == time_.framesShown || !window_.quads->HasTexture(it->first)) continue;
      if (oldest == graphics_.large.end() || it->second.lastDrawn < oldest->second.lastDrawn) oldest = it;
    }
    if (oldest == graphics_.large.end()) return;  // all drawn in this frame: the budget gives way
    window_.quads->ForgetTexture(oldest->first);
    held -= PixelBytes(graphics_.images[oldest->first]);
  }
}

// Loading is over when the main loop presents its first frame: the large pictures not drawn by
// then drop their pixels, and the heap gives back to the system what loading left free.
void SdlPlatform::SettleAfterLoading() {
  if (time_.loadingSettled) return;
  time_.loadingSettled = true;
  for (const auto& [handle, picture] : graphics_.large) {
    RgbaImage& image = graphics_.images[handle];
    if (!image.pixels.empty()) std::vector<std::uint8_t>().swap(image.pixels);
  }
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace kestrava::platform
