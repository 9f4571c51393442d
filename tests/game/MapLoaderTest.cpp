/*
 * Tests the map loader: LoadMapFile reads a map document's sizes and its two CSV layers into the
 * current mission's Map, ReadLayerText reports faults in a layer's text, PlaceMapObjects and
 * ResetWorld turn object codes into the player start, enemies, pickups, world objects and the
 * mission target, and PrepareMissions loads map1.tmx for its missions. Csv and Tmx build a
 * two-layer document with the ground layer first. The fixture registers that document on the
 * headless platform as map/test.tmx and loads it. A test must load before it reads CurrentMap or
 * places objects. An unreadable mission map ends the program through ProcessExit.
 */
#include "game/MapLoader.h"

#include <gtest/gtest.h>

#include <map>

#include "game/Definitions.h"
#include "game/GameFixture.h"
#include "game/MissionTable.h"

namespace kestrava::game {
namespace {

// Grid position used as the key of a code map; operator< orders by column, then row, which gives
// std::map the strict ordering it needs.
struct Cell {
  int column, row;
  bool operator<(const Cell& o) const { return column != o.column ? column < o.column : row < o.row; }
};

// A layer's CSV text, row by row, a line break after each row as Tiled writes it.
std::string Csv(int width, int height, const std::map<Cell, int>& codes) {
  // Leading line break, so the first row starts on the text's second line.
  std::string text = "\n";
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      auto found = codes.find({column, row});
      text += std::to_string(found == codes.end() ? 0 : found->second);
      // A comma follows every number but the layer's last, so each row ends in a comma except the
      // final one; for 2 x 1 with no codes the text is "\n0,0\r\n".
      if (row != height - 1 || column != width - 1) text += ",";
    }
    text += "\r\n";
  }
  return text;
}

// Builds a map with 32-pixel tiles and a tileset element holding no image. Each layer's encoding
// can be set, so tests can present one that is not "csv".
std::string Tmx(int width, int height, const std::string& groundText, const std::string& objectText,
                const std::string& groundEncoding = "csv", const std::string& objectEncoding = "csv") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" tilewidth=\"32\" tileheight=\"32\">\n <tileset firstgid=\"1\" name=\"tiles\"/>\n"
         " <layer name=\"ground\"><data encoding=\"" +
         groundEncoding + "\">" + groundText + "</data></layer>\n <layer name=\"objects\"><data encoding=\"" +
         objectEncoding + "\">" + objectText + "</data></layer>\n</map>\n";
}

// A kMapSize square map whose ground holds 5 at (0, 0) and zeros elsewhere, and whose objects
// layer holds the given codes.
std::string ObjectMap(const std::map<Cell, int>& codes) {
  return Tmx(kMapSize, kMapSize, Csv(kMapSize, kMapSize, {{{0, 0}, 5}}), Csv(kMapSize, kMapSize, codes));
}

class MapLoaderTest : public testing::GameFixture {
 protected:
  // One mission is added, naming test.tmx as its map, so LoadMapFile has a current mission to
  // fill. The graphics registered here are the numbers that placed objects and pickups use in
  // ObjectCodesMakeTheirObjects.
  MapLoaderTest() {
    world.Missions.Add().map.file = "test.tmx";
    DefineEnemyTypes(game);
    for (int number : {83, 89, 92, 94, 95, 96, 98}) MakeGraphic(number, 32, 32);
  }

  // Returns LoadMapFile's result: 1 for a loaded map, 0 for any refusal. Tests load several
  // documents in turn and expect each new document to be the one read.
  int Load(const std::string& document) {
    platform.AddFile("map/test.tmx", testing::Bytes(document));
    return LoadMapFile(game, "map/", "test.tmx");
  }

  Map& CurrentMap() { return world.CurrentMission()->map; }
};

