/*
 * Turns the text map format into a MapSource and then into the ground and object layers.
 * ParseMapSource reads one line at a time and hands it, by its first word, to the size, legend,
 * shade or plan handler. All the handlers fill one shared MapSource, and on failure they set the
 * error to a message that starts "line N: ". The size line and the legend lines must come before
 * the plan, because the plan rows are checked against them as they are read. ResolveLayers then
 * walks the plan cell by cell, choosing a ground variant by position, borrowing a ground for
 * "floor" cells and swapping in shadow tiles next to walls.
 */
#include "MapSource.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace kestrava::assetgen {

namespace {

// Upper limits: a map is at most 1000 cells on a side, and a tile or object code is at most
// 100000.
constexpr int kLargestMap = 1000;
constexpr int kLargestCode = 100000;

// Counts lines for error messages and drops a trailing carriage return, so files with CRLF endings
// give plan rows of the same width.
struct Reader {
  std::istream& input;
  int lineNumber = 0;
  std::string line;

  bool Next() {
    if (!std::getline(input, line)) return false;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  std::string Where() const { return "line " + std::to_string(lineNumber) + ": "; }
};

// Only digits are allowed, so "-3", "+3" and "" are rejected. The six-digit cap keeps stoi from
// overflowing; "999999" parses but is then rejected as more than 100000.
std::optional<int> ParseCode(const std::string& text) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int value = std::stoi(text);
  if (value > kLargestCode) return std::nullopt;
  return value;
}

// "floor" sets groundFromFloor and leaves grounds empty. Otherwise the text is a comma list, so
// "4,5,9" gives {4, 5, 9}, and any bad item fails the whole list, so "4,,5" fails on its empty
// item.
bool ParseGrounds(const std::string& text, LegendEntry& entry) {
  if (text == "floor") {
    entry.groundFromFloor = true;
    return true;
  }
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    const auto code = ParseCode(item);
    if (!code) return false;
    entry.grounds.push_back(*code);
  }
  return !entry.grounds.empty();
}

// legend <character> <ground codes, comma-separated, or "floor"> <object code> <description>
bool ParseLegend(const Reader& reader, MapSource& source, std::string& error) {
  // A missing word leaves its string empty, which then fails the symbol check, ParseGrounds or
  // ParseCode. The description is the rest of the line with leading spaces removed, and it may be
  // empty.
  std::stringstream words(reader.line);
  std::string keyword, symbol, grounds, object;
  words >> keyword >> symbol >> grounds >> object;
  LegendEntry entry;
  if (symbol.size() != 1 || !ParseGrounds(grounds, entry)) {
    error = reader.Where() + "expected: legend <character> <ground codes or floor> <object code> <description>";
    return false;
  }
  const auto code = ParseCode(object);
  if (!code) {
    error = reader.Where() + "bad object code \"" + object + "\"";
    return false;
  }
  entry.symbol = symbol[0];
  entry.object = *code;
  std::getline(words >> std::ws, entry.description);
  // A duplicate character is rejected, and the first entry stays as it was.
  if (!source.legend.emplace(entry.symbol, entry).second) {
    error = reader.Where() + "character '" + symbol + "' is already in the legend";
    return false;
  }
  return true;
}

// shade <character> <above> <left> <above and left> <diagonal>
bool ParseShade(const Reader& reader, MapSource& source, std::string& error) {
  std::stringstream words(reader.line);
  std::string keyword, symbol;
  std::string codes[4];
  // A bad or missing code clears the symbol, so the single size check below reports every
  // malformed shade line. A later shade line for the same character replaces the earlier one.
  words >> keyword >> symbol >> codes[0] >> codes[1] >> codes[2] >> codes[3];
  int values[4] = {};
  for (int i = 0; i < 4; ++i) {
    const auto code = ParseCode(codes[i]);
    if (!code)
      symbol.clear();
    else
      values[i] = *code;
  }
  if (symbol.size() != 1) {
    error = reader.Where() + "expected: shade <character> <above> <left> <above and left> <diagonal>";
    return false;
  }
  source.shading[symbol[0]] = {values[0], values[1], values[2], values[3]};
  return true;
}

bool ParseSize(const Reader& reader, MapSource& source, std::string& error) {
  std::stringstream words(reader.line);
  std::string keyword;
  // A missing or non-numeric value fails the extraction and is caught by !words; any extra words
  // after the height are ignored.
  words >> keyword >> source.width >> source.height;
  if (!words || source.width < 1 || source.height < 1 || source.width > kLargestMap || source.height > kLargestMap) {
    error = reader.Where() + "expected: size <width> <height>, each 1 .. " + std::to_string(kLargestMap);
    return false;
  }
  return true;
}

