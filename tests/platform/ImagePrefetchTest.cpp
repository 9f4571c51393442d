// Pictures decoded ahead on worker threads come back as if decoded when they are loaded.
#include <gtest/gtest.h>

#include <vector>

#include "platform/EmbeddedFiles.h"
#include "platform/HeadlessPlatform.h"
#include "platform/ImagePrefetch.h"

namespace kestrava::platform {
namespace {

// A name not built into the program gives an empty span, so the tests assert on the first picture
// before relying on it.
std::span<const std::uint8_t> Stored(const char* name) {
  const EmbeddedFile* file = FindEmbeddedFile(name);
  return file != nullptr ? file->bytes : std::span<const std::uint8_t>{};
}

TEST(ImagePrefetch, TakesEachPreparedPictureOnceInAnyOrder) {
  // These bytes start like a header but decode to nothing, so Take must hand back a prepared empty
  // result, not a missing one.
  const std::uint8_t damaged[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
  const std::vector<std::span<const std::uint8_t>> pictures = {Stored("graphic-60.png"), Stored("graphic-37.png"),
                                                               Stored("graphic-02.png"), damaged};
  ASSERT_FALSE(pictures[0].empty());
  // In order behind a single worker, the taker mostly decodes the pictures after the one it waits for.
  struct Case {
    int workers;
    std::vector<int> order;
  };
  // First two workers, taken out of order; then one worker, taken in order. Each order lists
  // indexes into pictures.
  for (const Case& c : {Case{2, {2, 0, 3, 1}}, Case{1, {0, 1, 2, 3}}}) {
    ImagePrefetch prefetch;
    prefetch.Start(pictures, c.workers);
    for (int index : c.order) {
      const auto bytes = pictures[static_cast<std::size_t>(index)];
      // The outer optional tells whether these bytes were prepared; the inner one is the decode
      // result, empty for the damaged bytes.
      auto taken = prefetch.Take(bytes.data(), bytes.size());
      ASSERT_TRUE(taken) << index;
      const auto direct = DecodeImage(bytes.data(), bytes.size());
      ASSERT_EQ(taken->has_value(), direct.has_value()) << index;
      if (direct) {
        EXPECT_EQ((*taken)->width, direct->width);
        EXPECT_EQ((*taken)->pixels, direct->pixels);
        EXPECT_EQ((*taken)->opaque, direct->opaque);
      }
      EXPECT_FALSE(prefetch.Take(bytes.data(), bytes.size())) << "taken once only";
    }
    const auto other = Stored("graphic-56.png");
    // This picture is stored in the program but was not in the list given to Start.
    EXPECT_FALSE(prefetch.Take(other.data(), other.size())) << "never prepared";
  }
}

// A file read again holds equal bytes elsewhere: they take the picture prepared from the first.
TEST(ImagePrefetch, EqualBytesElsewhereTakeThePreparedPicture) {
  const std::vector<std::span<const std::uint8_t>> pictures = {Stored("graphic-02.png")};
  ASSERT_FALSE(pictures[0].empty());
  ImagePrefetch prefetch;
  prefetch.Start(pictures, 1);
  // The copy holds equal bytes at another address, so Take must match by content, not by pointer.
  const std::vector<std::uint8_t> copy(pictures[0].begin(), pictures[0].end());
  auto taken = prefetch.Take(copy.data(), copy.size());
  ASSERT_TRUE(taken && *taken);
  EXPECT_EQ((*taken)->pixels, DecodeImage(copy.data(), copy.size())->pixels);
  // The copy already took the one prepared picture, so the original address finds nothing.
  EXPECT_FALSE(prefetch.Take(pictures[0].data(), pictures[0].size())) << "taken once only";
  std::vector<std::uint8_t> other = copy;
  // Flipping the lowest bit of the last byte is enough to make the bytes a different picture.
  other.back() ^= 1;
  EXPECT_FALSE(prefetch.Take(other.data(), other.size())) << "bytes that differ are another picture";
}

TEST(ImagePrefetch, StoppingWithPicturesNotTakenDropsThem) {
  const std::vector<std::span<const std::uint8_t>> pictures = {Stored("graphic-60.png"), Stored("graphic-56.png"),
                                                               Stored("graphic-59.png")};
  ImagePrefetch prefetch;
  prefetch.Start(pictures, 1);
  // Stop follows Start at once, so some pictures may already be decoded; any that are, are
  // dropped.
  prefetch.Stop();
  EXPECT_FALSE(prefetch.Take(pictures[0].data(), pictures[0].size()));
}

// The platform's loading takes the pictures prepared for it, and decodes the others itself.
TEST(ImagePrefetch, PlatformLoadsPreparedAndUnpreparedPicturesAlike) {
  HeadlessPlatform platform;
  const std::vector<std::span<const std::uint8_t>> pictures = {Stored("graphic-60.png")};
  // graphic-60 is decoded ahead and taken by LoadImage; graphic-56 was never prepared, so
  // LoadImage decodes it itself. Both must give nonzero handles.
  platform.PrepareImages(pictures);
  const ImageHandle prepared = platform.LoadImage(pictures[0].data(), pictures[0].size());
  const auto other = Stored("graphic-56.png");
  const ImageHandle unprepared = platform.LoadImage(other.data(), other.size());
  ASSERT_NE(prepared, 0);
  ASSERT_NE(unprepared, 0);
  EXPECT_EQ(platform.ImageWidth(prepared), 1024);
  EXPECT_EQ(platform.ImagePixels(prepared)->pixels, DecodeImage(pictures[0].data(), pictures[0].size())->pixels);
  // The prepared result was used up by the first load, so this load decodes again: a new handle
  // with equal pixels.
  const ImageHandle again = platform.LoadImage(pictures[0].data(), pictures[0].size());
  EXPECT_NE(again, prepared) << "a second load of the same bytes is a picture of its own";
  EXPECT_EQ(platform.ImagePixels(again)->pixels, platform.ImagePixels(prepared)->pixels);
}

}  // namespace
}  // namespace kestrava::platform
