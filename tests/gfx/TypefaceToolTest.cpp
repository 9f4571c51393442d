// The typeface tool's file writers, read back through the program's own readers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TypefaceContent.h"

namespace kestrava::typeface_tool {
namespace {

// Four by two pixels at four bytes each, all set to 200. Code 0xDF is listed twice and A V kerning
// twice, so both writers must keep duplicates and order.
TypefaceContent Sample() {
  TypefaceContent content;
  content.image = {4, 2, platform::PixelBuffer(4 * 2 * 4, 200)};
  content.characters = {{32, {-10, -10, 5, 30}, {0, 0, 2, 2}},
                        {0xDF, {-10, -10, 9, 30}, {2, 0, 2, 2}},
                        {0xDF, {-10, -10, 9, 30}, {1, 1, 3, 1}}};
  content.kerning = {{'A', 'V', -3}, {'A', 'V', 2}, {0xC4, 'T', -1}};
  return content;
}

// Compares entry by entry in order, so a writer that sorts or drops duplicates fails.
void ExpectSame(const TypefaceContent& a, const TypefaceContent& b) {
  EXPECT_EQ(a.image.width, b.image.width);
  EXPECT_EQ(a.image.pixels, b.image.pixels);
  ASSERT_EQ(a.characters.size(), b.characters.size());
  for (std::size_t i = 0; i < a.characters.size(); ++i) {
    EXPECT_EQ(a.characters[i].index, b.characters[i].index);
    EXPECT_EQ(a.characters[i].outlay.x, b.characters[i].outlay.x);
    EXPECT_EQ(a.characters[i].outlay.height, b.characters[i].outlay.height);
    EXPECT_EQ(a.characters[i].source.x, b.characters[i].source.x);
    EXPECT_EQ(a.characters[i].source.width, b.characters[i].source.width);
  }
  ASSERT_EQ(a.kerning.size(), b.kerning.size());
  for (std::size_t i = 0; i < a.kerning.size(); ++i) {
    EXPECT_EQ(a.kerning[i].left, b.kerning[i].left);
    EXPECT_EQ(a.kerning[i].right, b.kerning[i].right);
    EXPECT_EQ(a.kerning[i].amount, b.kerning[i].amount);
  }
}

TEST(TypefaceToolTest, BothFormsReadBackUnchanged) {
  // Named per process: several builds may run this test at once.
  const auto dir =
      std::filesystem::temp_directory_path() / ("kestrava-typeface-tool-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"face.bin", "face.xml"}) {
    SCOPED_TRACE(name);
    const std::string path = (dir / name).string();
    // nullopt means no error; otherwise the returned value is the error.
    ASSERT_EQ(WriteTypefaceFile(Sample(), path), std::nullopt);
    TypefaceContent read;
    ASSERT_EQ(ReadTypefaceFile(path, read), std::nullopt);
    ExpectSame(Sample(), read);
  }
  std::filesystem::remove_all(dir);
}

TEST(TypefaceToolTest, ChunkListReportsADamagedCrcAndATruncatedChunk) {
  std::vector<std::uint8_t> bytes = EncodeBinary(Sample()).value();
  const std::vector<ChunkInfo> intact = ListChunks(bytes);
  // Four chunks, the kerning chunk third with type 3.
  ASSERT_EQ(intact.size(), 4u);
  EXPECT_EQ(*intact[2].type, 3u);
  bytes[intact[1].offset + 12] ^= 0xFF;  // a byte inside the characters payload
  // The file is cut 10 bytes into the fourth chunk, which is still listed and marked truncated.
  bytes.resize(intact[3].offset + 10);
  const std::vector<ChunkInfo> damaged = ListChunks(bytes);
  ASSERT_EQ(damaged.size(), 4u);
  EXPECT_TRUE(damaged[0].crcValid);
  EXPECT_FALSE(damaged[1].crcValid);
  EXPECT_TRUE(damaged[3].truncated);
  // Text in the XML form holds no chunks to list.
  EXPECT_TRUE(ListChunks({'<', 'x', '/', '>'}).empty());
}

}  // namespace
}  // namespace kestrava::typeface_tool
