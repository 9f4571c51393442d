// The generated map/map1.tmx, read the way the game reads it: a Tiled map of 80 x 80 tiles whose
// first layer (ground) and second layer (object codes) are CSV. The level must be playable: one
// start, enough aliens for mission 1 on Easy, a hangar the player can walk to, pickups, and an
// invisible wall along the edge.
#include <expat.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Width and height of the map in cells; both layers are read row by row, so cell (column, row)
// sits at index row * kSize + column.
constexpr int kSize = 80;

// The encoding attribute and the collected character data of one layer's data element.
struct TmxLayer {
  std::string encoding;
  std::string text;
};

// Filled by the expat callbacks below; map and tileset keep the attributes of the last element of
// that name, and inData is true only between a data element's start and end tags, so only that
// text reaches a layer.
struct TmxFile {
  std::map<std::string, std::string> map;
  std::map<std::string, std::string> tileset;
  std::string imageSource;
  std::vector<TmxLayer> layers;
  bool inData = false;
};

// Expat passes the attributes as one null-terminated array of name and value in turn, hence the
// step of two; a name given twice keeps its last value.
std::map<std::string, std::string> Attributes(const XML_Char** attributes) {
  std::map<std::string, std::string> out;
  for (int i = 0; attributes[i]; i += 2) out[attributes[i]] = attributes[i + 1];
  return out;
}

void XMLCALL StartElement(void* user, const XML_Char* name, const XML_Char** attributes) {
  auto& file = *static_cast<TmxFile*>(user);
  const std::string element = name;
  if (element == "map") file.map = Attributes(attributes);
  if (element == "tileset") file.tileset = Attributes(attributes);
  if (element == "image") file.imageSource = Attributes(attributes)["source"];
  // Layers are kept in file order, so layers[0] is the ground and layers[1] the object codes.
  if (element == "layer") file.layers.emplace_back();
  // A data element outside any layer is ignored, since there would be no layers.back() to receive
  // its text.
  if (element == "data" && !file.layers.empty()) {
    file.layers.back().encoding = Attributes(attributes)["encoding"];
    file.inData = true;
  }
}

void XMLCALL EndElement(void* user, const XML_Char* name) {
  if (std::string(name) == "data") static_cast<TmxFile*>(user)->inData = false;
}

// Expat may hand one run of text over in several pieces; appending joins them into the whole
// layer.
void XMLCALL Characters(void* user, const XML_Char* text, int length) {
  auto& file = *static_cast<TmxFile*>(user);
  if (file.inData) file.layers.back().text.append(text, length);
}

