/*
 * Exercises the graphic registry against a headless platform that records each quad it is asked to
 * draw instead of rendering it. Before each test the fixture catches an in-memory 40 × 20 PNG as
 * graphic 7. Tests then change the graphic's pivot, rotation, size, border, clip or colour through
 * the registry's free functions and call DrawGraphic. They compare the recorded corners' position,
 * texture coordinates, depth and colour, and the quad's alpha, with values worked out by hand. A
 * borderless graphic gives one quad and a bordered one gives nine in row-major order; the last
 * tests check ProjectPoint directly.
 */
#include "gfx/Graphic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "gfx/TestImages.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::gfx {
namespace {

using platform::HeadlessPlatform;
using testing::PngBytes;

// The expected screen position and texture coordinate of one quad corner; depth and colour are
// checked separately where a test needs them.
struct Corner {
  float x, y, u, v;
};

class GraphicTest : public ::testing::Test {
 protected:
  // Graphic 7: a 40 × 20 image.
  void SetUp() override {
    const auto png = PngBytes(40, 20);
    // CatchGraphic yields the number it registered; if it fails, the ASSERT stops the test before
    // anything is drawn.
    ASSERT_EQ(CatchGraphic(registry, 7, png.data(), png.size()), 7);
  }

  // Records a failure unless exactly one quad was drawn since the fixture was built, then returns
  // the most recent quad.
  const HeadlessPlatform::DrawnQuad& OnlyQuad() {
    EXPECT_EQ(platform.DrawnQuads().size(), 1u);
    return platform.DrawnQuads().back();
  }

  // Positions get a 1e-3 pixel tolerance and texture coordinates a tighter 1e-5; SCOPED_TRACE adds
  // the corner index to any failure message.
  static void ExpectCorners(const platform::QuadCorners& corners, const std::array<Corner, 4>& expected) {
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE("corner " + std::to_string(i));
      EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3);
      EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3);
      EXPECT_NEAR(corners[i].u, expected[i].u, 1e-5);
      EXPECT_NEAR(corners[i].v, expected[i].v, 1e-5);
    }
  }

  HeadlessPlatform platform;
  // Declared after platform, so the platform is built before the registry that takes it and is
  // destroyed after it.
  GraphicRegistry registry{platform};
};

// With pivot 0 the 40 × 20 image at (100, 50) spans x 100..140 and y 50..70, with corners listed
// top-left, top-right, bottom-right, bottom-left; DrawGraphic also stores the position in posX and
// posY.
TEST_F(GraphicTest, PivotZeroPutsTheTopLeftCornerAtThePosition) {
  DrawGraphic(registry, 7, 100, 50, 200);
  const auto& quad = OnlyQuad();
  ExpectCorners(quad.corners, {{{100, 50, 0, 0}, {140, 50, 1, 0}, {140, 70, 1, 1}, {100, 70, 0, 1}}});
  EXPECT_EQ(quad.alpha, 200);
  EXPECT_FLOAT_EQ(quad.corners[0].z, 1000.0f);
  EXPECT_FLOAT_EQ(FindGraphic(registry, 7)->posX, 100.0f);
  EXPECT_FLOAT_EQ(FindGraphic(registry, 7)->posY, 50.0f);
}

TEST_F(GraphicTest, PivotHalfCentresTheImage) {
  // Pivot 0.5 shifts the image back by half its size: 100 − 20 = 80 and 50 − 10 = 40.
  SetGraphicPivot(registry, 7, 0.5f);
  DrawGraphic(registry, 7, 100, 50, 255);
  ExpectCorners(OnlyQuad().corners, {{{80, 40, 0, 0}, {120, 40, 1, 0}, {120, 60, 1, 1}, {80, 60, 0, 1}}});
}

TEST_F(GraphicTest, RotationTurnsClockwiseAboutThePivot) {
  SetGraphicPivot(registry, 7, 0.5f);
  RotateGraphic(registry, 7, 90);
  // The top-left corner lies at (−20, −10) from the pivot and turns to (10, −20), so it lands at
  // (110, 30).
  DrawGraphic(registry, 7, 100, 50, 255);
  // (x, y) relative to the pivot becomes (−y, x).
  ExpectCorners(OnlyQuad().corners, {{{110, 30, 0, 0}, {110, 70, 1, 0}, {90, 70, 1, 1}, {90, 30, 0, 1}}});
}

