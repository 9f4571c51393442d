/*
 * Checks how text is placed and measured with the typeface that SetUp registers. Each test draws a
 * string into the headless platform, which records the quads drawn, and compares corners, texture
 * coordinates and colours with values traced from the glyph table. Width and height are checked
 * against the same numbers, so drawing and measuring must agree on advances, kerning, spacing and
 * line height. Settings such as spacing, rotation, bend and size stay on the face for the rest of
 * a test. The last test checks how 8-bit strings become UTF-16.
 */
#include "gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gfx/TestImages.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::gfx {
namespace {

using platform::HeadlessPlatform;
using testing::BinaryTypeface;
using testing::PngBytes;

// Number that SetUp registers the face under; every test in the fixture draws with it.
constexpr int kFace = 40;

// Typeface 40: line height 20 (from the space), a 128 × 64 glyph image, kerning L T −4.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each entry is a code, then an outlay (x and y offset from the pen, advance, height), then a
    // source rectangle in the glyph image. The quad takes its size from the source rectangle, so
    // 'A' covers 16 × 24 but advances only 12.
    const auto file = BinaryTypeface()
                          .Image(PngBytes(128, 64))
                          .Characters({{32, {0, 0, 10, 20}, {0, 0, 10, 20}},
                                       {'A', {-2, -3, 12, 20}, {10, 0, 16, 24}},
                                       {'B', {-1, -1, 11, 20}, {30, 0, 14, 22}},
                                       {'L', {0, 0, 9, 20}, {50, 0, 10, 20}},
                                       {'T', {0, 0, 10, 20}, {60, 0, 10, 20}},
                                       {'X', {0, 0, 10, 20}, {70, 0, 10, 20}}})
                          .Kerning({{'L', 'T', -4}})
                          .End()
                          .bytes;
    // A fatal assertion in SetUp skips the test body, so no test runs without the face.
    ASSERT_TRUE(CatchTypeface(registry, kFace, file));
  }

  // at() throws when fewer quads were drawn, which is why tests assert the count first where it
  // matters.
  const platform::QuadCorners& Glyph(std::size_t i) { return platform.DrawnQuads().at(i).corners; }

  static void ExpectPoint(const platform::QuadVertex& corner, float x, float y) {
    EXPECT_NEAR(corner.x, x, 1e-3);
    EXPECT_NEAR(corner.y, y, 1e-3);
  }

  HeadlessPlatform platform;
  // Members are built in declaration order, so the registry receives a platform that is already
  // constructed.
  TypefaceRegistry registry{platform};
};

TEST_F(TextLayoutTest, TwoLinesStackByTheLineHeight) {
  // With the pen at (100, 50), 'A' starts at (100 − 2, 50 − 3) = (98, 47), and its far corner adds
  // the 16 × 24 source size to reach (114, 71).
  DrawTypefaceText(registry, kFace, 100, 50, "A\nB");
  ASSERT_EQ(platform.DrawnQuads().size(), 2u);
  ExpectPoint(Glyph(0)[0], 98, 47);
  ExpectPoint(Glyph(0)[2], 114, 71);
  ExpectPoint(Glyph(1)[0], 99, 69);  // pen back at x 0, one line down
  // The width is that of the widest line, max(12, 11); the height is two lines of 20.
  EXPECT_FLOAT_EQ(TypefaceTextWidth(registry, kFace, "A\nB"), 12.0f);
  EXPECT_FLOAT_EQ(TypefaceTextHeight(registry, kFace, "A\nB"), 40.0f);
}