// Layers are indexed [column][row] and sized one beyond the map in each direction. With ground
// "1,2,3,\n4,5,6" and width 3, column 2 of row 0 is 3 and column 0 of row 1 is 4; the extra cell
// (3, 2) reads 0.
TEST_F(MapLoaderTest, ReadsSizesAndBothLayersColumnByRow) {
  ASSERT_EQ(Load(Tmx(3, 2, "1,2,3,\n4,5,6", "7,8,9,10,11,12")), 1);
  const Map& map = CurrentMap();
  EXPECT_EQ(map.width, 3);
  EXPECT_EQ(map.height, 2);
  EXPECT_EQ(map.tileWidth, 32);
  EXPECT_EQ(map.tileHeight, 32);
  ASSERT_EQ(map.groundLayer.size(), 4u);     // width + 1 columns
  ASSERT_EQ(map.groundLayer[0].size(), 3u);  // height + 1 rows
  EXPECT_EQ(map.groundLayer[2][0], 3);
  EXPECT_EQ(map.groundLayer[0][1], 4);
  EXPECT_EQ(map.groundLayer[2][1], 6);
  EXPECT_EQ(map.groundLayer[3][2], 0);
  EXPECT_EQ(map.objectLayer[1][1], 11);
}

// Line breaks vanish before the commas split the text: "1\r\n2,3\n\r4,5,6" becomes "12,34,5,6",
// filled two per row on a 2-wide map.
TEST_F(MapLoaderTest, LineBreaksAnywhereAreRemovedBeforeSplitting) {
  ASSERT_EQ(Load(Tmx(2, 2, "1\r\n2,3\n\r4,5,6", "0,0,0,0")), 1);
  EXPECT_EQ(CurrentMap().groundLayer[0][0], 12);
  EXPECT_EQ(CurrentMap().groundLayer[1][0], 34);
  EXPECT_EQ(CurrentMap().groundLayer[0][1], 5);
  EXPECT_EQ(CurrentMap().groundLayer[1][1], 6);
}

// A layer text, a map size, and the first fault it has (no fault: an empty text).
struct LayerCase {
  // Label shown by SCOPED_TRACE, so a failure names its case.
  const char* name;
  const char* text;
  int width, height;
  int line, column;
  // A part of the first fault's text; the match is by substring, not the whole message.
  const char* fault;
};

TEST(LayerTextTest, EveryCellOutOfPlaceIsAFaultWithItsPosition) {
  const LayerCase cases[] = {
      {"a row one number short", "\n1,2,3,\n4,5\n", 3, 2, 3, 1, "row 2 holds 2 numbers; the map is 3 wide"},
      {"a short row made up by a long one", "1,2,\n3,4,5,6", 3, 2, 1, 1, "row 1 holds 2 numbers; the map is 3 wide"},
      {"a letter in a cell", "1,x,3,\n4,5,6", 3, 2, 1, 3, "'x' is not a whole number"},
      {"a letter after digits", "1,2,3,\n4,12O,6", 3, 2, 2, 3, "'12O' is not a whole number"},
      {"a hexadecimal number", "1,2,3,\n4,$10,6", 3, 2, 2, 3, "'$10' is not a whole number"},
      {"a decimal point", "1,2,3,\n7.9,5,6", 3, 2, 2, 1, "'7.9' is not a whole number"},
      {"an empty cell", "1,,3,\n4,5,6", 3, 2, 1, 3, "an empty cell: two commas with no number between them"},
      {"a row without its comma", "1,2,3\n4,5,6", 3, 2, 1, 5, "row 1 does not end in a comma"},
      {"too many numbers on one line", "1,2,3,4,5,6,7", 3, 2, 1, 13, "the layer holds 7 numbers in 1 lines"},
      {"too few numbers on one line", "1,2,3,4,5", 3, 2, 1, 9, "the layer holds 5 numbers in 1 lines; a map of 3 x 2"},
      {"a row missing", "\n1,2,3,\n4,5,6,\n7,8,9\n", 3, 4, 4, 5, "the layer holds 9 numbers in 3 lines"},
      {"a row too many", "1,\n2,\n3", 1, 2, 3, 1, "the layer holds 3 numbers in 3 lines"},
      {"after a Windows line break", "1,2,3,\r\n4,5,x", 3, 2, 2, 5, "'x' is not a whole number"},
      // Read as the game reads them:
      {"as Tiled writes it", "\n1,2,3,\n4,5,6\n", 3, 2, 0, 0, ""},
      {"with Windows line breaks", "\r\n1,2,3,\r\n4,5,6\r\n", 3, 2, 0, 0, ""},
      {"a final comma", "1,2,3,\n4,5,6,\n", 3, 2, 0, 0, ""},
      {"wrapped freely", "1,2\n,3,4\n,5,6", 3, 2, 0, 0, ""},
      {"blanks and signs", " 1, -2,+3 ,\n\t4,5,6", 3, 2, 0, 0, ""},
      {"no text", "", 3, 2, 0, 0, ""},
      {"blank lines only", "\n  \n", 3, 2, 0, 0, ""},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LayerTextReading reading = ReadLayerText(c.text, c.width, c.height);
    if (c.line == 0) {
      // The streamed message is only evaluated when the expectation fails, that is when faults is
      // non-empty, so front() then has an element.
      EXPECT_TRUE(reading.faults.empty()) << reading.faults.front().text;
      continue;
    }
    // An assertion failure returns from the whole test, so the cases after it are not checked.
    ASSERT_FALSE(reading.faults.empty());
    const LayerFault& first = reading.faults.front();
    EXPECT_NE(first.text.find(c.fault), std::string::npos) << first.text;
    EXPECT_EQ(first.position.line, c.line) << first.text;
    EXPECT_EQ(first.position.column, c.column) << first.text;
  }
}

