/*
 * Loads a TMX map into the current mission and fills the world from its object layer. LoadMapFile
 * reads the XML and checks the size, then runs ReadLayerText on both layers, so a map with any
 * misplaced cell is refused before the mission's Map is touched; FillLayer then turns the fields
 * into [column][row] grids. PlaceMapObjects later walks the object layer, and PlaceCode turns each
 * known code into the player's start, enemies, decor or pickups. ResetWorld empties the world's
 * lists, places the objects and sets the player's start values. Faults are gathered through
 * FaultList, which describes a bounded number per layer and counts the rest.
 */
#include "game/MapLoader.h"

#include <algorithm>

#include "game/Constructors.h"
#include "game/MathHelpers.h"
#include "game/Particles.h"
#include "gui/XmlTree.h"

namespace kestrava::game {

namespace {

// More faults than this in one layer are counted, not described: a layer of garbage is one
// mistake, not a million.
constexpr std::size_t kDescribedFaults = 50;

// Only space and tab count as blanks; '\r' is dropped by the callers themselves.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Decimal digits with an optional sign, blanks around them allowed.
bool IsWholeNumber(std::string_view text) {
  // " -12 " is a whole number; "-" alone and "1 2" are not. Only the form is checked here.
  text = Trimmed(text);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Walks a text keeping the line and column (in characters) of the next character; "\r" takes
// no column, as the map's reading drops it.
class TextWalk {
 public:
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a multi-byte character advances the
  // column once.
  void Step(char c) {
    if (c == '\n') {
      ++at_.line;
      at_.column = 1;
    } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++at_.column;
    }
  }
  LayerTextPosition At() const { return at_; }

 private:
  LayerTextPosition at_;
};

std::vector<LayerField> SplitFields(std::string_view text) {
  // Starts with one field, so a text without commas gives a single field.
  std::vector<LayerField> fields(1);
  bool started = false;  // the current field has a character
  TextWalk walk;
  for (char c : text) {
    if (c == ',') {
      // An empty field takes the position of the comma that ends it: in "1,,2" the second field is
      // at column 3.
      if (!started) fields.back().position = walk.At();
      fields.emplace_back();
      started = false;
    } else if (c != '\n' && c != '\r') {
      if (!started) fields.back().position = walk.At();
      started = true;
      fields.back().text += c;
    }
    walk.Step(c);
  }
  // A field that never got a character is placed at the end of the text.
  if (!started) fields.back().position = walk.At();
  // A final comma (or a text of blanks) leaves an empty field that stands for no cell.
  if (Trimmed(fields.back().text).empty()) fields.pop_back();
  return fields;
}

// A line of the text that holds something: how many numbers it gives and where it begins and
// ends.
struct TextLine {
  LayerTextPosition first, last;  // its first and last character that is not a blank
  int numbers = 0;
  bool endsWithComma = false;
};

// Lines of only blanks are skipped. A row "1,2,3," has 3 commas and ends in one, so 3 numbers;
// "4,5,6" has 2 commas plus 1, also 3.
std::vector<TextLine> LinesWithContent(std::string_view text) {
  std::vector<TextLine> lines;
  TextWalk walk;
  TextLine line;
  bool content = false;
  int commas = 0;
  char lastCharacter = 0;
  // Run at each newline and once after the loop, for a last line without a newline.
  const auto finish = [&] {
    if (!content) return;
    line.endsWithComma = lastCharacter == ',';
    line.numbers = commas + (line.endsWithComma ? 0 : 1);
    lines.push_back(line);
  };
  for (char c : text) {
    if (c == '\n') {
      finish();
      line = {};
      content = false;
      commas = 0;
    } else if (c != '\r' && !IsBlank(c)) {
      if (!content) line.first = walk.At();
      content = true;
      line.last = walk.At();
      lastCharacter = c;
      if (c == ',') ++commas;
    }
    walk.Step(c);
  }
  finish();
  return lines;
}

class FaultList {
 public:
  explicit FaultList(std::vector<LayerFault>& faults) : faults_(faults) {}

