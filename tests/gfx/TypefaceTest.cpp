/*
 * Checks how typefaces enter and leave the registry. Binary files are read as a magic followed by
 * typed chunks (glyph image, characters, kerning, end), each protected by a CRC, and XML files
 * name an image beside them. The tests pin down what survives damaged, truncated or oversized
 * input, and that a failed load leaves no registered face and no live image. They also cover the
 * kerning table's bucketed lookup, where the first pair added for a key wins. Copies share one
 * data block counted by shareCount, and the image is released only when the last user is freed.
 */
#include "gfx/Typeface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/TestImages.h"
#include "gfx/TextLayout.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::gfx {
namespace {

using platform::HeadlessPlatform;
using testing::BinaryTypeface;
using testing::Bytes;
using testing::PngBytes;

// The advance goes into the outlay width, and sourceX places the 12 × 24 cell in the image, so
// tests can tell entries of the same code apart.
Character Glyph(int index, int advance, int sourceX = 0) {
  return {index, {-1, -2, advance, 20}, {sourceX, 0, 12, 24}};
}

// Copies the text byte for byte so the XML reader gets it as file content.
Bytes AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

class TypefaceTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  TypefaceRegistry registry{platform};
};

TEST_F(TypefaceTest, BinaryFileReadsImageCharactersAndKerning) {
  const Bytes file = BinaryTypeface()
                         .Image(PngBytes(64, 32))
                         .Characters({Glyph(32, 10), Glyph(65, 14, 12), Glyph(0xE4, 13, 24)})
                         .Kerning({{65, 86, -3}, {0xFFFF, 0x8000, 7}})
                         .End()
                         .bytes;
  // On success CatchTypeface returns the number it registered, here the requested 40.
  ASSERT_EQ(CatchTypeface(registry, 40, file), 40);
  const TypefaceData& data = *FindTypeface(registry, 40)->data;
  EXPECT_NE(data.quad, 0);
  EXPECT_EQ(data.textureWidth, 64);
  EXPECT_EQ(data.characters.size(), 3u);
  ASSERT_NE(FindCharacter(data, 0xE4), nullptr);
  EXPECT_EQ(FindCharacter(data, 0xE4)->outlay.x, -1);  // sign-extended
  EXPECT_EQ(FindCharacter(data, 0xE4)->source.x, 24);
  EXPECT_EQ(FindCharacter(data, 66), nullptr);
  EXPECT_EQ(KerningAmount(data, 65, 86), -3);
  // Codes are read as unsigned 16-bit values, so 0xFFFF and 0x8000 stay large positive keys.
  EXPECT_EQ(KerningAmount(data, 0xFFFF, 0x8000), 7);  // codes zero-extended
  // A pair is ordered: V before A has no entry.
  EXPECT_EQ(KerningAmount(data, 86, 65), 0);
}

TEST_F(TypefaceTest, WrongCrcInTheSecondChunkKeepsOnlyTheImage) {
  const Bytes file = BinaryTypeface()
                         .Image(PngBytes(8, 8))
                         .Characters({Glyph(32, 10)}, /*damageCrc=*/true)
                         .Kerning({{65, 86, -3}})
                         .End()
                         .bytes;
  // The damaged characters chunk ends reading, so the intact kerning chunk after it is lost as
  // well, while the image read before it stays.
  ASSERT_TRUE(CatchTypeface(registry, 40, file));
  const TypefaceData& data = *FindTypeface(registry, 40)->data;
  EXPECT_NE(data.quad, 0);
  EXPECT_TRUE(data.characters.empty());
  EXPECT_TRUE(data.kerningPairs.empty());
}

TEST_F(TypefaceTest, ReadingStopsAtTheEndChunkAndSkipsUnknownTypes) {
  const Bytes file = BinaryTypeface()
                         .Chunk(9, {1, 2, 3})
                         .Image(PngBytes(8, 8))
                         .Characters({Glyph(32, 10)})
                         .End()
                         .Image({1, 2, 3})
                         .Kerning({{65, 86, -3}})
                         .bytes;
  // The unknown chunk type 9 is passed over. Nothing after the end chunk is read, so the broken
  // second image never replaces the 8-wide one.
  ASSERT_TRUE(CatchTypeface(registry, 40, file));
  const TypefaceData& data = *FindTypeface(registry, 40)->data;
  EXPECT_EQ(data.characters.size(), 1u);
  EXPECT_TRUE(data.kerningPairs.empty());
  EXPECT_EQ(data.textureWidth, 8);
}