TEST_F(TextLayoutTest, EmptyLinesTakeTheirHeightAndATrailingNewlineAddsNone) {
  DrawTypefaceText(registry, kFace, 0, 0, "\n\nX");
  ASSERT_EQ(platform.DrawnQuads().size(), 1u);
  // Two empty lines move the pen down 40 before 'X', whose outlay offset is zero.
  ExpectPoint(Glyph(0)[0], 0, 40);
  EXPECT_FLOAT_EQ(TypefaceTextHeight(registry, kFace, "\n\nX"), 60.0f);
  EXPECT_FLOAT_EQ(TypefaceTextHeight(registry, kFace, "A\n"), TypefaceTextHeight(registry, kFace, "A"));
  EXPECT_FLOAT_EQ(TypefaceTextHeight(registry, kFace, ""), 0.0f);
}

TEST_F(TextLayoutTest, KerningAtSizeTwoMovesThePairCloser) {
  DrawTypefaceText(registry, kFace, 0, 0, "LT", kKeepInt, kKeepInt, 2.0f);
  // At size 2, 'L' advances 9 × 2 = 18 and the −4 kerning becomes −8, so 'T' starts at 10. The
  // width then adds the 'T' advance of 10 × 2.
  ExpectPoint(Glyph(1)[0], 9 * 2 - 8, 0);
  EXPECT_FLOAT_EQ(TypefaceTextWidth(registry, kFace, "LT", 2.0f), 18 - 8 + 20);
  platform.ClearRecords();
  // The line height scales as well: the second line starts 20 × 2 = 40 down.
  DrawTypefaceText(registry, kFace, 0, 0, "L\nT", kKeepInt, kKeepInt, 2.0f);
  ExpectPoint(Glyph(1)[0], 0, 40);  // no kerning across the line break
}

TEST_F(TextLayoutTest, SpacingAtSizeTwoFollowsEveryGlyph) {
  SetTypefaceSpacing(registry, kFace, 3);
  DrawTypefaceText(registry, kFace, 0, 0, "AB", kKeepInt, kKeepInt, 2.0f);
  // Spacing is added to each advance before scaling: 'A' moves the pen (12 + 3) × 2 = 30, and 'B'
  // starts at 30 − 2 because of its outlay x of −1 at size 2.
  ExpectPoint(Glyph(1)[0], (12 + 3) * 2 - 2, -2);
  // Spacing also counts after the last glyph: 30 + (11 + 3) × 2 = 58.
  EXPECT_FLOAT_EQ(TypefaceTextWidth(registry, kFace, "AB", 2.0f), (12 + 3) * 2 + (11 + 3) * 2);
}

TEST_F(TextLayoutTest, GlyphsWithoutCharacterAreSkipped) {
  // '?' has no entry, so it draws no quad and adds no advance; 'B' follows at 12 − 1, and the
  // width is 12 + 11.
  DrawTypefaceText(registry, kFace, 0, 0, "A?B");
  ASSERT_EQ(platform.DrawnQuads().size(), 2u);
  ExpectPoint(Glyph(1)[0], 12 - 1, -1);
  EXPECT_FLOAT_EQ(TypefaceTextWidth(registry, kFace, "A?B"), 23.0f);
}

TEST_F(TextLayoutTest, ItalicShiftsTheBottomEdgeByTheCellHeight) {
  DrawTypefaceText(registry, kFace, 0, 0, "A", kKeepInt, kKeepInt, kKeep, 0.0f);
  ExpectPoint(Glyph(0)[3], -2, 21);
  platform.ClearRecords();
  // At 45 degrees the bottom edge moves left by the whole 24-pixel cell height, while corners 0
  // and 1 keep their unsheared places.
  DrawTypefaceText(registry, kFace, 0, 0, "A", kKeepInt, kKeepInt, kKeep, 45.0f);
  const auto& g = Glyph(0);
  ExpectPoint(g[0], -2, -3);
  ExpectPoint(g[1], 14, -3);
  ExpectPoint(g[2], 14 - 24, 21);
  ExpectPoint(g[3], -2 - 24, 21);
}