TEST_F(GraphicTest, NegativeWidthDrawsMirroredNotCulled) {
  // A width of −40 makes the image extend leftwards from x = 100 to x = 60.
  ResizeGraphic(registry, 7, -40, 20);
  DrawGraphic(registry, 7, 100, 50, 255);
  // Corners BL, BR, TR, TL with the texture flipped: the image's left edge lies at x = 100.
  ExpectCorners(OnlyQuad().corners, {{{100, 70, 0, 1}, {60, 70, 1, 1}, {60, 50, 1, 0}, {100, 50, 0, 0}}});
}

TEST_F(GraphicTest, NegativeHeightDrawsMirroredTopToBottom) {
  // A height of −20 makes the image extend upwards, from y = 50 to y = 30, and again reverses the
  // corner order.
  ResizeGraphic(registry, 7, 40, -20);
  DrawGraphic(registry, 7, 100, 50, 255);
  ExpectCorners(OnlyQuad().corners, {{{100, 30, 0, 1}, {140, 30, 1, 1}, {140, 50, 1, 0}, {100, 50, 0, 0}}});
}

TEST_F(GraphicTest, NineSliceCornersKeepTheirPixelSize) {
  // The border is given as top 4, right 6, bottom 5, left 3 pixels of the 40 × 20 image.
  SetGraphicBorder(registry, 7, 4, 6, 5, 3);
  ResizeGraphic(registry, 7, 100, 60);
  DrawGraphic(registry, 7, 10, 20, 128);
  const auto& quads = platform.DrawnQuads();
  ASSERT_EQ(quads.size(), 9u);
  // Screen lines at 100 × 60 from (10, 20): 10, 10 + 3 left, 110 − 6 right, 110, and 20, 20 + 4
  // top, 80 − 5 bottom, 80; texture lines are the same insets over 40 and 20, e.g. (40 − 6) / 40 =
  // 34 / 40.
  const float xs[4] = {10, 13, 104, 110}, ys[4] = {20, 24, 75, 80};
  const float us[4] = {0, 3 / 40.f, 34 / 40.f, 1}, vs[4] = {0, 4 / 20.f, 15 / 20.f, 1};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
      const auto& cell = quads[static_cast<std::size_t>(r * 3 + c)];
      EXPECT_EQ(cell.alpha, 128);
      ExpectCorners(cell.corners, {{{xs[c], ys[r], us[c], vs[r]},
                                    {xs[c + 1], ys[r], us[c + 1], vs[r]},
                                    {xs[c + 1], ys[r + 1], us[c + 1], vs[r + 1]},
                                    {xs[c], ys[r + 1], us[c], vs[r + 1]}}});
    }
  }
}

TEST_F(GraphicTest, MirroredNineSliceReversesEveryCell) {
  SetGraphicBorder(registry, 7, 4);
  // With width −100 the graphic spans x 200 down to 100, so the first cell's 4-pixel corner runs
  // from x = 200 to 196.
  ResizeGraphic(registry, 7, -100, 60);
  DrawGraphic(registry, 7, 200, 0, 255);
  const auto& first = platform.DrawnQuads().at(0);
  // Cell (0, 0): grid corners (0,0) (0,1) (1,1) (1,0) in reverse; texture rows flipped.
  ExpectCorners(first.corners,
                {{{200, 4, 0, 4 / 20.f}, {196, 4, 4 / 40.f, 4 / 20.f}, {196, 0, 4 / 40.f, 0}, {200, 0, 0, 0}}});
}

// One call's arguments, where −1 marks a side left out, and the whole-pixel sides the layer should
// end up with.
struct BorderCase {
  float top, right, bottom, left;
  int expected[4];  // top, right, bottom, left
};

