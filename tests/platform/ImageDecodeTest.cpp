/*
 * Checks DecodeImage and ReadImageSize on PNG and JPEG bytes. A round trip through
 * testing::PngFileBytes keeps RGBA pixels, and unknown, cut or damaged input gives an empty result
 * without crashing. Headers with oversized dimensions are refused by both functions alike. The
 * opaque flag follows the alpha channel. JpegBytes builds a JPEG in memory with libjpeg, so that
 * the header-only size can be compared with the decoded size for both formats.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/ImageDecode.h"
#include "platform/TestPng.h"

namespace kestrava::platform {
namespace {

// A 2 x 1 RGBA picture written and read back keeps its pixels, alpha included.
TEST(ImageDecode, PngRoundTripKeepsAlpha) {
  // Pixels are four bytes, RGBA: opaque red, then blue with alpha 64, so a dropped alpha would
  // change the bytes.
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
  // The inputs are empty bytes, a short run of bytes that is no supported picture, and two runs
  // that start like a header and stop. The failure message names each input by its size.
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {}, {'G', 'I', 'F', '8'}, {0xFF, 0xD8, 0xFF, 0xE0, 0, 16}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0}};
  for (const auto& input : inputs) EXPECT_FALSE(DecodeImage(input.data(), input.size())) << input.size();
}

TEST(ImageDecode, PicturesLargerThanAnyOfTheGameAreRefused) {
  // Only a header is built, so each refusal must come from the stated size before any pixel data.
  // The last case's width times 2 times 4 bytes is beyond 32-bit range.
  for (const auto& [width, height] : {std::pair{16000u, 16000u}, {4097u, 4096u}, {16385u, 1u}, {0x7FFFFFFFu, 2u}}) {
    const auto png = testing::PngHeader(width, height);
    EXPECT_FALSE(DecodeImage(png.data(), png.size())) << width << " x " << height;
  }
}

// A grey JPEG of the given size, written in memory.
std::vector<std::uint8_t> JpegBytes(int width, int height) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // jpeg_std_error installs libjpeg's default handler, which exits the process on a fatal error
  // rather than returning.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows buffer itself and sets size by jpeg_finish_compress; the bytes are
  // copied out before buffer is released with free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3, 128);
  // One row is written per call until next_scanline reaches the height; the same grey row serves
  // every line.
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

// The size read from the header alone is the decoded picture's; what decoding refuses by its
// header is refused alike.
TEST(ImageDecode, TheSizeFromTheHeaderIsTheDecodedSize) {
  const std::vector<std::uint8_t> png = testing::PngFileBytes(RgbaImage{3, 2, PixelBuffer(24, 90)});
  // A width of 17 and a height of 5 are not whole multiples of JPEG's 8-pixel blocks, so a size
  // rounded up to blocks would show here.
  const std::vector<std::uint8_t> jpeg = JpegBytes(17, 5);
  for (const std::vector<std::uint8_t>* bytes : {&png, &jpeg}) {
    const auto size = ReadImageSize(bytes->data(), bytes->size());
    const auto decoded = DecodeImage(bytes->data(), bytes->size());
    ASSERT_TRUE(size);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(size->width, decoded->width);
    EXPECT_EQ(size->height, decoded->height);
  }
  EXPECT_EQ(ReadImageSize(jpeg.data(), jpeg.size())->width, 17);
  // The header that DecodeImage refuses above is refused by ReadImageSize too.
  const auto tooLarge = testing::PngHeader(4097, 4096);
  EXPECT_FALSE(ReadImageSize(tooLarge.data(), tooLarge.size()));
  for (const std::vector<std::uint8_t>& junk :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE0},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 12)}) {
    // The junk includes a 12-byte prefix of the valid PNG, which stops before the picture's size.
    EXPECT_FALSE(ReadImageSize(junk.data(), junk.size())) << junk.size();
  }
  // A null pointer with zero length is refused like any empty input.
  EXPECT_FALSE(ReadImageSize(nullptr, 0));
}

TEST(ImageDecode, KnowsWhetherEveryPixelIsOpaque) {
  for (const auto& [alpha, opaque] : {std::pair{255, true}, {254, false}}) {
    // A 2 x 2 picture is 16 bytes, all 200. Every fourth byte from index 3 is alpha and becomes
    // 255. Index 7, the second pixel's alpha, then gets 255 or 254, so one step below full alpha
    // makes the picture not opaque.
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