// 1000 cells of "x" give 1000 faults; the reading keeps the first 50 and appends one entry
// counting the other 950, 51 entries in all.
TEST(LayerTextTest, AGarbageLayerIsDescribedInFiftyFaultsAndACount) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "x,";
  const LayerTextReading reading = ReadLayerText(text, 1000, 1);
  ASSERT_EQ(reading.faults.size(), 51u);
  EXPECT_EQ(reading.faults.back().text, "and 950 more faults in this layer");
}

// Each broken text is tried once as the ground layer and once as the objects layer. Either
// position makes the load return 0. The final good load shows that a failed load does not stop a
// later one.
TEST_F(MapLoaderTest, ALayerThatWouldShiftItsCellsMakesTheMapBroken) {
  const std::string good = "1,2,3,\n4,5,6";
  const char* broken[] = {"1,2,3,\n4,5", "1,2,\n3,4,5,6", "1,x,3,\n4,5,6", "1,2,3,\n4,5,6,7", "1,2,3\n4,5,6"};
  for (const char* layer : broken) {
    EXPECT_EQ(Load(Tmx(3, 2, layer, good)), 0) << "ground " << layer;
    EXPECT_EQ(Load(Tmx(3, 2, good, layer)), 0) << "objects " << layer;
  }
  EXPECT_EQ(Load(Tmx(3, 2, good, good)), 1);
}

// The encoding comparison is case-sensitive ("CSV" is refused), and an empty encoding is refused
// too.
TEST_F(MapLoaderTest, FirstLayerOtherThanCsvIsRejected) {
  for (const char* encoding : {"base64", "CSV", ""}) {
    EXPECT_EQ(Load(Tmx(2, 1, "1,2", "3,4", encoding, "csv")), 0) << encoding;
  }
  // Holds because no refused load stores a ground layer, and this fixture loaded nothing before.
  EXPECT_TRUE(CurrentMap().groundLayer.empty());
}

