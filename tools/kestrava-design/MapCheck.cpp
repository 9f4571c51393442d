/*
 * Checks a Tiled map's text as the game's own layer reader would and turns each problem into a
 * Finding with a file position. CheckMapText runs a MapChecker, whose Run parses the XML and then
 * checks the size, tile size, both layers' data and encodings, and finally the cells of each layer
 * that read without faults. It stops at the first step whose failure leaves nothing further to
 * check. Size must pass before ReadLayer, because the layer text is read against width_ and
 * height_. RunMapCheck reads the file, prints the sorted findings and returns an exit code.
 */
#include "MapCheck.h"

#include <algorithm>
#include <optional>

#include "game/MapLoader.h"
#include "game/Records.h"
#include "gui/XmlTree.h"
#include "platform/Files.h"

namespace kestrava::design_tool {

namespace {

using gui::XmlNode;
using gui::XmlPosition;

// Appended to every finding that makes the game refuse the map, as opposed to one it plays
// wrongly.
constexpr const char* kRefused = " (the game stops with \"Can't open MAP: ...\")";
// Codes beyond these in one layer are counted, not listed.
constexpr int kListedCodes = 50;
// Tiled keeps a tile's flips and rotation in the three highest bits of its number.
constexpr long long kFlipBits = 1LL << 29;

// False only for UTF-8 continuation bytes (10xxxxxx), so counting the bytes that pass counts
// characters: "é" is two bytes but one column.
bool IsCharacterStart(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Positions in the document, counted as the XML reader counts them (lines from 1, columns in
// characters from 1).
class Document {
 public:
  explicit Document(std::string_view text) : text_(text) {}

  // Where the text inside the start tag that begins at the position starts; nothing when the tag
  // cannot be found there.
  std::optional<XmlPosition> TextAfterStartTag(XmlPosition tag) const {
    // The position must land exactly on the '<' of the start tag, or there is no tag to scan.
    std::size_t at = OffsetOf(tag);
    if (at >= text_.size() || text_[at] != '<') return std::nullopt;
    // Holds the open quote character while inside an attribute value, so a '>' in title="a>b" does
    // not end the tag.
    char quote = 0;
    for (; at < text_.size(); ++at) {
      const char c = text_[at];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return PositionOf(at + 1);
      }
    }
    return std::nullopt;
  }

 private:
  // Walks past position.line - 1 newlines, then counts character starts along that line; a line or
  // column beyond the text gives text_.size(), which TextAfterStartTag treats as not found.
  std::size_t OffsetOf(XmlPosition position) const {
    std::size_t at = 0;
    for (int line = 1; line < position.line && at < text_.size(); ++at) {
      if (text_[at] == '\n') ++line;
    }
    for (int column = 1; at < text_.size() && text_[at] != '\n'; ++at) {
      if (!IsCharacterStart(text_[at])) continue;
      if (column++ == position.column) return at;
    }
    return text_.size();
  }

  // The inverse of OffsetOf: counts newlines and character starts before the offset, so it agrees
  // with the reader's lines and columns.
  XmlPosition PositionOf(std::size_t offset) const {
    XmlPosition position{1, 1};
    for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++position.line;
        position.column = 1;
      } else if (IsCharacterStart(text_[i])) {
        ++position.column;
      }
    }
    return position;
  }

  std::string_view text_;
};

// A place in a layer's text as a place in the file, the text starting at `start`.
XmlPosition InFile(XmlPosition start, game::LayerTextPosition at) {
  // Only the layer text's first line shares the start tag's line, so only its columns shift: with
  // text starting at 5:12, layer place 1:3 becomes 5:14, while 3:7 becomes 7:7.
  if (at.line == 1) return {start.line, start.column + at.column - 1};
  return {start.line + at.line - 1, at.column};
}

struct Layer {
  const char* name;  // "ground" or "object"
  // Points into the tree built in Run, so a Layer is valid only while that tree lives.
  const XmlNode* data = nullptr;
  XmlPosition textStart;
  game::LayerTextReading reading;
  // Set only when ReadLayerText reported no faults; the cell checks run only on readable layers.
  bool readable = false;  // its cells are where the game puts them
};

class MapChecker {
 public:
  MapChecker(std::string_view document, std::vector<Finding>& findings) : document_(document), findings_(findings) {}

  void Run() {
    gui::XmlTree tree;
    gui::XmlError error;
    if (!gui::LoadXmlTree(tree, document_, &error)) {
      Report(Severity::Error, error.position, "the file is not well-formed XML: " + error.text + kRefused);
      return;
    }
    const XmlNode& map = tree.Path("/map");
    if (map.IsEmpty()) {
      Report(Severity::Error, tree.position, "the main element is '" + tree.name + "', not 'map'" + kRefused);
      return;
    }
    // A refused size ends the check, since ReadLayer needs width_ and height_.
    if (!Size(map)) return;
    TileSize(map);
    Layer ground{"ground"}, objects{"object"};
    if (!ReadLayer(tree, "/map/layer/data", map, ground)) return;
    Encoding(*ground.data, true);
    // The object layer is checked only when a ground layer was found first.
    if (!ReadLayer(tree, "/map/layer[2]/data", map, objects)) return;
    Encoding(*objects.data, false);
    if (ground.readable) GroundTiles(ground);
    if (objects.readable) ObjectCodes(objects);
  }