// A width of 0 means no size line has been read yet. The plan takes exactly the next height lines
// from the shared reader, comment and blank lines included, so the main loop carries on after the
// plan.
bool ParsePlan(Reader& reader, MapSource& source, std::string& error) {
  if (source.width == 0) {
    error = reader.Where() + "the size must come before the plan";
    return false;
  }
  for (int row = 0; row < source.height; ++row) {
    if (!reader.Next()) {
      // There is no line prefix here because the input has ended.
      error = "the plan ends after " + std::to_string(row) + " of " + std::to_string(source.height) + " rows";
      return false;
    }
    if (static_cast<int>(reader.line.size()) != source.width) {
      error = reader.Where() + "plan row has " + std::to_string(reader.line.size()) + " characters, expected " +
              std::to_string(source.width);
      return false;
    }
    for (std::size_t column = 0; column < reader.line.size(); ++column) {
      if (!source.legend.count(reader.line[column])) {
        error = reader.Where() + "column " + std::to_string(column + 1) + ": character '" + reader.line[column] +
                "' is not in the legend";
        return false;
      }
    }
    source.plan.push_back(reader.line);
  }
  return true;
}

}  // namespace

std::optional<MapSource> ParseMapSource(std::istream& input, std::string& error) {
  MapSource source;
  Reader reader{input};
  while (reader.Next()) {
    std::stringstream words(reader.line);
    std::string keyword;
    words >> keyword;
    // Blank lines and lines whose first word starts with '#' are skipped. The first failing line
    // stops parsing.
    if (keyword.empty() || keyword[0] == '#') continue;
    bool ok = true;
    if (keyword == "size")
      ok = ParseSize(reader, source, error);
    else if (keyword == "legend")
      ok = ParseLegend(reader, source, error);
    else if (keyword == "shade")
      ok = ParseShade(reader, source, error);
    else if (keyword == "plan")
      ok = ParsePlan(reader, source, error);
    else {
      error = reader.Where() + "unknown keyword \"" + keyword + "\"";
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  if (source.plan.empty()) {
    error = "no plan: expected a line \"plan\" followed by the rows";
    return std::nullopt;
  }
  return source;
}

namespace {

// Deterministic scatter of ground variants, so that the same source always gives the same map.
int PickVariant(const std::vector<int>& variants, int column, int row) {
  // Mixes the column and row with wrapping unsigned arithmetic, so the same cell always gets the
  // same variant. The list must not be empty; ParseGrounds ensures this for entries that are not
  // "floor".
  std::uint32_t h = static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return variants[h % variants.size()];
}

bool IsPlainFloor(const LegendEntry& entry) { return !entry.groundFromFloor && entry.object == 0; }

// The most frequent plain-floor character within `radius` cells, or 0 when there is none.
char SurroundingFloor(const MapSource& source, int column, int row, int radius) {
  // Counts every cell in the square around the cell, itself included, clipped to the map: radius 2
  // covers 25 cells, but only 9 at the corner (0, 0). A tie goes to the lowest character, because
  // the map is ordered and max_element keeps the first maximum.
  std::map<char, int> counts;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = column + dx;
      const int y = row + dy;
      if (x < 0 || y < 0 || x >= source.width || y >= source.height) continue;
      const char symbol = source.plan[y][x];
      if (IsPlainFloor(source.legend.at(symbol))) ++counts[symbol];
    }
  }
  const auto best =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return best == counts.end() ? 0 : best->first;
}

bool IsWall(const MapSource& source, int column, int row) {
  // A position outside the map counts as no wall, so edge cells get no shadow from beyond the
  // border.
  if (column < 0 || row < 0 || column >= source.width || row >= source.height) return false;
  const int code = source.legend.at(source.plan[row][column]).object;
  return code == 21 || code == 8 || code == 1;
}

// The shaded tile for a cell, or `ground` when no wall casts a shadow on it.
int ShadedGround(const MapSource& source, char symbol, int column, int row, int ground) {
  // Looks up shading by the character whose ground is used, which for "floor" cells is the
  // borrowed floor. The diagonal tile is used only when neither the cell above nor the cell to the
  // left is a wall.
  const auto shading = source.shading.find(symbol);
  if (shading == source.shading.end()) return ground;
  const bool above = IsWall(source, column, row - 1);
  const bool left = IsWall(source, column - 1, row);
  if (above && left) return shading->second.aboveAndLeft;
  if (above) return shading->second.above;
  if (left) return shading->second.left;
  if (IsWall(source, column - 1, row - 1)) return shading->second.diagonal;
  return ground;
}

}  // namespace

// Expects a source that ParseMapSource accepted; otherwise legend.at may throw. Both layers are
// filled in row-major order.
std::optional<TileLayers> ResolveLayers(const MapSource& source, std::string& error) {
  TileLayers layers{source.width, source.height, {}, {}};
  for (int row = 0; row < source.height; ++row) {
    for (int column = 0; column < source.width; ++column) {
      const char symbol = source.plan[row][column];
      const LegendEntry* entry = &source.legend.at(symbol);
      layers.objects.push_back(entry->object);
      if (entry->groundFromFloor) {
        const char floor = SurroundingFloor(source, column, row, 2);
        if (floor == 0) {
          error = "cell (" + std::to_string(column) + ", " + std::to_string(row) + ") '" + entry->symbol +
                  "': no plain floor within two cells to take the ground from";
          return std::nullopt;
        }
        // From here the ground variants and shading come from the borrowed floor, while the object
        // already pushed stays the cell's own.
        entry = &source.legend.at(floor);
      }
      const int ground = PickVariant(entry->grounds, column, row);
      layers.ground.push_back(ShadedGround(source, entry->symbol, column, row, ground));
    }
  }
  return layers;
}

}  // namespace kestrava::assetgen