// The objects layer claims base64 but is read as CSV. " 66" with its blank reads 66, and the
// ground keeps the negative -3.
TEST_F(MapLoaderTest, SecondLayerIsReadAsCsvWhateverItsEncoding) {
  ASSERT_EQ(Load(Tmx(4, 1, "1,0,-3,16", "0,86, 66,7", "csv", "base64")), 1);
  EXPECT_EQ(CurrentMap().groundLayer[1][0], 0);
  EXPECT_EQ(CurrentMap().groundLayer[2][0], -3);
  EXPECT_EQ(CurrentMap().groundLayer[3][0], 16);
  EXPECT_EQ(CurrentMap().objectLayer[0][0], 0);
  EXPECT_EQ(CurrentMap().objectLayer[1][0], 86);
  EXPECT_EQ(CurrentMap().objectLayer[2][0], 66);
  EXPECT_EQ(CurrentMap().objectLayer[3][0], 7);
}

// Empty, cut-off, malformed and binary text, negative sizes and a side one past kMaxMapSide each
// give 0, and so does a file the platform does not hold.
TEST_F(MapLoaderTest, BadFilesGiveResultZero) {
  const std::string good = Tmx(2, 2, "1,2,3,4", "0,0,0,0");
  const std::string cases[] = {"",
                               good.substr(0, good.size() / 2),
                               "<map width='2'><layer></map>",
                               "\x01\x02binary",
                               Tmx(-2, -2, "1", "1"),
                               Tmx(kMaxMapSide + 1, 1, "1", "1"),
                               Tmx(1, kMaxMapSide + 1, "1", "1")};
  for (const std::string& document : cases) EXPECT_EQ(Load(document), 0) << document;
  std::string fullRow = "1";
  // kMaxMapSide ones joined by commas with none at the end: one full row of a 1-high map.
  for (int column = 1; column < kMaxMapSide; ++column) fullRow += ",1";
  EXPECT_EQ(Load(Tmx(kMaxMapSide, 1, fullRow, fullRow)), 1);  // the limit itself is a map
  EXPECT_EQ(LoadMapFile(game, "map/", "absent.tmx"), 0);
}

// Sizes written beyond the int range would wrap to 1 (or another small size) and pass the limits.
TEST_F(MapLoaderTest, SizesBeyondTheIntRangeAreRefused) {
  const std::string oneByOne = Tmx(1, 1, "1", "1");
  for (const char* attribute : {" width=\"1\"", " height=\"1\""}) {
    for (const char* size : {"4294967297", "$100000001", "-4294967295", "18446744073709551617", "2147483648"}) {
      std::string document = oneByOne;
      // Puts the oversized number in place of the attribute's 1, giving for example `
      // width="4294967297"`; 2147483648 is one past the largest 32-bit int.
      const std::string written = std::string(attribute).replace(std::string(attribute).find("1\""), 1, size);
      document.replace(document.find(attribute), std::string(attribute).size(), written);
      EXPECT_EQ(Load(document), 0) << written;
    }
  }
  // The unchanged document still loads, so each refusal above comes from the size alone.
  EXPECT_EQ(Load(oneByOne), 1);
}

// With no sizes, width reads 0 and each layer is sized width + 1 by height + 1, that is 1 x 1. The
// objects layer gets that size even though the document has only one layer element.
TEST_F(MapLoaderTest, MissingAttributesAndTextReadAsZero) {
  ASSERT_EQ(Load("<map><layer><data encoding='csv'/></layer></map>"), 1);
  EXPECT_EQ(CurrentMap().width, 0);
  ASSERT_EQ(CurrentMap().groundLayer.size(), 1u);
  EXPECT_EQ(CurrentMap().objectLayer[0][0], 0);
}

// Ten events are queued. A 2 x 2 map has 4 cells in each of its two layers; the 8 cells drop 8
// events, leaving 2 before the queue reports None.
TEST_F(MapLoaderTest, EachCellFetchesAndDropsOneWindowEvent) {
  for (int i = 0; i < 10; ++i) platform.PushWindowEvent({platform::WindowEventType::MouseMove});
  ASSERT_EQ(Load(Tmx(2, 2, "1,2,3,4", "0,0,0,0")), 1);  // 2 x 4 cells
  EXPECT_EQ(platform.NextWindowEvent().type, platform::WindowEventType::MouseMove);
  EXPECT_EQ(platform.NextWindowEvent().type, platform::WindowEventType::MouseMove);
  EXPECT_EQ(platform.NextWindowEvent().type, platform::WindowEventType::None);
}

