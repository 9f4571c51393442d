// Image decoding (PNG with alpha, JPEG) into 8-bit RGBA pixels, and PNG writing for tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrava::platform {

// An allocator whose resize leaves new elements as they are: a decoder writes every byte of a
// picture, and zero-filling its fresh memory first would only touch it twice.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <typename U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};
using PixelBuffer = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

struct RgbaImage {
  int width = 0;
  int height = 0;
  PixelBuffer pixels;   // width * height * 4 bytes, rows top to bottom, R G B A
  bool opaque = false;  // every alpha is 255
};

// The largest pictures decoded: 4096 x 4096 pixels (64 MB of RGBA), and no side beyond 16384.
inline constexpr std::uint64_t kMaxImagePixels = 4096ull * 4096ull;
inline constexpr std::uint64_t kMaxImageSide = 16384;

// PNG or JPEG by their signatures; nullopt when the bytes can't be decoded, when the picture is
// larger than the limits above, or when there is no memory for its pixels. Never throws.
std::optional<RgbaImage> DecodeImage(const std::uint8_t* data, std::size_t size);

struct ImageSize {
  int width = 0;
  int height = 0;
};

// The size DecodeImage would give these bytes, read from their header alone (the pixels are not
// decoded, so damage after the header goes unseen); nullopt where DecodeImage refuses the header.
std::optional<ImageSize> ReadImageSize(const std::uint8_t* data, std::size_t size);

// Small files take the longest; fast ones suit pictures taken often, such as screenshots.
enum class PngCompression { Small, Fast };
bool WritePng(const std::string& path, const RgbaImage& image, PngCompression compression = PngCompression::Small);

}  // namespace kestrava::platform