TEST_F(TextLayoutTest, RotationNinetyRunsTheTextDownwards) {
  // A 90-degree turn in the screen plane: each 'T' top edge runs from (100, 100) to (100, 110),
  // its height of 20 extends to the left, and the advance of 10 moves the next glyph down.
  RotateTypeface(registry, kFace, 90, 0, 0);
  DrawTypefaceText(registry, kFace, 100, 100, "TT");
  ASSERT_EQ(platform.DrawnQuads().size(), 2u);
  ExpectPoint(Glyph(0)[0], 100, 100);
  ExpectPoint(Glyph(0)[1], 100, 110);
  ExpectPoint(Glyph(0)[3], 80, 100);
  ExpectPoint(Glyph(1)[0], 100, 110);
  // A turn within the plane leaves the depth at the perspective distance.
  EXPECT_NEAR(Glyph(0)[0].z, kPerspectiveDistance, 1e-4);
}

TEST_F(TextLayoutTest, GlyphSeenFromBehindIsReversedAndFlipped) {
  // Half a turn about the vertical axis mirrors x, so the 10-wide 'T' spans 0 to −10 and its
  // corners come out in reverse order.
  RotateTypeface(registry, kFace, 0, 180, 0);
  DrawTypefaceText(registry, kFace, 0, 0, "T");
  const auto& g = Glyph(0);
  // P3 first; corner 0 shows the bottom row of the cell.
  ExpectPoint(g[0], 0, 20);
  ExpectPoint(g[2], -10, 0);
  // Texture coordinates are the source rectangle divided by the 128 × 64 image: u = 60/128, and v
  // = 20/64 at the bottom row.
  EXPECT_NEAR(g[0].u, 60 / 128.0f, 1e-6);
  EXPECT_NEAR(g[0].v, 20 / 64.0f, 1e-6);
  EXPECT_NEAR(g[1].v, 20 / 64.0f, 1e-6);
  EXPECT_NEAR(g[3].v, 0.0f, 1e-6);
}

TEST_F(TextLayoutTest, BendRadiusZeroIsStraightAndALargeOneNearlySo) {
  DrawTypefaceText(registry, kFace, 0, 0, "TXT");
  const auto straight = platform.DrawnQuads();
  // Emptying the records makes the bent run's quads start again at index 0.
  platform.ClearRecords();
  // On radius 10^6 a 30-wide run sags about 30² / (2 × 10^6), well inside the 0.01 tolerance.
  SetTypefaceBend(registry, kFace, 1.0e6f);
  DrawTypefaceText(registry, kFace, 0, 0, "TXT");
  ASSERT_EQ(platform.DrawnQuads().size(), straight.size());
  for (std::size_t i = 0; i < straight.size(); ++i) {
    for (std::size_t c = 0; c < 4; ++c) {
      EXPECT_NEAR(Glyph(i)[c].x, straight[i].corners[c].x, 0.01);
      EXPECT_NEAR(Glyph(i)[c].y, straight[i].corners[c].y, 0.01);
    }
  }
}

TEST_F(TextLayoutTest, PositiveBendArchesTheText) {
  SetTypefaceBend(registry, kFace, 50);
  DrawTypefaceText(registry, kFace, 0, 0, "TTTT");
  // The glyph after pen position e is turned by e / R about (0, R).
  const float theta = 10.0f / 50.0f;
  ExpectPoint(Glyph(0)[0], -10 * std::cos(theta) + 50 * std::sin(theta),
              -10 * std::sin(theta) - 50 * (std::cos(theta) - 1));
  EXPECT_GT(Glyph(3)[0].y, Glyph(0)[0].y + 5);  // the ends drop
}

TEST_F(TextLayoutTest, LineOnTheBendCentreStillDraws) {
  SetTypefaceBend(registry, kFace, 20);  // the second line's top lies on the centre
  DrawTypefaceText(registry, kFace, 0, 0, "T\nT");
  ASSERT_EQ(platform.DrawnQuads().size(), 2u);
  for (const auto& corner : Glyph(1)) EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
}