// The single 77 at column 1, row 1 becomes one pickup at x = 1 * 32 = 32, although the scan covers
// far more cells than the map holds.
TEST_F(MapLoaderTest, SmallMapPlacesOnlyWhatItHas) {
  ASSERT_EQ(Load(Tmx(3, 3, "0,0,0,0,0,0,0,0,0", "0,0,0,0,77,0,0,0,0")), 1);
  ResetWorld(game);  // scans 80 x 80 cells of a 3 x 3 map
  ASSERT_EQ(world.Pickups.size(), 1u);
  EXPECT_EQ(world.Pickups.Current()->x, 32.0f);
}

// The scan runs columns outside and rows inside, so the starts come in the order (5, 70), (6, 1),
// (6, 2). The last one sets x = 6 * 32 = 192 and y = 2 * 32 = 64, and the pointer lands at twice
// those values.
TEST_F(MapLoaderTest, LastPlayerStartInLoopOrderWins) {
  ASSERT_EQ(Load(ObjectMap({{{5, 70}, 86}, {{6, 2}, 86}, {{6, 1}, 86}})), 1);
  PlaceMapObjects(game, kMapSize, kMapSize, 1);
  EXPECT_EQ(world.Player.x, 192.0f);  // column 6 is scanned last, row 2 after row 1
  EXPECT_EQ(world.Player.y, 64.0f);
  EXPECT_EQ(world.Player.spawnColumn, 6.0f);
  EXPECT_EQ(world.Player.spawnRow, 2.0f);
  EXPECT_EQ(world.Camera.offsetX, 192.0f);
  EXPECT_EQ(world.PointerX, 384);
  EXPECT_EQ(world.PointerY, 128);

  world.Player.x = 1;
  // With a last argument of 0 the player is not moved from where the test put him.
  PlaceMapObjects(game, kMapSize, kMapSize, 0);
  EXPECT_EQ(world.Player.x, 1.0f);
}

// A 66 at (10, 20) puts every enemy at 320, 640. An unknown difficulty such as 7 places one enemy,
// as Easy does. Each enemy owns one timer.
TEST_F(MapLoaderTest, EnemiesPerSpawnPointFollowTheDifficulty) {
  ASSERT_EQ(Load(ObjectMap({{{10, 20}, 66}})), 1);
  struct Case {
    int difficulty, enemies;
  };
  for (Case c : {Case{kEasy, 1}, Case{kMedium, 3}, Case{kHard, 5}, Case{7, 1}}) {
    world.Difficulty = c.difficulty;
    // The count matches each case alone, so enemies from the previous reset are not kept.
    ResetWorld(game);
    ASSERT_EQ(static_cast<int>(world.Enemies.size()), c.enemies) << c.difficulty;
    for (const Unit& enemy : world.Enemies) {
      EXPECT_EQ(enemy.x, 320.0f);
      EXPECT_EQ(enemy.y, 640.0f);
    }
    EXPECT_EQ(static_cast<int>(timers.Timers().size()), c.enemies);
  }
}

