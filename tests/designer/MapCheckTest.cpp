// kestrava-design check-map: every kind of finding at its place in the file, and nothing for the
// map the game ships (the tests run in the game folder).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MapCheck.h"

namespace kestrava::design_tool {
namespace {

// A map of two tile layers, each data text starting at column 29 of its line:
//   1 <map width=.. height=.. tilewidth="32" tileheight="32">
//   2 <layer><data encoding="csv">GROUND</data></layer>
//   6 <layer><data encoding="csv">OBJECTS</data></layer>   (line 6 when GROUND has three line breaks)
std::string Tmx(const std::string& ground, const std::string& objects, const std::string& width = "3",
                const std::string& height = "2", const std::string& encoding = "csv") {
  // Builds a two-layer map document. The first layer's encoding can be changed to exercise the CSV
  // rule. The size is passed as text, so values like "2000" reach the checker exactly as written.
  return "<map width=\"" + width + "\" height=\"" + height + "\" tilewidth=\"32\" tileheight=\"32\">\n" +
         "<layer><data encoding=\"" + encoding + "\">" + ground + "</data></layer>\n" +
         "<layer><data encoding=\"csv\">" + objects + "</data></layer>\n</map>\n";
}

constexpr const char* kGround = "\n1,1,1,\n1,1,1\n";
// The same shape, with the player start, code 86, in the top-left cell and nothing else.
constexpr const char* kObjects = "\n86,0,0,\n0,0,0\n";

// Prints every finding under the name "map.tmx", which is why each expected line starts with that
// name.
std::string Printed(const std::vector<Finding>& findings) {
  std::ostringstream out;
  for (const Finding& finding : findings) PrintFinding(out, "map.tmx", finding);
  return out.str();
}

// Gives `numbers` comma-separated cells: numbers - 1 zeros followed by `last`. For example, Row(3,
// "86,") gives "0,0,86,".
std::string Row(int numbers, const std::string& last) {
  std::string row;
  for (int i = 1; i < numbers; ++i) row += "0,";
  return row + last;
}

struct MapCase {
  const char* name;
  std::string document;
  // A fragment that only has to appear somewhere in the printed findings, so other findings in the
  // same output do not fail the case.
  const char* expected;  // one line of the output
};

TEST(MapCheck, EachFindingIsReportedAtItsPlace) {
  // Positions follow from Tmx's layout, where data text starts at column 29. In "too many
  // numbers", the 13-character "1,1,1,1,1,1,1" fills columns 29 to 41, so 2:41 points at the
  // seventh number. In the 81 x 1 case, the object row is 79 zeros then "86,86". Its second 86
  // sits at column 190, the 81st cell, past the 80 the game places; the first, at cell 80, draws
  // no warning.
  const MapCase cases[] = {
      {"a row one number short", Tmx(kGround, "\n86,0,0,\n0,0\n"),
       "map.tmx:8:1: error: in the object layer, row 2 holds 2 numbers; the map is 3 wide (the game stops with "
       "\"Can't open MAP: ...\")"},
      {"a letter in a cell", Tmx(kGround, "\n86,x,0,\n0,0,0\n"),
       "map.tmx:7:4: error: in the object layer, 'x' is not a whole number"},
      {"a cell on the first line of the text", Tmx("1,1,1,\n1,1,1O", kObjects),
       "map.tmx:3:5: error: in the ground layer, '1O' is not a whole number"},
      {"a row without its comma", Tmx("\n1,1,1\n1,1,1\n", kObjects),
       "map.tmx:3:5: error: in the ground layer, row 1 does not end in a comma"},
      {"too many numbers", Tmx("1,1,1,1,1,1,1", kObjects),
       "map.tmx:2:41: error: in the ground layer, the layer holds 7 numbers in 1 lines; a map of 3 x 2 needs 6"},
      {"an unknown code", Tmx(kGround, "\n86,0,0,\n0,55,0\n"),
       "map.tmx:8:3: warning: code 55 does nothing in the object layer (docs/making-maps.md lists the codes)"},
      {"no player start", Tmx(kGround, "\n0,0,0,\n0,0,0\n"),
       "map.tmx:6:8: error: the map has no player start (code 86 in the object layer)"},
      {"two player starts", Tmx(kGround, "\n86,0,0,\n0,0,86\n"),
       "map.tmx:8:5: warning: one of 2 player starts: place exactly one"},
      {"a start beyond the cells the game places", Tmx(Row(81, "1"), Row(80, "86,") + "86", "81", "1"),
       "map.tmx:3:190: warning: code 86 lies beyond the 80 x 80 cells the game places"},
      {"a size beyond the limit", Tmx(kGround, kObjects, "2000"),
       "map.tmx:1:6: error: a width of '2000' lies outside 0 to 1024"},
      {"a size the rules do not scan", Tmx(kGround, kObjects),
       "map.tmx:1:16: warning: a height of 2: the game places objects from 80 x 80 cells"},
      {"a ground layer not stored as CSV", Tmx("eJxjYGBgAAAABAAB", kObjects, "3", "2", "base64"),
       "map.tmx:2:14: error: the ground layer is stored as 'base64'; the game reads only CSV"},
      {"an infinite map", Tmx("<chunk x=\"0\" y=\"0\" width=\"16\" height=\"16\">1</chunk>", kObjects),
       "map.tmx:2:29: error: an infinite map keeps its tiles in chunks"},
      {"a flipped tile", Tmx("\n2147483649,1,1,\n1,1,1\n", kObjects),
       "map.tmx:3:1: warning: tile 2147483649 is flipped or rotated"},
      {"no second layer",
       "<map width=\"3\" height=\"2\">\n<layer><data encoding=\"csv\">1,1,1,1,1,1</data></layer>\n</map>",
       "map.tmx:1:1: error: the map has no second tile layer"},
      {"not XML", "not a map\n", "map.tmx:1:1: error: the file is not well-formed XML"},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Checks the document text directly; no file is involved.
    const std::string output = Printed(CheckMapText(c.document));
    EXPECT_NE(output.find(std::string(c.expected)), std::string::npos) << output;
  }
}

// The one size the checker's rules accept without a warning is 80 x 80, with exactly one start.
TEST(MapCheck, AMapAsTheGameWantsItHasNoFindings) {
  std::string ground, objects;
  for (int row = 0; row < 80; ++row) {
    const bool last = row == 79;
    // Only the last of the 80 rows goes without a trailing comma.
    ground += "\n" + Row(80, last ? "1" : "1,");
    // Row 40 ends in 86, so the start is the 80th cell of the 41st row; every other cell of the
    // object layer is 0.
    objects += "\n" + Row(80, row == 40 ? (last ? "86" : "86,") : (last ? "0" : "0,"));
  }
  // The trailing newline closes the last row, matching the shape of kGround.
  EXPECT_EQ(Printed(CheckMapText(Tmx(ground + "\n", objects + "\n", "80", "80"))), "");
}

TEST(MapCheck, OurMapIsClean) {
  std::ostringstream out;
  // The map path is relative, so this depends on running in the game folder.
  EXPECT_EQ(RunMapCheck("map/map1.tmx", out), kMapClean);
  EXPECT_EQ(out.str(), "");
}

TEST(MapCheck, AFileThatCannotBeReadSaysSo) {
  std::ostringstream out;
  EXPECT_EQ(RunMapCheck("map/absent.tmx", out), kMapUnreadable);
  // The checker gives no position for an unreadable file, only the path as it was passed.
  EXPECT_EQ(out.str(), "map/absent.tmx: error: the map cannot be read\n");
}

}  // namespace
}  // namespace kestrava::design_tool