TEST_F(TextLayoutTest, GlyphWithACornerOnTheEyePlaneIsSkipped) {
  RotateTypeface(registry, kFace, 0, 90, 0);  // depth 400 − x: zero at x = 400
  // At size 40 the first 'T' ends at x = 10 × 40 = 400, on the depth-zero plane, and the second
  // starts there, so neither is drawn.
  DrawTypefaceText(registry, kFace, 0, 0, "TT", kKeepInt, kKeepInt, 40.0f);
  EXPECT_TRUE(platform.DrawnQuads().empty());
  // At size 10 the glyphs end at 100 and 200. The earlier call drew nothing, so the count holds
  // only this call's quads.
  DrawTypefaceText(registry, kFace, 0, 0, "TT", kKeepInt, kKeepInt, 10.0f);
  EXPECT_EQ(platform.DrawnQuads().size(), 2u);
}

TEST_F(TextLayoutTest, KeepValuesUseTheTypefacesSettings) {
  SetTypefaceColor(registry, kFace, 0x0000FF);  // red as 0xBBGGRR
  SetTypefaceTransparency(registry, kFace, 90);
  SetTypefaceSize(registry, kFace, 3.0f);
  DrawTypefaceText(registry, kFace, 0, 0, "T");
  EXPECT_EQ(platform.DrawnQuads()[0].alpha, 90);
  // The vertex colour swaps red and blue, so 0x0000FF becomes 0xFF0000. Size 3 stretches the 10 ×
  // 20 'T' to (30, 60).
  EXPECT_EQ(Glyph(0)[0].color, 0xFF0000u);
  ExpectPoint(Glyph(0)[2], 30, 60);
  // Explicit arguments override the face for this call only: alpha 200, colour −1 drawn as white,
  // and size 1. The width below still uses the face size 3.
  DrawTypefaceText(registry, kFace, 0, 0, "T", 200, -1, 1.0f);
  EXPECT_EQ(platform.DrawnQuads()[1].alpha, 200);
  EXPECT_EQ(Glyph(1)[0].color, 0xFFFFFFu);
  ExpectPoint(Glyph(1)[2], 10, 20);
  EXPECT_FLOAT_EQ(TypefaceTextWidth(registry, kFace, "T"), 30.0f);
}

TEST_F(TextLayoutTest, TypefaceWithoutSpaceHasNoLineHeight) {
  const auto file = BinaryTypeface().Image(PngBytes(8, 8)).Characters({{'X', {0, 0, 10, 20}, {0, 0, 8, 8}}}).bytes;
  ASSERT_TRUE(CatchTypeface(registry, 2, file));
  EXPECT_FLOAT_EQ(TypefaceTextHeight(registry, 2, "X\nX"), 0.0f);
  DrawTypefaceText(registry, 2, 0, 0, "X\nX");
  // With a line height of 0, the second 'X' lands on top of the first.
  ExpectPoint(Glyph(1)[0], 0, 0);
}

// 8-bit text is UTF-8 only: Latin-1 bytes are no longer guessed at, and "Ü«" written in UTF-8
// draws the two glyphs 0xDC and 0xAB.
TEST(WidenTextTest, EightBitTextIsStrictUtf8) {
  std::u16string out;
  // Each call replaces the contents of out instead of appending to them, since every result is
  // compared whole.
  WidenText("K\xC3\xBCrbis \xC3\x9C\xC2\xAB", out);
  EXPECT_EQ(out, u"K\u00FCrbis \u00DC\u00AB");
  // A lone 0xFC followed by an ASCII letter forms no sequence: that byte becomes one U+FFFD and
  // "rbis" is kept.
  WidenText("K\xFCrbis", out);
  EXPECT_EQ(out, u"K\uFFFDrbis");
  WidenText("\xC0\xAF", out);  // an overlong "/"
  EXPECT_EQ(out, u"\uFFFD\uFFFD");
}

}  // namespace
}  // namespace kestrava::gfx