  // The first kDescribedFaults are kept with their text; later ones are only counted, keeping the
  // position of the latest.
  void Add(LayerTextPosition at, std::string text) {
    if (faults_.size() < kDescribedFaults) {
      faults_.push_back({at, std::move(text)});
    } else {
      ++untold_;
      lastAt_ = at;
    }
  }
  // Includes the untold ones, so ReadLayerText can tell whether CheckRows added any.
  std::size_t Count() const { return faults_.size() + untold_; }
  // The faults beyond those described, counted at the last of them.
  void Finish() {
    // With 60 faults, 50 are described and one more says "and 10 more faults" at the 60th's
    // position.
    if (untold_ > 0) faults_.push_back({lastAt_, "and " + std::to_string(untold_) + " more faults in this layer"});
    untold_ = 0;
  }

 private:
  std::vector<LayerFault>& faults_;
  std::size_t untold_ = 0;
  LayerTextPosition lastAt_;
};

// Tiled writes a layer as height lines of width numbers, each but the last ending in a comma.
void CheckRows(const std::vector<TextLine>& lines, int width, FaultList& faults) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    const std::string row = std::to_string(i + 1);
    if (line.numbers != width) {
      faults.Add(line.first, "row " + row + " holds " + std::to_string(line.numbers) + " numbers; the map is " +
                                 std::to_string(width) + " wide");
    }
    // Every row but the last must end in a comma.
    if (i + 1 < lines.size() && !line.endsWithComma) {
      faults.Add(line.last, "row " + row + " does not end in a comma: its last number runs into the next row's first");
    }
  }
}

// The grid has a spare column and row, left at 0. Field i goes to column i % width, row i / width:
// for width 3, field 4 lands at column 1, row 1. Cells beyond the fields read as 0; with a width
// or height of 0 there are no cells, so the modulo is never reached.
std::vector<std::vector<int>> FillLayer(Game& game, const std::vector<LayerField>& fields, int width, int height) {
  std::vector<std::vector<int>> layer(static_cast<std::size_t>(width) + 1,
                                      std::vector<int>(static_cast<std::size_t>(height) + 1, 0));
  const long long cells = static_cast<long long>(width) * height;
  for (long long i = 0; i < cells; ++i) {
    const std::size_t field = static_cast<std::size_t>(i);
    const int value = field < fields.size() ? gui::ReadIntValue(fields[field].text) : 0;
    layer[static_cast<std::size_t>(i % width)][static_cast<std::size_t>(i / width)] = value;
    // Keeps the window responsive while a large map loads.
    game.platform.NextWindowEvent();
  }
  return layer;
}

// The object placed one tile right of its cell, as the map's decor codes are.
void AddDecor(Game& game, int code, int graphic, int kind, int x, int y) {
  AddGameObject(game, game.world.WorldObjects, code, graphic, x, y, 1, 90, kind, kNone, static_cast<int>(game.Now()),
                kNone, 255);
}

// Unlike AddDecor's callers, a pickup sits at its cell's own pixel position.
void AddPickup(Game& game, int code, int graphic, int kind, int column, int row) {
  AddGameObject(game, game.world.Pickups, code, graphic, column * kTileSize, row * kTileSize, 1, 90, kind, kNone,
                static_cast<int>(game.Now()), kNone, 255);
}

// The spawn is kept in tiles, the position in pixels; the pointer is the sum of the camera offset
// and the player's position, rounded half to even.
void PlacePlayer(World& world, int column, int row) {
  world.Player.x = static_cast<float>(column * kTileSize);
  world.Player.y = static_cast<float>(row * kTileSize);
  world.Player.spawnColumn = static_cast<float>(column);
  world.Player.spawnRow = static_cast<float>(row);
  world.Camera.offsetX = static_cast<float>(column * kTileSize);
  world.Camera.offsetY = static_cast<float>(row * kTileSize);
  world.PointerX = RoundHalfEven(world.Camera.offsetX + world.Player.x);
  world.PointerY = RoundHalfEven(world.Camera.offsetY + world.Player.y);
}