// The codes sit on the diagonal. World objects are listed in scan order, with x one tile right of
// their cell for most codes: 90 at (1, 1) sits at 64, 32, while 84 at (6, 6) sits at 256, 192.
// Code 90 also sets the mission target. Codes 91 and 200 appear in none of the lists checked.
TEST_F(MapLoaderTest, ObjectCodesMakeTheirObjects) {
  ASSERT_EQ(Load(ObjectMap({{{1, 1}, 90},
                            {{2, 2}, 1},
                            {{3, 3}, 110},
                            {{4, 4}, 21},
                            {{5, 5}, 8},
                            {{6, 6}, 84},
                            {{7, 7}, 77},
                            {{8, 8}, 76},
                            {{9, 9}, 91},
                            {{10, 10}, 200}})),
            1);
  // Fixes the clock so each placed object's startTime reads 900.
  platform.SetTime(900);
  PlaceMapObjects(game, kMapSize, kMapSize, 1);
  struct Expected {
    int code, graphic, kind;
    float x, y;
  };
  const Expected worldObjects[] = {
      {90, 98, 1, 64, 32},   {1, 1, 1, 96, 64},    {110, 83, 7, 128, 96},
      {21, 92, 9, 160, 128}, {8, 89, 9, 192, 160}, {84, 96, 2, 256, 192},
  };
  ASSERT_EQ(world.WorldObjects.size(), 6u);
  // Walks the objects in insertion order, which the expected list follows in scan order.
  auto object = world.WorldObjects.begin();
  for (const Expected& e : worldObjects) {
    EXPECT_EQ(object->code, e.code);
    EXPECT_EQ(object->graphic, e.graphic) << e.code;
    EXPECT_EQ(object->kind, e.kind) << e.code;
    EXPECT_EQ(object->x, e.x) << e.code;
    EXPECT_EQ(object->y, e.y) << e.code;
    EXPECT_EQ(object->angle, 90.0f);
    EXPECT_EQ(object->startTime, 900);
    EXPECT_EQ(object->alpha, 255);
    EXPECT_EQ(object->p6, 1.0f);
    ++object;
  }
  ASSERT_EQ(world.Pickups.size(), 2u);
  EXPECT_EQ(world.Pickups.begin()->code, 77);
  EXPECT_EQ(world.Pickups.begin()->graphic, 95);
  EXPECT_EQ(world.Pickups.begin()->kind, 3);
  EXPECT_EQ(world.Pickups.begin()->x, 224.0f);
  EXPECT_EQ(std::next(world.Pickups.begin())->graphic, 94);
  EXPECT_EQ(std::next(world.Pickups.begin())->kind, 2);
  EXPECT_EQ(world.CurrentMission()->targetX, 64.0f);
  EXPECT_EQ(world.CurrentMission()->targetY, 32.0f);
  EXPECT_TRUE(world.Enemies.empty());
}

// The first reset places one pickup from 76 and one enemy from 66. The second reset adds the
// pickup again but replaces the enemy. It keeps alerts and screen texts, and it clears combat
// texts, particles, their live count and the regeneration timer.
TEST_F(MapLoaderTest, ResetKeepsOldPickupsSoAnUntakenOneIsThereTwice) {
  ASSERT_EQ(Load(ObjectMap({{{4, 4}, 76}, {{5, 5}, 66}})), 1);
  world.Difficulty = kEasy;
  ResetWorld(game);
  world.Alerts.Add();
  world.ScreenTexts.Add();
  world.CombatTexts.Add();
  world.Particles.emplace_back();
  world.liveParticles = 1;
  timers.AddTimer(0, 1000, kRegenerationTimer);
  ResetWorld(game);
  EXPECT_EQ(world.Pickups.size(), 2u);
  EXPECT_EQ(world.Enemies.size(), 1u);
  EXPECT_EQ(world.Alerts.size(), 1u);
  EXPECT_EQ(world.ScreenTexts.size(), 1u);
  EXPECT_TRUE(world.CombatTexts.empty());
  EXPECT_TRUE(world.Particles.empty());
  EXPECT_EQ(world.liveParticles, 0);
  EXPECT_FALSE(timers.TimerExists(kRegenerationTimer));
  EXPECT_EQ(timers.Timers().size(), 1u);  // the new enemy's fire timer
}