// Reads the whole file and parses it in one final call; a missing or empty file, or malformed XML,
// gives false, and file may then be partly filled.
bool ParseTmx(const std::string& path, TmxFile& file) {
  std::ifstream input(path, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &file);
  XML_SetElementHandler(parser, StartElement, EndElement);
  XML_SetCharacterDataHandler(parser, Characters);
  const bool ok = !content.empty() &&
                  XML_Parse(parser, content.data(), static_cast<int>(content.size()), XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

// The layer's numbers, strictly: every field must be a decimal integer.
std::vector<int> CsvNumbers(std::string text, bool& clean) {
  // Each CSV row ends with a comma except the last, so removing the line breaks joins "1,2,\n3,4"
  // into "1,2,3,4" without losing a separator.
  std::erase(text, '\n');
  std::erase(text, '\r');
  std::vector<int> numbers;
  std::stringstream fields(text);
  std::string field;
  clean = true;
  while (std::getline(fields, field, ',')) {
    std::size_t used = 0;
    try {
      // stoi skips leading blanks, so " 12" is clean; "12x" stores 12 but uses 2 of 3 characters
      // and is not clean; an empty or non-numeric field throws, stores nothing and shortens the
      // list.
      numbers.push_back(std::stoi(field, &used));
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != field.size()) clean = false;
  }
  return numbers;
}

struct Cell {
  int column;
  int row;
  // Orders by column, then row, so cells can be kept in a std::set.
  bool operator<(const Cell& other) const { return std::tie(column, row) < std::tie(other.column, other.row); }
};

class ShippedMap : public testing::Test {
 protected:
  // Runs once for the whole suite; if parsing fails or there are fewer than two layers, ground_
  // and objects_ stay empty, which is why each test checks the size 6400 before indexing.
  static void SetUpTestSuite() {
    parsed_ = ParseTmx(std::string(KESTRAVA_GAME_DIR) + "/map/map1.tmx", file_);
    if (parsed_ && file_.layers.size() >= 2) {
      bool clean = true;
      ground_ = CsvNumbers(file_.layers[0].text, clean);
      objects_ = CsvNumbers(file_.layers[1].text, clean);
      clean_ = clean;
    }
  }

  // No bounds check: callers keep column and row within 0 .. 79.
  static int Object(int column, int row) { return objects_[row * kSize + column]; }
  // The three object codes that stop a unit; code 1 is the one the edge is made of.
  static bool Blocks(int column, int row) {
    const int code = Object(column, row);
    return code == 21 || code == 8 || code == 1;
  }
  // Scans row by row, so the first cell returned is the leftmost one of the topmost row holding
  // the code.
  static std::vector<Cell> CellsWith(int code) {
    std::vector<Cell> cells;
    for (int row = 0; row < kSize; ++row) {
      for (int column = 0; column < kSize; ++column) {
        if (Object(column, row) == code) cells.push_back({column, row});
      }
    }
    return cells;
  }

  // A unit stands at a cell corner (column * 32, row * 32) and, 30 pixels wide, covers the four
  // cells around that corner. The corners the player can walk to from the start, one cell at a time.
  static std::set<Cell> ReachableCorners() {
    // Corner (5, 7), for example, is standable when none of the cells (4, 6), (5, 6), (4, 7) and
    // (5, 7) blocks; the bounds keep column - 1 and row - 1 inside the map.
    auto standable = [](int column, int row) {
      if (column < 1 || row < 1 || column >= kSize || row >= kSize) return false;
      return !Blocks(column - 1, row - 1) && !Blocks(column, row - 1) && !Blocks(column - 1, row) &&
             !Blocks(column, row);
    };
    // The start cell's own coordinates serve as the first corner; at(0) throws when the map has no
    // start, so the caller checks for one first.
    const Cell start = CellsWith(86).at(0);
    std::set<Cell> seen;
    std::queue<Cell> open;
    // A start corner that cannot be stood on leaves the set empty, which the reachability test
    // reports.
    if (standable(start.column, start.row)) {
      seen.insert(start);
      open.push(start);
    }
    // Breadth-first flood over the four neighbours; seen.insert reports a first visit, so each
    // corner is queued once.
    while (!open.empty()) {
      const Cell here = open.front();
      open.pop();
      const std::array<Cell, 4> next = {{{here.column + 1, here.row},
                                         {here.column - 1, here.row},
                                         {here.column, here.row + 1},
                                         {here.column, here.row - 1}}};
      for (const Cell& cell : next) {
        if (standable(cell.column, cell.row) && seen.insert(cell).second) open.push(cell);
      }
    }
    return seen;
  }

  // Shared by every test of the suite and filled once by SetUpTestSuite.
  static inline TmxFile file_;
  static inline bool parsed_ = false;
  static inline bool clean_ = false;
  static inline std::vector<int> ground_;
  static inline std::vector<int> objects_;
};

TEST_F(ShippedMap, IsAnEightyByEightyTiledMapWithTwoCsvLayers) {
  ASSERT_TRUE(parsed_);
  EXPECT_EQ(file_.map["width"], "80");
  EXPECT_EQ(file_.map["height"], "80");
  EXPECT_EQ(file_.map["tilewidth"], "32");
  EXPECT_EQ(file_.map["tileheight"], "32");
  // With firstgid 1, ground value 1 is the tileset's first tile, which sets the range checked
  // below.
  EXPECT_EQ(file_.tileset["firstgid"], "1");
  EXPECT_EQ(file_.tileset["source"], "tiles.tsx");
  ASSERT_EQ(file_.layers.size(), 2u);
  EXPECT_EQ(file_.layers[0].encoding, "csv");
  EXPECT_EQ(file_.layers[1].encoding, "csv");
  EXPECT_TRUE(clean_) << "a field that is not a number";
  // 80 x 80 cells give 6400 numbers per layer.
  EXPECT_EQ(ground_.size(), 6400u);
  EXPECT_EQ(objects_.size(), 6400u);
}

// The tileset the map names lies beside it, with its picture, for the Tiled editor.
TEST_F(ShippedMap, ItsTilesetAndPictureLieBesideIt) {
  TmxFile tileset;
  // The same handlers read the tileset file: its root element's attributes land in tileset and its
  // image's source in imageSource.
  ASSERT_TRUE(ParseTmx(std::string(KESTRAVA_GAME_DIR) + "/map/tiles.tsx", tileset));
  EXPECT_EQ(tileset.tileset["tilewidth"], "32");
  EXPECT_EQ(tileset.tileset["columns"], "13");
  // 13 columns of 12 rows make 156 tiles.
  EXPECT_EQ(tileset.tileset["tilecount"], "156");
  EXPECT_EQ(tileset.imageSource, "tiles.png");
  EXPECT_TRUE(std::ifstream(std::string(KESTRAVA_GAME_DIR) + "/map/tiles.png").good());
}

TEST_F(ShippedMap, EveryGroundCellShowsATileOfTheTileset) {
  ASSERT_EQ(ground_.size(), 6400u);
  for (std::size_t i = 0; i < ground_.size(); ++i) {
    // The message names column then row: index 165, for example, is cell 5, 2.
    ASSERT_GE(ground_[i], 1) << "cell " << i % kSize << ", " << i / kSize;
    ASSERT_LE(ground_[i], 156) << "cell " << i % kSize << ", " << i / kSize;
  }
}

TEST_F(ShippedMap, HoldsEveryObjectTheMissionsNeed) {
  ASSERT_EQ(objects_.size(), 6400u);
  EXPECT_EQ(CellsWith(86).size(), 1u) << "player start";
  EXPECT_GE(CellsWith(66).size(), 10u) << "mission 1 needs 10 kills on Easy";
  EXPECT_EQ(CellsWith(90).size(), 1u) << "hangar";
  for (int code : {76, 77, 110, 21, 8, 84}) EXPECT_FALSE(CellsWith(code).empty()) << "code " << code;
}

TEST_F(ShippedMap, EdgeIsAnInvisibleWall) {
  ASSERT_EQ(objects_.size(), 6400u);
  for (int i = 0; i < kSize; ++i) {
    // Since code 1 blocks, no corner touching an edge cell is standable, so the walk never leaves
    // the map.
    EXPECT_EQ(Object(i, 0), 1) << "top, column " << i;
    EXPECT_EQ(Object(i, kSize - 1), 1) << "bottom, column " << i;
    EXPECT_EQ(Object(0, i), 1) << "left, row " << i;
    EXPECT_EQ(Object(kSize - 1, i), 1) << "right, row " << i;
  }
}

TEST_F(ShippedMap, HangarAliensAndPickupsCanBeReachedFromTheStart) {
  ASSERT_EQ(objects_.size(), 6400u);
  ASSERT_EQ(CellsWith(86).size(), 1u);
  const std::set<Cell> reachable = ReachableCorners();
  ASSERT_FALSE(reachable.empty()) << "the player cannot stand on the start";
  // The mission target is (column * 32 + 32, row * 32) of the hangar cell.
  for (const Cell& hangar : CellsWith(90)) {
    // A hangar at cell (10, 4) gives the target (352, 128), which is corner (11, 4).
    EXPECT_TRUE(reachable.count({hangar.column + 1, hangar.row})) << "hangar";
  }
  for (const Cell& spawn : CellsWith(66)) {
    // A spawn cell's coordinates are checked directly as a corner.
    EXPECT_TRUE(reachable.count(spawn)) << "alien spawn at " << spawn.column << ", " << spawn.row;
  }
  // A pickup is taken from any of the 3 x 3 tiles around it.
  for (int code : {76, 77}) {
    for (const Cell& pickup : CellsWith(code)) {
      bool near = false;
      for (int dx = -1; dx <= 1; ++dx) {
        // Any of the nine corners at offsets -1 .. 1 in both directions makes the pickup
        // reachable.
        for (int dy = -1; dy <= 1; ++dy) near = near || reachable.count({pickup.column + dx, pickup.row + dy});
      }
      EXPECT_TRUE(near) << "pickup " << code << " at " << pickup.column << ", " << pickup.row;
    }
  }
}

TEST_F(ShippedMap, ObjectsAreDrawnOverOpenFloor) {
  ASSERT_EQ(objects_.size(), 6400u);
  // Pickups are drawn one cell to the left of their code, machine banks over their cell and the next.
  for (int code : {76, 77}) {
    for (const Cell& pickup : CellsWith(code)) {
      // The pickup is drawn in the cell to the left of its code, so that cell must not block.
      EXPECT_FALSE(Blocks(pickup.column - 1, pickup.row)) << "pickup at " << pickup.column << ", " << pickup.row;
    }
  }
  for (const Cell& bank : CellsWith(84)) {
    // A machine bank also covers the cell to its right, which must not block.
    EXPECT_FALSE(Blocks(bank.column + 1, bank.row)) << "machine bank at " << bank.column << ", " << bank.row;
  }
}

}  // namespace