// Easy, and any other value, gives one enemy.
int EnemiesPerSpawnPoint(int difficulty) {
  if (difficulty == kMedium) return 3;
  if (difficulty == kHard) return 5;
  return 1;
}

void PlaceCode(Game& game, Mission& mission, int code, int column, int row, int placePlayer) {
  // x is one tile right of the cell, as AddDecor's placement needs; code 84 moves one more tile.
  const int x = column * kTileSize + kTileSize;
  const int y = row * kTileSize;
  switch (code) {
    case kCodePlayerStart:
      // The start code is ignored when placePlayer is 0.
      if (placePlayer != 0) PlacePlayer(game.world, column, row);
      break;
    case kCodeEnemySpawn: {
      const Unit& type = game.world.EnemyTypes["ENEMY1"];
      for (int i = EnemiesPerSpawnPoint(game.world.Difficulty); i > 0; --i) SpawnEnemy(game, type, column, row);
      break;
    }
    // The hangar's position also becomes the mission's target.
    case kCodeHangar:
      AddDecor(game, code, 98, 1, x, y);
      mission.targetX = static_cast<float>(x);
      mission.targetY = static_cast<float>(y);
      break;
    case kCodeMarker:
      AddDecor(game, code, 1, 1, x, y);
      break;
    case 110:
      AddDecor(game, code, 83, 7, x, y);
      break;
    case 21:
      AddDecor(game, code, 92, 9, x, y);
      break;
    case 8:
      AddDecor(game, code, 89, 9, x, y);
      break;
    case 84:
      AddDecor(game, code, 96, 2, x + kTileSize, y);
      break;
    case kCodeHitPointPickup:
      AddPickup(game, code, 95, 3, column, row);
      break;
    case kCodeEnergyPickup:
      AddPickup(game, code, 94, 2, column, row);
      break;
    default:
      break;
  }
}

}  // namespace

LayerTextReading ReadLayerText(std::string_view text, int width, int height) {
  LayerTextReading reading;
  reading.fields = SplitFields(text);
  const std::vector<LayerField>& fields = reading.fields;
  // No fields means no faults, and FillLayer then fills every cell with 0.
  if (fields.empty()) return reading;
  FaultList faults(reading.faults);
  for (const LayerField& field : fields) {
    // Each field that is not a whole number is a fault; an empty one gets its own message.
    if (IsWholeNumber(field.text)) continue;
    faults.Add(field.position, Trimmed(field.text).empty()
                                   ? std::string("an empty cell: two commas with no number between them")
                                   : "'" + std::string(Trimmed(field.text)) + "' is not a whole number");
  }
  const std::vector<TextLine> lines = LinesWithContent(text);
  // The count is taken before the row check so that a wrong total is reported only when no row
  // fault explains it. For width 3, height 2 and "1,2,3,\n4,5", row 2 holds 2 numbers; the 5
  // fields instead of 6 then add no second fault.
  const std::size_t rowFaults = faults.Count();
  // Rows are checked only when the text has exactly height lines with content; any other layout is
  // judged by its field count alone.
  if (height > 0 && lines.size() == static_cast<std::size_t>(height)) CheckRows(lines, width, faults);
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (fields.size() != cells && faults.Count() == rowFaults) {
    // Too many fields point at the first extra one; too few point at the last field.
    const LayerTextPosition at = fields.size() > cells ? fields[cells].position : fields.back().position;
    faults.Add(at, "the layer holds " + std::to_string(fields.size()) + " numbers in " + std::to_string(lines.size()) +
                       " lines; a map of " + std::to_string(width) + " x " + std::to_string(height) + " needs " +
                       std::to_string(cells) + " (" + std::to_string(height) + " lines of " + std::to_string(width) +
                       ", as Tiled writes it)");
  }
  // Called last, so the count of untold faults follows every described one.
  faults.Finish();
  return reading;
}

