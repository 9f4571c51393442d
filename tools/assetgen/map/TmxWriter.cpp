/*
 * Turns tile layers into TMX text in one string stream: the XML declaration, an orthogonal map of
 * kTileSize square tiles, an external tileset reference with first id 1, then the Ground and
 * Objects layers as CSV data.
 */
#include "TmxWriter.h"

#include <sstream>

namespace kestrava::assetgen {

namespace {

// Only &, " and < are replaced, which is enough for a value inside double quotes; > and ' may
// stand there as they are.
std::string EscapeAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

// Tiled's CSV: one map row per line, a comma after every value but the very last.
std::string Csv(const std::vector<int>& values, int width) {
  std::ostringstream out;
  out << '\n';
  for (std::size_t i = 0; i < values.size(); ++i) {
    out << values[i];
    if (i + 1 < values.size()) out << ',';
    // A newline follows each full row, so six values 1 to 6 at width 3 give newline, "1,2,3,"
    // newline, "4,5,6" newline; a width of 0 would divide by zero here.
    if ((i + 1) % width == 0) out << '\n';
  }
  return out.str();
}

void WriteLayer(std::ostringstream& out, int id, const char* name, const std::vector<int>& values, int width,
                int height) {
  out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << width << "\" height=\"" << height << "\">\n";
  out << "  <data encoding=\"csv\">" << Csv(values, width) << "</data>\n";
  out << " </layer>\n";
}

}  // namespace

std::string TmxDocument(const TileLayers& layers, const std::string& tilesetSource) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // nextlayerid is written as 3, one past the layer ids 1 and 2 written below.
  out << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << layers.width
      << "\" height=\"" << layers.height << "\" tilewidth=\"" << kTileSize << "\" tileheight=\"" << kTileSize
      << "\" infinite=\"0\" nextlayerid=\"3\" nextobjectid=\"1\">\n";
  out << " <tileset firstgid=\"1\" source=\"" << EscapeAttribute(tilesetSource) << "\"/>\n";
  WriteLayer(out, 1, "Ground", layers.ground, layers.width, layers.height);
  WriteLayer(out, 2, "Objects", layers.objects, layers.width, layers.height);
  out << "</map>\n";
  return out.str();
}

}  // namespace kestrava::assetgen
