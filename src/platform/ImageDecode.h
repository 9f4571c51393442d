// Image decoding (PNG with alpha, JPEG) into 8-bit RGBA pixels, and PNG writing for tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrava::platform {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows top to bottom, R G B A
  bool opaque = false;               // every alpha is 255
};

// The largest pictures decoded: 4096 x 4096 pixels (64 MB of RGBA), and no side beyond 16384.
inline constexpr std::uint64_t kMaxImagePixels = 4096ull * 4096ull;
inline constexpr std::uint64_t kMaxImageSide = 16384;

// PNG or JPEG by their signatures; nullopt when the bytes can't be decoded, when the picture is
// larger than the limits above, or when there is no memory for its pixels. Never throws.
std::optional<RgbaImage> DecodeImage(const std::uint8_t* data, std::size_t size);

// Small files take the longest; fast ones suit pictures taken often, such as screenshots.
enum class PngCompression { Small, Fast };
bool WritePng(const std::string& path, const RgbaImage& image, PngCompression compression = PngCompression::Small);

}  // namespace kestrava::platform
