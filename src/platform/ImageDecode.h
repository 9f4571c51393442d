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
};

// PNG or JPEG by their signatures; nullopt when the bytes can't be decoded.
std::optional<RgbaImage> DecodeImage(const std::uint8_t* data, std::size_t size);

// Small files take the longest; fast ones suit pictures taken often, such as screenshots.
enum class PngCompression { Small, Fast };
bool WritePng(const std::string& path, const RgbaImage& image, PngCompression compression = PngCompression::Small);

}  // namespace kestrava::platform
