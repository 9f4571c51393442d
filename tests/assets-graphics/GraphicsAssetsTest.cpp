// The generated pictures as the game loads them: stored in the program under graphic-NN.png, of the
// exact size of the graphics table, with real content and the transparency their use needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/EmbeddedFiles.h"
#include "platform/ImageDecode.h"

namespace {

using kestrava::platform::DecodeImage;
using kestrava::platform::FindEmbeddedFile;
using kestrava::platform::RgbaImage;

enum class Alpha {
  Opaque,  // covers the screen or a tile grid: every pixel fully opaque
  Cutout,  // drawn over the scene: transparent somewhere, solid somewhere
};

struct Expected {
  int number;
  int width;
  int height;
  Alpha alpha;
};

// The graphics table of the game: every stored graphic (all but 33, which is read from a file).
const Expected kTable[] = {
    {37, 442, 408, Alpha::Opaque},  {45, 32, 32, Alpha::Cutout},    {47, 64, 64, Alpha::Cutout},
    {46, 32, 32, Alpha::Cutout},    {2, 127, 22, Alpha::Cutout},    {3, 16, 32, Alpha::Cutout},
    {4, 16, 16, Alpha::Cutout},     {5, 8, 8, Alpha::Cutout},       {6, 8, 16, Alpha::Cutout},
    {7, 16, 32, Alpha::Cutout},     {8, 16, 11, Alpha::Cutout},     {18, 152, 150, Alpha::Cutout},
    {19, 141, 146, Alpha::Cutout},  {20, 152, 150, Alpha::Cutout},  {21, 152, 150, Alpha::Cutout},
    {22, 152, 150, Alpha::Cutout},  {23, 152, 150, Alpha::Cutout},  {24, 152, 150, Alpha::Cutout},
    {25, 152, 150, Alpha::Cutout},  {26, 152, 150, Alpha::Cutout},  {27, 152, 150, Alpha::Cutout},
    {28, 152, 150, Alpha::Cutout},  {29, 152, 150, Alpha::Cutout},  {30, 16, 11, Alpha::Cutout},
    {31, 57, 55, Alpha::Cutout},    {34, 132, 128, Alpha::Cutout},  {35, 132, 128, Alpha::Cutout},
    {36, 121, 121, Alpha::Cutout},  {48, 385, 300, Alpha::Cutout},  {49, 571, 98, Alpha::Cutout},
    {50, 170, 27, Alpha::Opaque},   {53, 571, 98, Alpha::Cutout},   {54, 571, 98, Alpha::Cutout},
    {55, 571, 98, Alpha::Cutout},   {51, 571, 98, Alpha::Cutout},   {52, 571, 98, Alpha::Cutout},
    {59, 1024, 768, Alpha::Cutout}, {61, 29, 10, Alpha::Cutout},    {62, 30, 30, Alpha::Cutout},
    {75, 32, 32, Alpha::Cutout},    {76, 32, 32, Alpha::Cutout},    {77, 32, 32, Alpha::Cutout},
    {78, 32, 32, Alpha::Cutout},    {79, 32, 32, Alpha::Cutout},    {80, 120, 120, Alpha::Cutout},
    {81, 100, 100, Alpha::Cutout},  {82, 199, 182, Alpha::Cutout},  {98, 32, 32, Alpha::Cutout},
    {95, 32, 32, Alpha::Cutout},    {94, 32, 32, Alpha::Cutout},    {58, 1024, 768, Alpha::Opaque},
    {56, 1024, 768, Alpha::Opaque}, {60, 1024, 768, Alpha::Opaque}, {63, 782, 672, Alpha::Cutout},
    {64, 100, 100, Alpha::Cutout},  {65, 100, 100, Alpha::Cutout},  {66, 100, 100, Alpha::Cutout},
    {67, 100, 100, Alpha::Cutout},  {68, 100, 100, Alpha::Cutout},  {69, 100, 100, Alpha::Cutout},
    {70, 100, 100, Alpha::Cutout},  {71, 100, 100, Alpha::Cutout},  {72, 100, 100, Alpha::Cutout},
    {73, 100, 100, Alpha::Cutout},  {74, 100, 100, Alpha::Cutout},
};

// Objects whose size the table leaves open: the map's objects cover one 32 x 32 cell, 96 two cells.
const int kObjectNumbers[] = {83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 96, 97, 99};

std::string EmbeddedName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "graphic-%02d.png", number);
  return name;
}

