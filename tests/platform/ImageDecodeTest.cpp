#include <gtest/gtest.h>

#include <vector>

#include "platform/ImageDecode.h"
#include "platform/TestPng.h"

namespace kestrava::platform {
namespace {

// A 2 x 1 RGBA picture written and read back keeps its pixels, alpha included.
TEST(ImageDecode, PngRoundTripKeepsAlpha) {
  RgbaImage image{2, 1, {255, 0, 0, 255, 0, 0, 255, 64}};
  const std::vector<std::uint8_t> bytes = testing::PngFileBytes(image);
  ASSERT_FALSE(bytes.empty());
  const auto decoded = DecodeImage(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 2);
  EXPECT_EQ(decoded->height, 1);
  EXPECT_EQ(decoded->pixels, image.pixels);

  // Every truncation of the file fails cleanly or decodes; none crashes.
  for (std::size_t size = 0; size < bytes.size(); ++size) DecodeImage(bytes.data(), size);
}

TEST(ImageDecode, UnknownOrDamagedDataGivesNothing) {
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {}, {'G', 'I', 'F', '8'}, {0xFF, 0xD8, 0xFF, 0xE0, 0, 16}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0}};
  for (const auto& input : inputs) EXPECT_FALSE(DecodeImage(input.data(), input.size())) << input.size();
}

TEST(ImageDecode, PicturesLargerThanAnyOfTheGameAreRefused) {
  for (const auto& [width, height] : {std::pair{16000u, 16000u}, {4097u, 4096u}, {16385u, 1u}, {0x7FFFFFFFu, 2u}}) {
    const auto png = testing::PngHeader(width, height);
    EXPECT_FALSE(DecodeImage(png.data(), png.size())) << width << " x " << height;
  }
}

TEST(ImageDecode, KnowsWhetherEveryPixelIsOpaque) {
  for (const auto& [alpha, opaque] : {std::pair{255, true}, {254, false}}) {
    RgbaImage image{2, 2, PixelBuffer(16, 200)};
    for (int i = 3; i < 16; i += 4) image.pixels[static_cast<std::size_t>(i)] = 255;
    image.pixels[7] = static_cast<std::uint8_t>(alpha);
    const std::vector<std::uint8_t> bytes = testing::PngFileBytes(image);
    ASSERT_FALSE(bytes.empty());
    const auto decoded = DecodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->opaque, opaque) << alpha;
  }
}

}  // namespace
}  // namespace kestrava::platform