// Reset gives back the start values listed here but leaves skillPoints and kills as they were.
TEST_F(MapLoaderTest, ResetGivesThePlayerHisStartValuesButKeepsProgress) {
  ASSERT_EQ(Load(ObjectMap({})), 1);
  Unit& player = world.Player;
  player.level = 4;
  player.hp = 3;
  player.maxHp = 130;
  player.skillPoints = 2;
  player.kills = 12;
  ResetWorld(game);
  EXPECT_EQ(player.graphic, 2);
  EXPECT_EQ(player.weapon.icon, 51);
  EXPECT_EQ(player.color, kNone);
  EXPECT_EQ(player.lives, 1);
  EXPECT_EQ(player.energy, 50.0f);
  EXPECT_EQ(player.maxEnergy, 50.0f);
  EXPECT_EQ(player.hp, 100.0f);
  EXPECT_EQ(player.maxHp, 100.0f);
  EXPECT_EQ(player.level, 1);
  EXPECT_EQ(player.experience, 0);
  EXPECT_EQ(player.moveState, 2);
  EXPECT_EQ(player.imageWidth, 28.0f);
  EXPECT_EQ(player.imageHeight, 22.0f);
  EXPECT_EQ(player.size, 30.0f);
  EXPECT_EQ(player.skillPoints, 2);
  EXPECT_EQ(player.kills, 12);
}

// ---------------------------------------------------------------- missions

class PrepareMissionsTest : public testing::GameFixture {
 protected:
  // The path PrepareMissions reads: the platform's current directory, then "/map/map1.tmx".
  std::string MapPath() { return platform.CurrentDirectory() + "/map/map1.tmx"; }
};

// All three missions load the same map1.tmx. Only the first mission's cell (40, 40) is named
// "ALERT", and only its kill target is checked. List entries carry the mission names in single
// quotes.
TEST_F(PrepareMissionsTest, LoadsEveryMissionsMapAndListsThem) {
  platform.AddFile(MapPath(), testing::Bytes(ObjectMap({{{30, 40}, 90}})));
  std::vector<std::pair<int, std::string>> entries;
  game.addMissionListEntry = [&](int index, const std::string& text) { entries.emplace_back(index, text); };
  PrepareMissions(game);

  ASSERT_EQ(world.Missions.size(), 3u);
  EXPECT_EQ(world.Missions.CurrentIndex(), 0);
  EXPECT_EQ(entries,
            (std::vector<std::pair<int, std::string>>{{0, "'Mission 1'"}, {1, "'Mission 2'"}, {2, "'Mission 3'"}}));
  const char* objectives[] = {"Kill all Enemies", "Go to the Hangar", "Go Defend the NPC"};
  int index = 0;
  for (const Mission& mission : world.Missions) {
    EXPECT_EQ(mission.objective, objectives[index]);
    EXPECT_EQ(mission.briefing, "Kill all Enemies");
    EXPECT_EQ(mission.kind, index + 1);
    EXPECT_EQ(mission.map.tileset, 37);
    EXPECT_EQ(mission.map.music, 3);
    EXPECT_EQ(mission.map.width, 80);
    EXPECT_EQ(mission.map.objectLayer[30][40], 90);
    EXPECT_EQ(mission.map.cells[40][40].name, index == 0 ? "ALERT" : "");
    ++index;
  }
  EXPECT_EQ(world.Missions.begin()->killTarget, 10);
}

// A platform whose current directory is given by the test.
class DirectoryPlatform : public platform::HeadlessPlatform {
 public:
  explicit DirectoryPlatform(std::string directory) : directory_(std::move(directory)) {}
  // PrepareMissions builds its map path from whatever directory the test supplied.
  std::string CurrentDirectory() override { return directory_; }

 private:
  std::string directory_;
};