 private:
  void Report(Severity severity, XmlPosition at, std::string text) {
    Finding finding;
    finding.severity = severity;
    finding.position = at;
    finding.text = std::move(text);
    findings_.push_back(std::move(finding));
  }

  XmlPosition PositionOf(const XmlNode& element, const std::string& attribute) {
    const gui::XmlAttribute& found = element.Attribute(attribute);
    return found.position.line > 0 ? found.position : element.position;
  }

  // The map's width and height; false when the game refuses them.
  bool Size(const XmlNode& map) {
    bool accepted = true;
    for (const char* side : {"width", "height"}) {
      const std::string& written = map.Attribute(side).value;
      const XmlPosition at = PositionOf(map, side);
      const std::optional<int> value = gui::ReadIntValueInRange(written);
      // Tested before the range check, because an empty value also fails ReadIntValueInRange and
      // would otherwise get the less helpful message.
      if (written.empty()) {
        Report(Severity::Error, at, std::string("the map has no ") + side + ": it has no cells");
        accepted = false;
      } else if (!value || *value < 0 || *value > game::kMaxMapSide) {
        Report(Severity::Error, at,
               std::string("a ") + side + " of '" + written + "' lies outside 0 to " +
                   std::to_string(game::kMaxMapSide) + kRefused);
        accepted = false;
      } else if (*value != game::kMapSize) {
        Report(Severity::Warning, at,
               std::string("a ") + side + " of " + written + ": the game places objects from " +
                   std::to_string(game::kMapSize) + " x " + std::to_string(game::kMapSize) +
                   " cells and keeps everyone within columns and rows 1 to " + std::to_string(game::kMapSize - 1) +
                   "; make the map " + std::to_string(game::kMapSize) + " x " + std::to_string(game::kMapSize));
      }
    }
    if (!accepted) return false;
    // Both values passed the checks above, so each optional holds a value here.
    width_ = *gui::ReadIntValueInRange(map.Attribute("width").value);
    height_ = *gui::ReadIntValueInRange(map.Attribute("height").value);
    return true;
  }

  void TileSize(const XmlNode& map) {
    for (const char* side : {"tilewidth", "tileheight"}) {
      const gui::XmlAttribute& written = map.Attribute(side);
      // An absent attribute is not reported; only a written size other than kTileSize is.
      if (written.value.empty() || written.intValue == game::kTileSize) continue;
      Report(Severity::Warning, PositionOf(map, side),
             std::string("a ") + side + " of " + written.value + ": the game draws and moves in tiles of " +
                 std::to_string(game::kTileSize) + " pixels whatever the map says");
    }
  }

  // Finds the layer's data and reads its text; false when there is no such layer.
  bool ReadLayer(const gui::XmlTree& tree, const std::string& path, const XmlNode& map, Layer& layer) {
    const XmlNode& data = tree.Path(path);
    if (data.IsEmpty()) {
      const bool first = std::string_view(layer.name) == "ground";
      Report(Severity::Error, map.position,
             first ? std::string("the map has no tile layer: the first is the ground") + kRefused
                   : std::string("the map has no second tile layer: the objects (player start, aliens, walls, "
                                 "pickups) are its cells"));
      return false;
    }
    layer.data = &data;
    // A chunk means an infinite map; it is reported once and the layer stays unreadable, but Run
    // goes on to the next layer.
    for (const XmlNode* child : data.children) {
      if (child->name != "chunk") continue;
      Report(Severity::Error, child->position,
             "an infinite map keeps its tiles in chunks, which the game reads as no cells: turn off Infinite in "
             "Tiled's Map Properties");
      return true;
    }
    const std::optional<XmlPosition> start = Document(document_).TextAfterStartTag(data.position);
    // Without a found tag end, fault positions are counted from the element's own position
    // instead.
    layer.textStart = start.value_or(data.position);
    layer.reading = game::ReadLayerText(data.text, width_, height_);
    for (const game::LayerFault& fault : layer.reading.faults) {
      Report(Severity::Error, InFile(layer.textStart, fault.position),
             "in the " + std::string(layer.name) + " layer, " + fault.text + kRefused);
    }
    layer.readable = layer.reading.faults.empty();
    return true;
  }

  void Encoding(const XmlNode& data, bool ground) {
    const std::string& encoding = data.Attribute("encoding").value;
    // Only "csv" passes; an empty attribute means Tiled stored each tile as an XML element.
    if (encoding == "csv") return;
    const std::string stored = encoding.empty() ? "as XML tiles" : "as '" + encoding + "'";
    Report(Severity::Error, PositionOf(data, "encoding"),
           ground
               ? "the ground layer is stored " + stored + "; the game reads only CSV" + kRefused
               : "the object layer is stored " + stored + "; the game reads it as CSV all the same: store it as CSV");
  }