// Without a glyph image a binary face would draw nothing: it fails like an unreadable file and
// leaves nothing registered.
TEST_F(TypefaceTest, BinaryFileWithoutAUsableGlyphImageFails) {
  const std::vector<Character> glyphs = {Glyph(32, 10)};
  Bytes lyingLength = BinaryTypeface().Image(PngBytes(8, 8)).End().bytes;
  // Bytes 8 to 11 hold the first chunk's length, here set to 0xFFFFFFF0, far past the end of the
  // file.
  for (int i = 8; i < 12; ++i) lyingLength[static_cast<std::size_t>(i)] = i == 8 ? 0xF0 : 0xFF;  // 0xFFFFFFF0
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"magic alone", BinaryTypeface().bytes},
      {"first chunk length lies", lyingLength},
      {"no image chunk", BinaryTypeface().Characters(glyphs).Kerning({{65, 86, -3}}).End().bytes},
      {"image does not decode", BinaryTypeface().Image({0x89, 'P', 'N', 'G', 1, 2, 3}).Characters(glyphs).bytes},
      {"image chunk damaged", BinaryTypeface().Image(PngBytes(8, 8), /*damageCrc=*/true).Characters(glyphs).bytes},
      {"image after the end chunk", BinaryTypeface().Characters(glyphs).End().Image(PngBytes(8, 8)).bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must fail completely: no entry under 7, no data block and no image left alive.
    EXPECT_FALSE(CatchTypeface(registry, 7, c.file));
    EXPECT_EQ(FindTypeface(registry, 7), nullptr);
    EXPECT_TRUE(registry.data.empty());
    EXPECT_EQ(platform.LiveImageCount(), 0);
  }
}

TEST_F(TypefaceTest, CharacterListedTwiceKeepsBothButTheTableHoldsTheSecond) {
  const Bytes file = BinaryTypeface().Image(PngBytes(8, 8)).Characters({Glyph(65, 14, 0), Glyph(65, 14, 40)}).bytes;
  ASSERT_TRUE(CatchTypeface(registry, 1, file));
  const TypefaceData& data = *FindTypeface(registry, 1)->data;
  EXPECT_EQ(data.characters.size(), 2u);
  // Both entries stay in the list, and the lookup table answers with the one listed later.
  EXPECT_EQ(FindCharacter(data, 65)->source.x, 40);
}

TEST_F(TypefaceTest, KerningPairListedTwiceYieldsTheFirstAmount) {
  ASSERT_TRUE(CreateTypeface(registry, 1));
  AddKerningPair(registry, 1, 'L', 'T', -4);
  AddKerningPair(registry, 1, 'L', 'T', 9);
  // Keys 701 apart share a bucket: the chain is walked past the head.
  AddKerningPair(registry, 1, 0, 5, 1);
  // Both keys lie in one bucket, so finding 5 + 701 needs a step past the pair for 5.
  AddKerningPair(registry, 1, 0, 5 + 701, 2);
  // The later 9 for L T is stored, as the count of 4 shows, but lookup returns the −4 added first.
  EXPECT_EQ(KerningAmount(registry, 1, 'L', 'T'), -4);
  EXPECT_EQ(KerningAmount(registry, 1, 0, 5 + 701), 2);
  EXPECT_EQ(KerningAmount(registry, 1, 'T', 'L'), 0);
  EXPECT_EQ(FindTypeface(registry, 1)->data->kerningPairs.size(), 4u);
}