TEST_F(GraphicTest, BorderShorthandCompletesFromTopAndRight) {
  // One value fills all four sides; with top and right given, bottom copies top and left copies
  // right; with three given, left copies right. In the last case both 1.5 and 2.5 become 2.
  const BorderCase cases[] = {
      {8, -1, -1, -1, {8, 8, 8, 8}},
      {4, 6, -1, -1, {4, 6, 4, 6}},
      {4, 6, 2, -1, {4, 6, 2, 6}},
      {1.5f, 2.5f, 3.4f, 0.6f, {2, 2, 3, 1}},  // halves to even
  };
  for (const BorderCase& c : cases) {
    SetGraphicBorder(registry, 7, c.top, c.right, c.bottom, c.left);
    const GraphicLayer& layer = FindGraphic(registry, 7)->layers[0];
    EXPECT_TRUE(layer.nineSlice);
    EXPECT_EQ(layer.top, c.expected[0]);
    EXPECT_EQ(layer.right, c.expected[1]);
    EXPECT_EQ(layer.bottom, c.expected[2]);
    EXPECT_EQ(layer.left, c.expected[3]);
  }
}

TEST_F(GraphicTest, ZeroBorderSwitchesNineSliceOffAndKeepsTheClip) {
  // The clip covers x 10..30 and y 5..15 of the 40 × 20 image, which gives the texture range
  // 0.25..0.75 checked below.
  ClipGraphic(registry, 7, 10, 5, 20, 10);
  SetGraphicBorder(registry, 7, 8);
  SetGraphicBorder(registry, 7, 0, 0, 0, 0);
  EXPECT_FALSE(FindGraphic(registry, 7)->layers[0].nineSlice);
  ResizeGraphic(registry, 7, 20, 10);
  DrawGraphic(registry, 7, 0, 0, 255);
  ExpectCorners(OnlyQuad().corners,
                {{{0, 0, 0.25f, 0.25f}, {20, 0, 0.75f, 0.25f}, {20, 10, 0.75f, 0.75f}, {0, 10, 0.25f, 0.75f}}});
}

TEST_F(GraphicTest, ClipWithMinusOneRestoresTheWholeImage) {
  ClipGraphic(registry, 7, 10, 5, 20, 10);
  // An x of −1 resets the clip to the whole image and ignores the other three values.
  ClipGraphic(registry, 7, -1, 3, 3, 3);
  const GraphicLayer& layer = FindGraphic(registry, 7)->layers[0];
  EXPECT_EQ((std::array{layer.clipX, layer.clipY, layer.clipWidth, layer.clipHeight}), (std::array{0, 0, 40, 20}));
  // The values round half to even: 2.5 → 2, 3.5 → 4, 10.4 → 10, 9.6 → 10.
  ClipGraphic(registry, 7, 2.5f, 3.5f, 10.4f, 9.6f);
  EXPECT_EQ((std::array{layer.clipX, layer.clipY, layer.clipWidth, layer.clipHeight}), (std::array{2, 4, 10, 10}));
  // Beyond the int range a value saturates; NaN counts as 0.
  ClipGraphic(registry, 7, std::numeric_limits<float>::quiet_NaN(), 3e9f, -3e9f, -2147483648.0f);
  EXPECT_EQ((std::array{layer.clipX, layer.clipY, layer.clipWidth, layer.clipHeight}),
            (std::array{0, 2147483647, -2147483647 - 1, -2147483647 - 1}));
}

TEST_F(GraphicTest, PivotAndSizeShorthands) {
  // A second value of −1 copies the first, so pivotY also becomes 0.25; kKeep below leaves pivotX
  // as it was.
  SetGraphicPivot(registry, 7, 0.25f, -1);
  EXPECT_FLOAT_EQ(FindGraphic(registry, 7)->pivotY, 0.25f);
  SetGraphicPivot(registry, 7, kKeep, 0.75f);
  EXPECT_FLOAT_EQ(FindGraphic(registry, 7)->pivotX, 0.25f);
  EXPECT_FLOAT_EQ(FindGraphic(registry, 7)->pivotY, 0.75f);
  // Likewise a height of −1 copies the width; GraphicWidth and GraphicHeight still report the
  // image's own 40 × 20.
  ResizeGraphic(registry, 7, 33, -1);
  EXPECT_FLOAT_EQ(FindGraphic(registry, 7)->height, 33.0f);
  EXPECT_EQ(GraphicWidth(registry, 7), 40);
  EXPECT_EQ(GraphicHeight(registry, 7), 20);
}