// A trailing slash on the directory is not doubled, and an empty directory gives the relative
// "map/map1.tmx".
TEST(PrepareMissionsDirectoryTest, MapsAreReadBelowTheCurrentDirectoryWithOneSeparator) {
  struct Case {
    const char* directory;
    const char* mapPath;
  };
  const Case cases[] = {{"/games/kestrava", "/games/kestrava/map/map1.tmx"},
                        {"/games/kestrava/", "/games/kestrava/map/map1.tmx"},
                        {"", "map/map1.tmx"}};  // directory unknown: relative to the working one
  for (const Case& c : cases) {
    // Each case builds its own platform, registries, timers, world and game; every registry and
    // the game take the platform in their constructors, so it comes first.
    DirectoryPlatform platform{c.directory};
    gfx::GraphicRegistry graphics{platform};
    gfx::TypefaceRegistry typefaces{platform};
    sound::SoundCatalogue sounds{platform};
    TimerList timers;
    World world;
    Game game{platform, graphics, typefaces, sounds, timers, world};
    platform.AddFile(c.mapPath, testing::Bytes(Tmx(2, 1, "1,2", "0,86")));
    PrepareMissions(game);  // a wrong path would end the program
    // The map's objects layer holds 86 at column 1, row 0, which shows it came from the path under
    // test.
    EXPECT_EQ(world.CurrentMission()->map.objectLayer[1][0], 86) << c.directory;
  }
}

TEST_F(PrepareMissionsTest, UnreadableMapIsFatal) {
  // A "zlib" ground layer cannot be read, which PrepareMissions treats as fatal.
  platform.AddFile(MapPath(), testing::Bytes(Tmx(2, 2, "1,2,3,4", "0,0,0,0", "zlib")));
  ::testing::internal::CaptureStderr();
  try {
    PrepareMissions(game);
    // Reached only if PrepareMissions returned instead of throwing ProcessExit.
    ADD_FAILURE() << "the program went on";
  } catch (const platform::ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "KestravaAlpha 0.01: Can't open MAP: map/map1.tmx\n")
      << "also on standard error, for a script that started the game";
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "KestravaAlpha 0.01");
  EXPECT_EQ(platform.Messages()[0].text, "Can't open MAP: map/map1.tmx");
  // After the exit the headless platform reports no open window.
  EXPECT_FALSE(platform.WindowIsOpen());  // every platform object was released
}

}  // namespace
}  // namespace kestrava::game

namespace kestrava::game {
namespace {

// The game's own map, once the build has written it: it must load and carry what the missions
// rely on.
TEST(GameMapTest, TheShippedMapLoadsWithAPlayerStartSpawnsAndTheHangar) {
  // Reads the map the build writes next to the game; the test is skipped when that file is absent.
  auto bytes = platform::ReadWholeFile(KESTRAVA_GAME_DIR "/map/map1.tmx");
  if (!bytes) GTEST_SKIP() << "map/map1.tmx has not been generated in this build";
  platform::HeadlessPlatform platform;
  gfx::GraphicRegistry graphics{platform};
  gfx::TypefaceRegistry typefaces{platform};
  sound::SoundCatalogue sounds{platform};
  TimerList timers;
  World world;
  Game game{platform, graphics, typefaces, sounds, timers, world};
  // Registered where PrepareMissions will look for it: the platform's current directory plus the
  // map path.
  platform.AddFile(platform.CurrentDirectory() + "/map/map1.tmx", *bytes);
  // Enemy types are defined before the missions are prepared, in the same order as the fixture.
  DefineEnemyTypes(game);
  PrepareMissions(game);
  const Map& map = world.CurrentMission()->map;
  EXPECT_EQ(map.width, kMapSize);
  EXPECT_EQ(map.height, kMapSize);
  // Counts each code of interest over the whole kMapSize square, reading cells through LayerAt.
  int starts = 0, spawns = 0, hangars = 0;
  for (int column = 0; column < kMapSize; ++column) {
    for (int row = 0; row < kMapSize; ++row) {
      int code = LayerAt(map.objectLayer, column, row);
      starts += code == kCodePlayerStart;
      spawns += code == kCodeEnemySpawn;
      hangars += code == kCodeHangar;
    }
  }
  EXPECT_GE(starts, 1);
  // Mission 1 needs exactly ten kills, and Easy places one alien per spawn point.
  EXPECT_GE(spawns, 10);
  EXPECT_EQ(hangars, 1);
}

}  // namespace
}  // namespace kestrava::game