// Many pairs in one bucket, some keys repeated: each lookup finds the first pair added with its
// key, whatever the length of the chain before and after it.
TEST_F(TypefaceTest, KerningLookupKeepsTheOrderOfAddingInLongChains) {
  TypefaceData data;
  constexpr int kKeys = 300;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kKeys; ++i) {
      // The key packs the left code into the bits above 16 and the right code into the low 16.
      // Multiples of kKerningBuckets all share bucket 0, and past 0xFFFF they carry into the left
      // code.
      const int key = i * kKerningBuckets;  // bucket 0 for every key
      // Round r stores i × 10 + r, so only round 0's amount may come back.
      AddKerningPair(data, key >> 16, key & 0xFFFF, i * 10 + round);
    }
  }
  AddKerningPair(data, 0, 1, -7);  // another bucket, added last
  ASSERT_EQ(data.kerningPairs.size(), 3u * kKeys + 1);
  for (int i = 0; i < kKeys; ++i) {
    const int key = i * kKerningBuckets;
    ASSERT_EQ(KerningAmount(data, key >> 16, key & 0xFFFF), i * 10) << i;
  }
  EXPECT_EQ(KerningAmount(data, 0, 1), -7);
  // Same bucket as (0, 1) but never added, so the lookup walks the chain and returns 0.
  EXPECT_EQ(KerningAmount(data, 0, 1 + kKerningBuckets), 0);
}

TEST_F(TypefaceTest, TruncatedBinaryFilesNeverReadPastTheirEnd) {
  const Bytes file = BinaryTypeface()
                         .Image(PngBytes(8, 8))
                         .Characters({Glyph(32, 10), Glyph(65, 14)})
                         .Kerning({{65, 86, -3}})
                         .End()
                         .bytes;
  const std::size_t imageEnd = BinaryTypeface().Image(PngBytes(8, 8)).bytes.size();
  // Every prefix from 0 bytes to the whole file is loaded under number 3, each replacing the one
  // before.
  for (std::size_t length = 0; length <= file.size(); ++length) {
    const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    // Shorter than the magic it is XML, and no document; cut inside the image, there is no
    // glyph image: nothing is registered either way.
    const std::optional<int> handle = CatchTypeface(registry, 3, prefix);
    // A handle exists exactly when the prefix holds the whole image chunk.
    ASSERT_EQ(handle.has_value(), length >= imageEnd) << length;
    if (handle) {
      EXPECT_LE(FindTypeface(registry, 3)->data->characters.size(), 2u);
    }
  }
  // The last pass loaded the whole file, so its one kerning pair is present.
  EXPECT_EQ(FindTypeface(registry, 3)->data->kerningPairs.size(), 1u);
}

TEST_F(TypefaceTest, CountsBeyondTheChunkAreCutToItsEntries) {
  Bytes body;
  // One entry is a 16-bit code plus eight 16-bit fields (outlay and source). Only that one entry
  // follows the count, however large the count claims to be.
  testing::PutU32(body, 1000000);  // claims far more entries than follow
  testing::PutU16(body, 65);
  for (int i = 0; i < 8; ++i) testing::PutU16(body, 3);
  ASSERT_TRUE(CatchTypeface(registry, 1, BinaryTypeface().Image(PngBytes(8, 8)).Chunk(2, body).bytes));
  EXPECT_EQ(FindTypeface(registry, 1)->data->characters.size(), 1u);
}

