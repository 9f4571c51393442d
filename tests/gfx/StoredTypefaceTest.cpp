// The four typefaces stored in the program, as the start-up reads them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gfx/TextLayout.h"
#include "platform/EmbeddedFiles.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::gfx {
namespace {

// What each stored typeface is expected to contain, keyed by the number it is caught under.
struct StoredFace {
  int id;
  int lineHeight;
  int margin;      // Outlay X = Y = −margin
  int cellHeight;  // Source height
};

class StoredTypefaceTest : public ::testing::TestWithParam<StoredFace> {
 protected:
  // Looks up "typeface-<id>.bin"; when it is missing, an empty span makes the size check below
  // fail instead of reading through a null pointer.
  std::span<const std::uint8_t> Bytes() {
    const platform::EmbeddedFile* file =
        platform::FindEmbeddedFile("typeface-" + std::to_string(GetParam().id) + ".bin");
    EXPECT_NE(file, nullptr);
    return file == nullptr ? std::span<const std::uint8_t>{} : file->bytes;
  }

  platform::HeadlessPlatform platform;
  TypefaceRegistry registry{platform};
};

TEST_P(StoredTypefaceTest, ChunksComeInTheOrderImageCharactersKerningEnd) {
  const auto bytes = Bytes();
  ASSERT_GE(bytes.size(), 8u);
  std::vector<std::uint32_t> types;
  // Reads a little-endian 32-bit value starting at the given offset.
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  // After the 8-byte header, each chunk holds a 4-byte length, a 4-byte checksum, then the type
  // and body the length counts, so the next chunk starts 8 + length bytes on and the type sits 8
  // bytes in.
  for (std::size_t at = 8; at + 12 <= bytes.size(); at += 8 + u32(at)) types.push_back(u32(at + 8));
  EXPECT_EQ(types, (std::vector<std::uint32_t>{1, 2, 3, 0}));
}

TEST_P(StoredTypefaceTest, ReadsWithItsCharactersKerningAndLineHeight) {
  const StoredFace face = GetParam();
  ASSERT_EQ(CatchTypeface(registry, face.id, Bytes()), face.id);
  const TypefaceData& data = *FindTypeface(registry, face.id)->data;
  EXPECT_NE(data.quad, 0);
  EXPECT_EQ(data.characters.size(), 190u);
  EXPECT_EQ(data.kerningPairs.size(), 24u);
  // Groups characters by code, so that codes listed more than once can be checked.
  std::map<int, std::vector<const Character*>> byCode;
  for (const Character& c : data.characters) {
    EXPECT_TRUE(c.index >= 32 && c.index <= 255) << c.index;
    EXPECT_EQ(c.outlay.x, -face.margin);
    EXPECT_EQ(c.outlay.y, -face.margin);
    EXPECT_EQ(c.outlay.height, face.lineHeight);
    EXPECT_EQ(c.source.height, face.cellHeight);
    EXPECT_LE(c.source.x + c.source.width, data.textureWidth);
    EXPECT_LE(c.source.y + c.source.height, data.textureHeight);
    byCode[c.index].push_back(&c);
  }
  int listedTwice = 0;
  for (const auto& [code, entries] : byCode) {
    if (entries.size() < 2) continue;
    ++listedTwice;
    EXPECT_EQ(entries[0]->outlay.width, entries[1]->outlay.width);
    // Packs source x and y into one number so that two entries for a code must come from different
    // cells.
    EXPECT_NE(entries[0]->source.x + 4096 * entries[0]->source.y, entries[1]->source.x + 4096 * entries[1]->source.y);
    // For a code listed twice, FindCharacter returns the last entry.
    EXPECT_EQ(FindCharacter(data, code), entries.back());
  }
  EXPECT_GT(listedTwice, 0);
  // Two lines of text measure exactly twice the line height.
  EXPECT_FLOAT_EQ(TypefaceTextHeight(registry, face.id, "Kestrava\nGO!"), 2.0f * static_cast<float>(face.lineHeight));
  EXPECT_GT(TypefaceTextWidth(registry, face.id, "Größe"), 0.0f);
}

// The name generator makes test names such as Typeface40.
INSTANTIATE_TEST_SUITE_P(Faces, StoredTypefaceTest,
                         ::testing::Values(StoredFace{40, 20, 15, 50}, StoredFace{41, 30, 10, 50},
                                           StoredFace{42, 40, 15, 70}, StoredFace{43, 40, 15, 70}),
                         [](const auto& info) { return "Typeface" + std::to_string(info.param.id); });

}  // namespace
}  // namespace kestrava::gfx