  // The cells of a layer in the game's order with their places in the file.
  template <typename Visit>
  void ForEachCell(const Layer& layer, Visit visit) {
    const std::vector<game::LayerField>& fields = layer.reading.fields;
    // A zero width gives no cells and avoids dividing by zero below.
    if (width_ <= 0) return;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // Cells run row by row: with width 10, field 23 is column 3, row 2.
      const int column = static_cast<int>(i % static_cast<std::size_t>(width_));
      const int row = static_cast<int>(i / static_cast<std::size_t>(width_));
      visit(column, row, gui::ReadIntValue(fields[i].text), InFile(layer.textStart, fields[i].position));
    }
  }

  void GroundTiles(const Layer& layer) {
    int listed = 0;
    ForEachCell(layer, [&](int, int, int tile, XmlPosition at) {
      // Accepted tiles lie from 0 to kFlipBits - 1; a negative number or one with a flip bit set
      // is reported, shown as unsigned so the full 32-bit value appears.
      if (tile >= 0 && tile < kFlipBits) return;
      // Every such cell is counted, but only the first kListedCodes are reported; CountUnlisted
      // sums up the rest.
      if (listed++ < kListedCodes) {
        Report(Severity::Warning, at,
               "tile " + std::to_string(static_cast<unsigned>(tile)) +
                   " is flipped or rotated (Tiled keeps that in the high bits): the game shows no picture for it");
      }
    });
    CountUnlisted(listed, layer, "flipped or rotated tiles");
  }

  void ObjectCodes(const Layer& layer) {
    int listed = 0;
    std::vector<XmlPosition> starts;
    ForEachCell(layer, [&](int column, int row, int code, XmlPosition at) {
      // Zero is an empty cell.
      if (code == 0) return;
      const bool known =
          std::find(std::begin(game::kObjectCodes), std::end(game::kObjectCodes), code) != std::end(game::kObjectCodes);
      if (!known) {
        if (listed++ < kListedCodes) {
          Report(Severity::Warning, at,
                 "code " + std::to_string(code) +
                     " does nothing in the object layer (docs/making-maps.md lists the codes)");
        }
        return;
      }
      // A known code outside the kMapSize square is reported and never counted as a player start.
      if (column >= game::kMapSize || row >= game::kMapSize) {
        Report(Severity::Warning, at,
               "code " + std::to_string(code) + " lies beyond the " + std::to_string(game::kMapSize) + " x " +
                   std::to_string(game::kMapSize) + " cells the game places: it is never placed");
        return;
      }
      // Only starts that are placed are collected, so one lying beyond the square does not count.
      if (code == game::kCodePlayerStart) starts.push_back(at);
    });
    CountUnlisted(listed, layer, "codes that do nothing");
    PlayerStarts(layer, starts);
  }

  void CountUnlisted(int found, const Layer& layer, const std::string& what) {
    // For example, 53 found gives "and 3 more"; 50 or fewer need no summary.
    if (found <= kListedCodes) return;
    Report(Severity::Warning, layer.data->position,
           "and " + std::to_string(found - kListedCodes) + " more " + what + " in the " + layer.name + " layer");
  }

  void PlayerStarts(const Layer& layer, const std::vector<XmlPosition>& starts) {
    if (starts.empty()) {
      Report(Severity::Error, layer.data->position,
             "the map has no player start (code " + std::to_string(game::kCodePlayerStart) +
                 " in the object layer): the game never places the player");
      return;
    }
    // A single start is what the game needs; when there are several, each one is reported at its
    // own place.
    if (starts.size() == 1) return;
    // The game scans column by column: the start in the last column (the lowest of them) wins.
    for (const XmlPosition& at : starts) {
      Report(Severity::Warning, at,
             "one of " + std::to_string(starts.size()) +
                 " player starts: place exactly one (the game takes the one it meets last, column by column)");
    }
  }

  std::string_view document_;
  std::vector<Finding>& findings_;
  int width_ = 0, height_ = 0;
};

}  // namespace

std::vector<Finding> CheckMapText(std::string_view document) {
  std::vector<Finding> findings;
  MapChecker(document, findings).Run();
  // Sorted so that the findings print in a stable order, whatever order the checks produced them
  // in.
  SortFindings(findings);
  return findings;
}

int RunMapCheck(const std::string& file, std::ostream& out) {
  const std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(file);
  if (!bytes) {
    out << file << ": error: the map cannot be read\n";
    return kMapUnreadable;
  }
  const std::vector<Finding> findings =
      CheckMapText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  for (const Finding& finding : findings) PrintFinding(out, file, finding);
  // Any finding, warnings included, gives kMapFindings.
  return findings.empty() ? kMapClean : kMapFindings;
}

}  // namespace kestrava::design_tool