RgbaImage LoadStored(int number) {
  const auto* file = FindEmbeddedFile(EmbeddedName(number));
  if (file == nullptr) {
    ADD_FAILURE() << EmbeddedName(number) << " is not stored in the program";
    return {};
  }
  auto image = DecodeImage(file->bytes.data(), file->bytes.size());
  if (!image) {
    ADD_FAILURE() << EmbeddedName(number) << " does not decode";
    return {};
  }
  return *image;
}

int AlphaAt(const RgbaImage& image, int x, int y) { return image.pixels[(y * image.width + x) * 4 + 3]; }

struct AlphaRange {
  int low = 255;
  int high = 0;
  // Drawn shapes: more than one colour among the visible pixels, or (for white masks that the game
  // tints) a graded alpha.
  bool varied = false;
};

AlphaRange Measure(const RgbaImage& image, int x0, int y0, int x1, int y1) {
  AlphaRange range;
  const std::uint8_t* first = nullptr;
  bool alphaLevels[256] = {};
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = &image.pixels[(y * image.width + x) * 4];
      range.low = std::min<int>(range.low, p[3]);
      range.high = std::max<int>(range.high, p[3]);
      alphaLevels[p[3]] = true;
      if (p[3] == 0) continue;
      if (first == nullptr)
        first = p;
      else if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2])
        range.varied = true;
    }
  }
  if (std::count(std::begin(alphaLevels), std::end(alphaLevels), true) > 16) range.varied = true;
  return range;
}

AlphaRange Measure(const RgbaImage& image) { return Measure(image, 0, 0, image.width, image.height); }

TEST(GraphicsAssets, EveryTableGraphicIsStoredAtItsSizeWithContent) {
  for (const Expected& expected : kTable) {
    SCOPED_TRACE("graphic " + std::to_string(expected.number));
    RgbaImage image = LoadStored(expected.number);
    ASSERT_EQ(image.width, expected.width);
    ASSERT_EQ(image.height, expected.height);
    AlphaRange range = Measure(image);
    if (expected.alpha == Alpha::Opaque) {
      EXPECT_EQ(range.low, 255) << "has see-through pixels";
    } else {
      EXPECT_LT(range.low, 40) << "has no transparent area";
      EXPECT_GT(range.high, 200) << "has no solid content";
    }
    EXPECT_TRUE(range.varied) << "is one flat colour";
  }
}

TEST(GraphicsAssets, MapObjectsCoverWholeCells) {
  for (int number : kObjectNumbers) {
    SCOPED_TRACE("graphic " + std::to_string(number));
    RgbaImage image = LoadStored(number);
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, number == 96 ? 64 : 32);
    AlphaRange range = Measure(image);
    EXPECT_GT(range.high, 200);
    EXPECT_TRUE(range.varied);
  }
}

// Each tile lies in a cell of 34 x 34 pixels with a gutter of one pixel around it.
TEST(GraphicsAssets, EveryTileOfTheTilesetIsSolid) {
  RgbaImage tiles = LoadStored(37);
  ASSERT_EQ(tiles.width, 13 * 34);
  for (int tile = 1; tile <= 13 * 12; ++tile) {
    SCOPED_TRACE("tile " + std::to_string(tile));
    int x = (tile - 1) % 13 * 34 + 1, y = (tile - 1) / 13 * 34 + 1;
    AlphaRange range = Measure(tiles, x, y, x + 32, y + 32);
    EXPECT_EQ(range.low, 255);
    EXPECT_TRUE(range.varied);
  }
}