TEST_F(TypefaceTest, XmlTypefaceReadsItsImageBesideTheFile) {
  // The XML names "glyphs.png", which is looked up in the XML file's own folder.
  platform.AddFile("fonts/glyphs.png", PngBytes(32, 16));
  platform.AddFile("fonts/face.xml", AsBytes(R"(<?xml version="1.0" encoding="UTF-8"?>
<Typeface Version="1.4" Image="glyphs.png">
  <Font Name="Any" Size="12" Style="0"/><Comment>ignored</Comment>
  <Character Index="65"><Outlay X="-2" Y="-3" Width="11" Height="20"/><Source X="1" Y="2" Width="14" Height="22"/></Character>
  <KerningPair Left="65" Right="86" Amount="-2"/>
  <KerningPair Left="65" Right="86" Amount="5"/>
  <Character Index="70000"><Source X="1"/></Character>
  <Character Index=" 66xyz"/>
  <Unknown Index="67"/>
</Typeface>)"));
  ASSERT_EQ(LoadTypeface(registry, 5, "fonts/face.xml"), 5);
  const TypefaceData& data = *FindTypeface(registry, 5)->data;
  EXPECT_EQ(data.textureWidth, 32);
  ASSERT_NE(FindCharacter(data, 65), nullptr);
  EXPECT_EQ(FindCharacter(data, 65)->outlay.y, -3);
  EXPECT_EQ(FindCharacter(data, 65)->source.height, 22);
  ASSERT_NE(FindCharacter(data, 66), nullptr);  // lenient number, no Source or Outlay: zeros
  EXPECT_EQ(FindCharacter(data, 66)->outlay.width, 0);
  EXPECT_EQ(FindCharacter(data, 67), nullptr);
  EXPECT_EQ(data.characters.size(), 2u);  // 70000 lies outside the table and is skipped
  // Of the two identical pairs the first, −2, is kept.
  EXPECT_EQ(KerningAmount(data, 65, 86), -2);
}

struct IndexCase {
  const char* text;
  int code;  // −1: the character is skipped
};

TEST_F(TypefaceTest, XmlNumbersUseTheProgramsIntegerReading) {
  const IndexCase cases[] = {
      {"65", 65},  {" \t+66abc", 66},  {"$41", 65}, {"$fF", 255}, {"%1000001", 65},
      {"-$A", -1}, {"4294967361", 65}, {"x65", 0},  {"$", 0},     {"70000", -1},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string xml =
        std::string(R"(<Typeface><KerningPair Left="$4C" Right="%1010100" Amount="-$A"/><Character Index=")") + c.text +
        R"("><Outlay Width="7"/></Character></Typeface>)";
    ASSERT_TRUE(CatchTypeface(registry, 5, AsBytes(xml)));
    const TypefaceData& data = *FindTypeface(registry, 5)->data;
    EXPECT_EQ(KerningAmount(data, 'L', 'T'), -10);
    if (c.code < 0) {
      EXPECT_TRUE(data.characters.empty());
    } else {
      ASSERT_EQ(data.characters.size(), 1u);
      EXPECT_EQ(data.characters[0].index, c.code);
    }
  }
}

TEST_F(TypefaceTest, XmlImageDirectoryEndsAtEitherSlash) {
  // The folder ends at the backslash, the last slash of either kind.
  platform.AddFile("Gfx/Fonts\\face.xml", AsBytes(R"(<Typeface Image="glyphs.png"/>)"));
  platform.AddFile("Gfx/Fonts\\glyphs.png", PngBytes(24, 8));
  ASSERT_TRUE(LoadTypeface(registry, 5, "Gfx/Fonts\\face.xml"));
  EXPECT_EQ(FindTypeface(registry, 5)->data->textureWidth, 24);
}

TEST_F(TypefaceTest, XmlWithoutCharactersLoadsAndMeasuresZero) {
  // The last argument is the folder used for the image. The image is missing, yet the face loads
  // with quad 0 and no characters.
  ASSERT_TRUE(CatchTypeface(registry, 5, AsBytes(R"(<Typeface Version="1.4" Image="missing.png"/>)"), "nowhere/"));
  EXPECT_EQ(FindTypeface(registry, 5)->data->quad, 0);
  EXPECT_FLOAT_EQ(TypefaceTextWidth(registry, 5, "Hello\nWorld"), 0.0f);
  EXPECT_FLOAT_EQ(TypefaceTextHeight(registry, 5, "Hello\nWorld"), 0.0f);
  DrawTypefaceText(registry, 5, 0, 0, "Hello");
  EXPECT_TRUE(platform.DrawnQuads().empty());
}

TEST_F(TypefaceTest, BrokenXmlOrMissingFileGivesNone) {
  EXPECT_FALSE(CatchTypeface(registry, 5, AsBytes("<Typeface><Character></Typeface>")));
  EXPECT_EQ(FindTypeface(registry, 5), nullptr);
  EXPECT_FALSE(LoadTypeface(registry, 5, "/nonexistent/face.bin"));
  // 65536 is beyond the numbers that can be requested, while −1 picks a free number above
  // kHighestNumber.
  EXPECT_FALSE(CreateTypeface(registry, 65536));
  EXPECT_GT(CreateTypeface(registry, -1).value(), kHighestNumber);
}

