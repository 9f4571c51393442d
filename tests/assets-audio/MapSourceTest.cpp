// The map source reader of assetgen-map: the legend-and-plan format, its error messages, and the
// TMX it writes.
#include <gtest/gtest.h>

#include <sstream>

#include "MapSource.h"
#include "TmxWriter.h"

namespace kestrava::assetgen {
namespace {

// Each legend line gives a character, its ground codes (comma-separated variants, or floor to take
// the ground from nearby plain floor), its object code and a description.
const char* const kLegend =
    "legend # 14 21 wall\n"
    "legend . 1,2,5 0 floor\n"
    "legend , 3 0 corridor\n"
    "legend S floor 86 start\n";

// Reads the text as a stream; on failure the result is empty and error holds the message.
std::optional<MapSource> Parse(const std::string& text, std::string& error) {
  std::istringstream input(text);
  return ParseMapSource(input, error);
}

TEST(MapSource, ResolvesCodesVariantsAndSurroundingFloor) {
  std::string error;
  // A 4 x 3 plan; object codes come out row by row: '#' gives 21, '.' and ',' give 0, 'S' gives
  // 86.
  const auto source = Parse(std::string("# comment\nsize 4 3\n") + kLegend + "plan\n####\n#.S#\n#,,#\n", error);
  ASSERT_TRUE(source) << error;
  const auto layers = ResolveLayers(*source, error);
  ASSERT_TRUE(layers) << error;
  EXPECT_EQ(layers->objects, (std::vector<int>{21, 21, 21, 21, 21, 0, 86, 21, 21, 0, 0, 21}));
  EXPECT_EQ(layers->ground[0], 14);
  // Index 5 is the '.' at column 1 of row 1, so it takes one of its three variants.
  EXPECT_TRUE(layers->ground[5] == 1 || layers->ground[5] == 2 || layers->ground[5] == 5);
  // The start's cell has two corridor cells and one floor cell around it: it takes the corridor.
  EXPECT_EQ(layers->ground[6], 3);
  // Index 9 is a ',' cell, whose single ground code is 3.
  EXPECT_EQ(layers->ground[9], 3);
}

TEST(MapSource, ShadesFloorNextToWalls) {
  std::string error;
  const auto source =
      Parse(std::string("size 4 4\n") + kLegend + "shade . 53 54 55 56\nplan\n####\n#...\n#...\n..,.\n", error);
  ASSERT_TRUE(source) << error;
  const auto layers = ResolveLayers(*source, error);
  ASSERT_TRUE(layers) << error;
  EXPECT_EQ(layers->ground[5], 55) << "wall above and to the left";
  EXPECT_EQ(layers->ground[6], 53) << "wall above";
  EXPECT_EQ(layers->ground[9], 54) << "wall to the left";
  EXPECT_EQ(layers->ground[12], 53) << "wall above";
  // Index 13 is column 1 of row 3: above and to the left lie '.', and only the cell up-left, (0,
  // 2), is a wall.
  EXPECT_EQ(layers->ground[13], 56) << "wall only up-left";
  EXPECT_EQ(layers->ground[14], 3) << "characters without a shade line keep their ground";
}

TEST(MapSource, PicksTheSameVariantForTheSameCellEveryTime) {
  std::string error;
  const std::string text = std::string("size 8 1\n") + kLegend + "plan\n........\n";
  // Two separate parses and resolutions must agree, so the variant chosen depends on the cell, not
  // on earlier calls.
  const auto first = ResolveLayers(*Parse(text, error), error);
  const auto second = ResolveLayers(*Parse(text, error), error);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->ground, second->ground);
}

struct BadSource {
  const char* text;
  const char* message;
};

class MapSourceErrors : public testing::TestWithParam<BadSource> {};

// A parse error skips ResolveLayers; either way no layers may result and the error must match word
// for word.
TEST_P(MapSourceErrors, NameTheProblem) {
  std::string error;
  const auto source = Parse(GetParam().text, error);
  std::optional<TileLayers> layers;
  if (source) layers = ResolveLayers(*source, error);
  EXPECT_FALSE(layers);
  EXPECT_EQ(error, GetParam().message);
}

// Line numbers count every source line from 1 and plan columns from 1; the last case names its
// cell as (column, row) from 0.
INSTANTIATE_TEST_SUITE_P(
    Table, MapSourceErrors,
    testing::Values(
        BadSource{"size 2 1\nlegend . 1 0 f\nplan\n.x\n", "line 4: column 2: character 'x' is not in the legend"},
        BadSource{"size 3 1\nlegend . 1 0 f\nplan\n..\n", "line 4: plan row has 2 characters, expected 3"},
        BadSource{"size 2 2\nlegend . 1 0 f\nplan\n..\n", "the plan ends after 1 of 2 rows"},
        BadSource{"legend . 1 0 f\nplan\n..\n", "line 2: the size must come before the plan"},
        BadSource{"size 2 1\nlegend . 1 0 f\n", "no plan: expected a line \"plan\" followed by the rows"},
        BadSource{"size 0 5\n", "line 1: expected: size <width> <height>, each 1 .. 1000"},
        BadSource{"size 2 1\nlegend . 1,x 0 f\n",
                  "line 2: expected: legend <character> <ground codes or floor> <object code> <description>"},
        BadSource{"size 2 1\nlegend .. 1 0 f\n",
                  "line 2: expected: legend <character> <ground codes or floor> <object code> <description>"},
        BadSource{"size 2 1\nlegend . 1 -4 f\n", "line 2: bad object code \"-4\""},
        BadSource{"size 2 1\nlegend . 1 0 f\nlegend . 2 0 g\n", "line 3: character '.' is already in the legend"},
        BadSource{"size 2 1\nwall 3\n", "line 2: unknown keyword \"wall\""},
        BadSource{"size 2 1\nshade . 53 54 55\n",
                  "line 2: expected: shade <character> <above> <left> <above and left> <diagonal>"},
        BadSource{"size 3 1\nlegend # 14 21 w\nlegend S floor 86 s\nplan\n#S#\n",
                  "cell (1, 0) 'S': no plain floor within two cells to take the ground from"}));

TEST(TmxWriter, WritesBothLayersAsTiledCsvWithTheTileset) {
  // Width 2 and height 2, then the ground codes and the object codes, each row by row.
  const TileLayers layers{2, 2, {1, 2, 3, 4}, {0, 86, 66, 0}};
  const std::string tmx = TmxDocument(layers, "tiles.tsx");
  EXPECT_NE(tmx.find("<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"2\" "
                     "height=\"2\" tilewidth=\"32\" tileheight=\"32\""),
            std::string::npos);
  EXPECT_NE(tmx.find("<tileset firstgid=\"1\" source=\"tiles.tsx\"/>"), std::string::npos);
  // Each row is on its own line and all rows but the last end with a comma.
  const auto ground = tmx.find("<data encoding=\"csv\">\n1,2,\n3,4\n</data>");
  const auto objects = tmx.find("<data encoding=\"csv\">\n0,86,\n66,0\n</data>");
  ASSERT_NE(ground, std::string::npos);
  ASSERT_NE(objects, std::string::npos);
  EXPECT_LT(ground, objects) << "the ground layer comes first";
}

}  // namespace
}  // namespace kestrava::assetgen