TEST_F(GraphicTest, ColourGetsAlphaAndIsDrawnInDeviceOrder) {
  // A value with no alpha byte gets 0xFF added as its alpha.
  SetGraphicColor(registry, 7, 0x00FFFFFF);
  EXPECT_EQ(FindGraphic(registry, 7)->layers[0].color, 0xFFFFFFFFLL);
  SetGraphicColor(registry, 7, 0x80332211);  // has an alpha byte: stored as given
  EXPECT_EQ(FindGraphic(registry, 7)->layers[0].color, 0x80332211LL);
  DrawGraphic(registry, 7, 0, 0, 77);
  // The drawn colour has its red and blue bytes swapped, 0x332211 becoming 0x112233, and the
  // quad's alpha comes from the draw call's 77, not from the stored 0x80.
  for (const auto& corner : OnlyQuad().corners) EXPECT_EQ(corner.color, 0x112233u);
  EXPECT_EQ(OnlyQuad().alpha, 77);
  SetGraphicColor(registry, 7, 0xFF, 3);  // no such layer: nothing happens
  EXPECT_EQ(FindGraphic(registry, 7)->layers[0].color, 0x80332211LL);
}

TEST_F(GraphicTest, RecreatingANumberFreesItsOccupant) {
  ASSERT_EQ(platform.LiveImageCount(), 1);
  // Creating graphic 7 again frees the caught image and its quad and leaves a graphic with no
  // layers.
  ASSERT_EQ(CreateGraphic(registry, 7), 7);
  EXPECT_EQ(platform.LiveImageCount(), 0);
  EXPECT_EQ(platform.LiveQuadCount(), 0);
  EXPECT_TRUE(FindGraphic(registry, 7)->layers.empty());
}

TEST_F(GraphicTest, CopySharesImagesAndKeepsItsOwnSettings) {
  SetGraphicBorder(registry, 7, 4);
  // A number of −1 lets the registry choose one, which lies above kHighestNumber; the image is
  // shared, so the live image count stays at one.
  const std::optional<int> copy = CopyGraphic(registry, 7, -1);
  ASSERT_TRUE(copy);
  EXPECT_GT(*copy, kHighestNumber);
  EXPECT_EQ(platform.LiveImageCount(), 1);
  SetGraphicPivot(registry, *copy, 0.5f);
  EXPECT_FLOAT_EQ(FindGraphic(registry, 7)->pivotX, 0.0f);
  EXPECT_TRUE(FindGraphic(registry, *copy)->layers[0].nineSlice);
  // Freeing the source leaves the copy drawable: the image goes with its last user.
  FreeGraphic(registry, 7);
  EXPECT_EQ(platform.LiveImageCount(), 1);
  // The copy kept the 4-pixel border, so it draws as nine quads.
  DrawGraphic(registry, *copy, 0, 0, 255);
  EXPECT_EQ(platform.DrawnQuads().size(), 9u);
  FreeGraphic(registry, *copy);
  EXPECT_EQ(platform.LiveImageCount(), 0);
}

TEST_F(GraphicTest, CopyOntoTheSourcesOwnNumberKeepsTheImage) {
  // Copying graphic 7 onto its own number must not free the image it is copying.
  ASSERT_EQ(CopyGraphic(registry, 7, 7), 7);
  EXPECT_EQ(GraphicWidth(registry, 7), 40);
  DrawGraphic(registry, 7, 0, 0, 255);
  EXPECT_EQ(platform.DrawnQuads().size(), 1u);
}

TEST_F(GraphicTest, BadImagesAndNumbersRegisterNothing) {
  const std::uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  // Bytes that do not form a whole image are rejected and leave no entry behind.
  EXPECT_FALSE(CatchGraphic(registry, 9, garbage, sizeof garbage));
  EXPECT_EQ(FindGraphic(registry, 9), nullptr);
  EXPECT_FALSE(LoadGraphic(registry, 9, "/nonexistent/kestrava.png"));
  // Numbers run from 0 to 65535: 65536 and −2 are refused while 65535 is accepted.
  EXPECT_FALSE(CreateGraphic(registry, 65536));
  EXPECT_FALSE(CreateGraphic(registry, -2));
  EXPECT_EQ(CreateGraphic(registry, 65535), 65535);
}