// Any faults are ignored here; the fields fill the grid as they stand.
std::vector<std::vector<int>> ReadLayer(Game& game, std::string_view text, int width, int height) {
  return FillLayer(game, ReadLayerText(text, width, height).fields, width, height);
}

int LoadMapFile(Game& game, const std::string& path, const std::string& file) {
  Mission* mission = game.world.CurrentMission();
  // With no current mission nothing is read.
  if (mission == nullptr) return 0;
  gui::XmlTree tree;
  if (!gui::LoadXmlTree(tree, game.platform, path + file)) return 0;
  // Only the first layer's encoding is checked; the second is read as CSV whatever it says.
  if (tree.Path("/map/layer/data").Attribute("encoding").value != "csv") return 0;

  const gui::XmlNode& root = tree.Path("/map");
  // A size written beyond the int range would wrap to a small, plausible one.
  const std::optional<int> readWidth = gui::ReadIntValueInRange(root.Attribute("width").value);
  const std::optional<int> readHeight = gui::ReadIntValueInRange(root.Attribute("height").value);
  if (!readWidth || !readHeight) return 0;
  const int width = *readWidth;
  const int height = *readHeight;
  // A size of 0 passes, but then a layer with any field fails the count check, so only empty
  // layers load.
  if (width < 0 || height < 0 || width > kMaxMapSide || height > kMaxMapSide) return 0;

  // A cell out of place would shift every later wall, spawn point and pickup.
  const LayerTextReading ground = ReadLayerText(tree.Path("/map/layer/data").text, width, height);
  const LayerTextReading objects = ReadLayerText(tree.Path("/map/layer[2]/data").text, width, height);
  // Both layers are checked before the Map changes, so a refused file leaves the mission's map as
  // it was.
  if (!ground.faults.empty() || !objects.faults.empty()) return 0;

  Map& map = mission->map;
  map.width = width;
  map.height = height;
  map.tileWidth = root.Attribute("tilewidth").intValue;
  map.tileHeight = root.Attribute("tileheight").intValue;
  map.groundLayer = FillLayer(game, ground.fields, width, height);
  map.objectLayer = FillLayer(game, objects.fields, width, height);
  return 1;
}

// The scan covers the columns and rows the caller gives, not the map's size; ResetWorld passes
// kMapSize.
void PlaceMapObjects(Game& game, int columns, int rows, int placePlayer) {
  Mission* mission = game.world.CurrentMission();
  if (mission == nullptr) return;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      int code = LayerAt(mission->map.objectLayer, column, row);
      // Cells of 0 or less place nothing.
      if (code > 0) PlaceCode(game, *mission, code, column, row, placePlayer);
    }
  }
}

void ClearWorld(Game& game) {
  World& world = game.world;
  world.Enemies.Clear();
  world.EnemyShots.Clear();
  world.PlayerShots.Clear();
  game.timers.Clear();
  world.PickupTexts.Clear();
  world.CombatTexts.Clear();
  world.WorldObjects.Clear();
  ClearParticles(game);
}

void ResetWorld(Game& game) {
  ClearWorld(game);
  // Objects are placed before the stats are set, so the start code gives the player's position and
  // the lines below give the start values.
  PlaceMapObjects(game, kMapSize, kMapSize, 1);
  Unit& player = game.world.Player;
  player.graphic = 2;
  player.weapon.icon = 51;
  player.color = kNone;
  player.lives = 1;
  player.energy = 50;
  player.maxEnergy = 50;
  player.hp = 100;
  player.maxHp = 100;
  player.level = 1;
  player.experience = 0;
  player.moveState = 2;
  player.imageWidth = 28;
  player.imageHeight = 22;
  player.size = 30;
}

}  // namespace kestrava::game
