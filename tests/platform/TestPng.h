// PNG files made in memory for tests.
#pragma once

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Files.h"
#include "platform/ImageDecode.h"

namespace kestrava::platform::testing {

inline void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PNG that says how large it is and holds no pixels: enough to be judged by its size.
inline std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutBigEndian(png, 13);
  const std::size_t type = png.size();
  png.insert(png.end(), {'I', 'H', 'D', 'R'});
  PutBigEndian(png, width);
  PutBigEndian(png, height);
  png.insert(png.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  PutBigEndian(png, static_cast<std::uint32_t>(crc32(0, png.data() + type, 17)));
  PutBigEndian(png, 0);
  png.insert(png.end(), {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  return png;
}

// The picture as a PNG file's bytes; empty when it could not be written. The scratch file is named
// per process (several test programs may run at once) and removed after reading.
inline std::vector<std::uint8_t> PngFileBytes(const RgbaImage& image) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kestrava-test-" + std::to_string(::getpid()) + ".png");
  if (!WritePng(path.string(), image)) return {};
  std::vector<std::uint8_t> bytes = ReadWholeFile(path.string()).value_or(std::vector<std::uint8_t>{});
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return bytes;
}

// A plain opaque white PNG of the size.
inline std::vector<std::uint8_t> PngBytes(int width, int height) {
  return PngFileBytes({width, height, PixelBuffer(static_cast<std::size_t>(width * height * 4), 0xFF)});
}

}  // namespace kestrava::platform::testing