TEST_F(GraphicTest, LoadGraphicReadsThroughThePlatform) {
  // The file lives only in the headless platform's store, so a successful load shows that
  // LoadGraphic reads through the platform.
  platform.AddFile("gfx/button_white.png", PngBytes(16, 8));
  ASSERT_EQ(LoadGraphic(registry, 33, "gfx/button_white.png"), 33);
  EXPECT_EQ(GraphicWidth(registry, 33), 16);
  EXPECT_FLOAT_EQ(FindGraphic(registry, 33)->height, 8.0f);
}

TEST_F(GraphicTest, SmoothingSwitchesEveryQuadToLinear) {
  // Called with no graphic number, it affects the quads drawn afterwards.
  SetGraphicSmoothing(registry);
  DrawGraphic(registry, 7, 0, 0, 255);
  EXPECT_EQ(OnlyQuad().filter, platform::Filter::Linear);
}

// Drawing projects every corner exactly as ProjectPoint does, to the last bit, whatever the view,
// rotation, pivot, size, position and borders (the quads of two builds must compare equal).
TEST_F(GraphicTest, DrawnCornersAreProjectPointsBitForBit) {
  // One draw setup: view and graphic rotation angles, pivot, size, position, and a single border
  // width used for all four sides, where 0 means no nine-slice.
  struct Case {
    float view[3], rotation[3];
    float pivot, width, height, x, y;
    int border;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 0, 40, 20, 100.3f, 50.7f, 0},
      {{0, 0, 0}, {37, 0, 0}, 0.5f, 9.123f, 9.123f, 511.77f, 383.01f, 0},
      {{0, 0, 0}, {-123.4f, 0, 0}, 0.5f, -28, 22, 0.1f, 767.9f, 0},
      {{10, 20, 5}, {250, 0, 0}, 0.25f, 300, -90, -33.3f, 1e4f, 0},
      {{0, 60, 0}, {15, 30, 45}, 0.5f, 100, 60, 200.5f, 300.25f, 4},
      {{0, 0, 0}, {91, 0, 0}, 0, -100, 60, 7.7f, 8.8f, 6},
      // Unturned: corners exactly on the screen's edge, of either sign, and sizes beyond the float range.
      {{0, 0, 0}, {0, 0, 0}, 0, 40, 20, 0, -0.0f, 0},
      {{0, 0, 0}, {0, 0, 0}, 0.5f, 40, 20, 20, 10, 0},
      {{0, 0, 0}, {0, 0, 0}, 0.5f, -28, 22, 300.5f, 200.25f, 0},  // mirrored
      {{0, 0, 0}, {0, 0, 0}, 0, -0.0f, 20, -0.0f, 5, 0},
      {{0, 0, 0}, {0, 0, 0}, 0, 3e38f, 3e38f, 3e38f, 1, 0},
      {{0, 0, 0}, {0, 0, 0}, 0.5f, std::numeric_limits<float>::infinity(), 20, 100, 100, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE("rotation " + std::to_string(test.rotation[0]) + ", width " + std::to_string(test.width));
    // Clears the quads recorded by the previous case so that each case counts only its own.
    platform.ClearRecords();
    RotateView(registry, test.view[0], test.view[1], test.view[2]);
    RotateGraphic(registry, 7, test.rotation[0], test.rotation[1], test.rotation[2]);
    SetGraphicPivot(registry, 7, test.pivot);
    ResizeGraphic(registry, 7, test.width, test.height);
    SetGraphicBorder(registry, 7, static_cast<float>(test.border));
    DrawGraphic(registry, 7, test.x, test.y, 255);

    const Graphic& graphic = *FindGraphic(registry, 7);
    // Corner offsets from the pivot; with width −100, pivot 0 and border 6, x0 = 0 and x3 = −100,
    // sx = −1, so xs = 0, −6, −94, −100 and the insets still point inwards.
    const float x0 = -test.width * test.pivot, y0 = -test.height * test.pivot;
    const float x3 = x0 + test.width, y3 = y0 + test.height;
    const float sx = x3 < x0 ? -1.0f : 1.0f, sy = y3 < y0 ? -1.0f : 1.0f;
    const auto inset = static_cast<float>(test.border);
    const float xs[4] = {x0, x0 + sx * inset, x3 - sx * inset, x3}, ys[4] = {y0, y0 + sy * inset, y3 - sy * inset, y3};
    const int cells = test.border == 0 ? 1 : 3;
    const int last = test.border == 0 ? 3 : 1;  // the far column and row of a cell, in grid steps
    std::vector<Point3> expected;
    for (int r = 0; r < cells; ++r) {
      for (int c = 0; c < cells; ++c) {
        // Each cell's corners in the order top-left, top-right, bottom-right, bottom-left, before
        // any reversal.
        const int columns[4] = {c, c + last, c + last, c}, rows[4] = {r, r, r + last, r + last};
        for (int i = 0; i < 4; ++i) {
          Point3 point{xs[columns[i]], ys[rows[i]], 0};
          // ProjectPoint rewrites the point in place, using the same view, rotation, position and
          // focal length that drawing uses.
          ProjectPoint(registry.view, point, graphic.rotation, {test.x, test.y, 0}, kFocalLength);
          expected.push_back(point);
        }
      }
    }
    // A mirrored drawing (judged on the outer corners) lists each cell's corners in reverse order.
    Point3 outer[3] = {{x0, y0, 0}, {x3, y0, 0}, {x0, y3, 0}};
    for (Point3& point : outer) ProjectPoint(registry.view, point, graphic.rotation, {test.x, test.y, 0}, kFocalLength);
    // The sign of the cross product of the projected top and left edges; a negative value means
    // the drawing came out mirrored on screen.
    const bool mirrored =
        (outer[1].x - outer[0].x) * (outer[2].y - outer[0].y) - (outer[1].y - outer[0].y) * (outer[2].x - outer[0].x) <
        0;
    const auto& quads = platform.DrawnQuads();
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(cells * cells));
    for (std::size_t q = 0; q < quads.size(); ++q) {
      for (std::size_t i = 0; i < 4; ++i) {
        const Point3& point = expected[q * 4 + (mirrored ? 3 - i : i)];
        const platform::QuadVertex& corner = quads[q].corners[i];
        // memcmp compares bit patterns, so −0 and +0, or NaN payloads, count as different, which a
        // float equality test would not do.
        EXPECT_EQ(std::memcmp(&corner.x, &point.x, sizeof(float)), 0) << "quad " << q << " corner " << i;
        EXPECT_EQ(std::memcmp(&corner.y, &point.y, sizeof(float)), 0) << "quad " << q << " corner " << i;
        EXPECT_EQ(std::memcmp(&corner.z, &point.z, sizeof(float)), 0) << "quad " << q << " corner " << i;
      }
    }
  }
}