TEST_F(TypefaceTest, SameFileTwiceGivesIndependentData) {
  const Bytes file = BinaryTypeface().Image(PngBytes(8, 8)).Characters({Glyph(65, 14)}).bytes;
  ASSERT_TRUE(CatchTypeface(registry, 1, file));
  ASSERT_TRUE(CatchTypeface(registry, 2, file));
  // Catching identical bytes twice decodes them twice: two data blocks and two images.
  EXPECT_NE(FindTypeface(registry, 1)->data, FindTypeface(registry, 2)->data);
  EXPECT_EQ(platform.LiveImageCount(), 2);
}

TEST_F(TypefaceTest, CopySharesDataWithItsOwnSettings) {
  const Bytes file = BinaryTypeface().Image(PngBytes(8, 8)).Characters({Glyph(65, 14)}).bytes;
  ASSERT_TRUE(CatchTypeface(registry, 1, file));
  SetTypefaceSize(registry, 1, 2.5f);
  SetTypefaceColor(registry, 1, 0x123456);
  const int copy = CopyTypeface(registry, 1, -1).value();
  TypefaceData* data = FindTypeface(registry, 1)->data;
  EXPECT_EQ(FindTypeface(registry, copy)->data, data);
  // shareCount counts users beyond the first, so one copy makes it 1.
  EXPECT_EQ(data->shareCount, 1);
  EXPECT_FLOAT_EQ(FindTypeface(registry, copy)->size, 2.5f);
  EXPECT_EQ(FindTypeface(registry, copy)->color, 0x123456);
  // Settings belong to each face: italic on the copy leaves the original at 0.
  SetTypefaceItalic(registry, copy, 20);
  EXPECT_FLOAT_EQ(FindTypeface(registry, 1)->italic, 0.0f);

  FreeTypeface(registry, copy);
  EXPECT_EQ(data->shareCount, 0);
  EXPECT_EQ(platform.LiveImageCount(), 1);
  // The original still measures with its own size: 14 × 2 × 2.5 = 70.
  EXPECT_FLOAT_EQ(TypefaceTextWidth(registry, 1, "AA"), 14 * 2 * 2.5f);
  FreeTypeface(registry, 1);
  EXPECT_EQ(platform.LiveImageCount(), 0);
  EXPECT_TRUE(registry.data.empty());
}

TEST_F(TypefaceTest, CopyOntoTheSourcesOwnNumberKeepsTheData) {
  const Bytes file = BinaryTypeface().Image(PngBytes(8, 8)).Characters({Glyph(65, 14)}).bytes;
  ASSERT_TRUE(CatchTypeface(registry, 1, file));
  // Copying onto its own number adds no user, so the count stays 0.
  ASSERT_EQ(CopyTypeface(registry, 1, 1), 1);
  EXPECT_EQ(FindTypeface(registry, 1)->data->shareCount, 0);
  EXPECT_FLOAT_EQ(TypefaceTextWidth(registry, 1, "A"), 14.0f);
}

TEST_F(TypefaceTest, SettersAndTheSpacingKeepValue) {
  ASSERT_TRUE(CreateTypeface(registry, 1));
  const Typeface& face = *FindTypeface(registry, 1);
  EXPECT_EQ(face.transparency, 255);
  EXPECT_EQ(face.color, -1);
  SetTypefaceSpacing(registry, 1, 3);
  // kKeep leaves the earlier spacing of 3 in place.
  SetTypefaceSpacing(registry, 1, kKeep);
  EXPECT_FLOAT_EQ(face.spacing, 3.0f);
  SetTypefaceBend(registry, 1, 120);
  SetTypefaceTransparency(registry, 1, 90);
  RotateTypeface(registry, 1, 90, 0, 0);
  EXPECT_FLOAT_EQ(face.bendRadius, 120.0f);
  EXPECT_EQ(face.transparency, 90);
  // 90 degrees about the screen axis gives −1 and 1 off the diagonal of the matrix.
  EXPECT_NEAR(face.rotation[0][1], -1.0f, 1e-6);
  EXPECT_NEAR(face.rotation[1][0], 1.0f, 1e-6);
}

}  // namespace
}  // namespace kestrava::gfx