// The gutter repeats the tile's edge: each of its pixels equals the nearest pixel of the tile, so
// that a filter reaching past the edge finds the tile's own colours.
TEST(GraphicsAssets, TheTilesetsGuttersRepeatTheTilesEdges) {
  RgbaImage tiles = LoadStored(37);
  ASSERT_EQ(tiles.height, 12 * 34);
  const auto pixel = [&](int x, int y) {
    const std::uint8_t* p = &tiles.pixels[(static_cast<std::size_t>(y) * tiles.width + x) * 4];
    return std::vector<std::uint8_t>(p, p + 4);
  };
  int wrong = 0;
  for (int y = 0; y < tiles.height; ++y) {
    for (int x = 0; x < tiles.width; ++x) {
      const int cellX = x / 34 * 34, cellY = y / 34 * 34;
      const int ownX = std::clamp(x, cellX + 1, cellX + 32), ownY = std::clamp(y, cellY + 1, cellY + 32);
      if (pixel(x, y) != pixel(ownX, ownY)) {
        if (wrong++ == 0)
          ADD_FAILURE() << "gutter pixel " << x << ", " << y << " differs from " << ownX << ", " << ownY;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The game shows 28 x 22 frames 32 pixels apart; the muzzle flash appears in frames 1 to 3 only.
TEST(GraphicsAssets, PlayerFramesStayInsideTheirCellsAndFlashAfterTheFirst) {
  RgbaImage sheet = LoadStored(2);
  ASSERT_EQ(sheet.width, 127);
  for (int gap : {28, 60, 92, 124}) {
    EXPECT_EQ(Measure(sheet, gap, 0, std::min(gap + 4, 127), 22).high, 0) << "gap at x " << gap;
  }
  // The flash is bright and warm; the rifle's muzzle itself is dark.
  auto flashPixels = [&](int frame) {
    int count = 0;
    for (int y = 6; y < 16; ++y) {
      for (int x = frame * 32 + 23; x < frame * 32 + 28; ++x) {
        const std::uint8_t* p = &sheet.pixels[(y * sheet.width + x) * 4];
        if (p[0] > 200 && p[1] > 150 && p[3] > 150) ++count;
      }
    }
    return count;
  };
  EXPECT_EQ(flashPixels(0), 0);
  for (int frame = 1; frame < 4; ++frame) EXPECT_GT(flashPixels(frame), 2) << "frame " << frame;
}

// A taken skill's picture is drawn over its neighbours' sockets' edges; only the badge itself may paint.
TEST(GraphicsAssets, SkillPicturesLeaveTheirCornersClear) {
  for (int number = 64; number <= 74; ++number) {
    SCOPED_TRACE("graphic " + std::to_string(number));
    RgbaImage icon = LoadStored(number);
    ASSERT_EQ(icon.width, 100);
    EXPECT_EQ(AlphaAt(icon, 50, 50), 255);
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}}) EXPECT_LT(AlphaAt(icon, x, y), 20);
  }
}

TEST(GraphicsAssets, ButtonWhiteFileIsPlainWhite) {
  std::ifstream in(std::string(KESTRAVA_GAME_DIR) + "/gfx/button_white.png", std::ios::binary);
  ASSERT_TRUE(in) << "gfx/button_white.png missing in the game folder";
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto image = DecodeImage(bytes.data(), bytes.size());
  ASSERT_TRUE(image);
  for (std::uint8_t channel : image->pixels) ASSERT_EQ(channel, 255);
}

// No clock and no unseeded randomness: a second run writes byte-identical files.
TEST(GraphicsAssets, GenerationIsDeterministic) {
  auto dir = std::filesystem::temp_directory_path() / ("kestrava-graphics-rerun-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::string command = std::string("\"") + ASSETGEN_GRAPHICS + "\" \"" + (dir / "embed").string() + "\" \"" +
                        (dir / "game").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  for (const Expected& expected : kTable) {
    std::string name = EmbeddedName(expected.number);
    EXPECT_EQ(read(dir / "embed" / name), read(std::filesystem::path(KESTRAVA_EMBED_DIR) / name)) << name;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