TEST(ProjectPointTest, DepthDividesByFocalLength) {
  Point3 point{100, 50, 0};
  // Placed 1000 deep, the point's x and y halve and its depth becomes 2000.
  ProjectPoint(kIdentity, point, kIdentity, {0, 0, 1000}, kFocalLength);
  EXPECT_FLOAT_EQ(point.x, 50.0f);
  EXPECT_FLOAT_EQ(point.y, 25.0f);
  EXPECT_FLOAT_EQ(point.z, 2000.0f);
}

TEST(ProjectPointTest, ViewRotationOutOfThePlaneForeshortens) {
  // Turned 60° about the vertical axis the x extent halves before the perspective division.
  Point3 point{100, 0, 0};
  // The 60° turn about the vertical axis brings x down to 100 · cos 60° = 50 and the depth to 1000
  // − 86.6 ≈ 913.4, so the projected x is about 54.7.
  ProjectPoint(RotationMatrix(0, 60, 0), point, kIdentity, {}, kFocalLength);
  const float depth = -100.0f * std::sin(60.0f * 3.14159265f / 180) + 1000;
  EXPECT_NEAR(point.z, depth, 1e-3);
  EXPECT_NEAR(point.x, 1000 * 50 / depth, 1e-3);
}

}  // namespace
}  // namespace kestrava::gfx
