/*
 * Collects the numbered graphics of every family into one list and lays them out as a labelled
 * review grid. BuildCatalogue lets each family append its entries in any order, then sorts them by
 * number. MakeContactSheet needs the pictures vector in that same sorted order, one painted canvas
 * per entry, and draws each in an eight-column grid over a checkerboard with a caption.
 */
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kestrava::assetgen {

Catalogue BuildCatalogue() {
  Catalogue catalogue;
  AddTileGraphics(catalogue);
  AddCharacterGraphics(catalogue);
  AddEffectGraphics(catalogue);
  AddObjectGraphics(catalogue);
  AddHudGraphics(catalogue);
  AddSkillGraphics(catalogue);
  AddScreenGraphics(catalogue);
  // std::sort is not stable, so entries sharing a number keep no particular order.
  std::sort(catalogue.begin(), catalogue.end(),
            [](const GraphicEntry& a, const GraphicEntry& b) { return a.number < b.number; });
  return catalogue;
}

namespace {

constexpr int kColumns = 8;
constexpr int kCell = 200;    // square room for a picture
constexpr int kCaption = 22;  // line under it

// Draws size / 10 squares per side, rounded up, alternating two greys so transparent parts of a
// picture show.
void Checkerboard(cairo_t* cr, double x, double y, double size) {
  constexpr double kSquare = 10;
  for (int row = 0; row * kSquare < size; ++row) {
    for (int column = 0; column * kSquare < size; ++column) {
      bool dark = (row + column) % 2 == 0;
      FillRect(cr, x + column * kSquare, y + row * kSquare, kSquare, kSquare, dark ? Hex(0x6a6a6a) : Hex(0x8a8a8a));
    }
  }
}

void DrawCell(cairo_t* cr, const GraphicEntry& entry, const Canvas& picture, double x, double y) {
  Checkerboard(cr, x + 4, y + 4, kCell - 8);
  // Room is 188. The alien of 16 x 11 gets min(11.75, 17.1), floored to 11 and capped at 6, so 96
  // x 66; the player sheet of 127 x 22 gets 1.48, floored to 1; a picture 400 wide gets 0.47, kept
  // fractional.
  double room = kCell - 12;
  // Small pictures are enlarged to show their detail, big ones shrunk to fit; never distorted.
  double factor = std::min(room / entry.width, room / entry.height);
  if (factor > 1) factor = std::min(std::floor(factor), 6.0);
  double w = entry.width * factor, h = entry.height * factor;
  double px = x + (kCell - w) / 2, py = y + (kCell - h) / 2;
  {
    SavedState saved(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    // Enlarged pictures use nearest sampling so each source pixel shows as a crisp square.
    cairo_pattern_set_filter(cairo_get_source(cr), factor > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BEST);
    cairo_paint(cr);
  }
  std::string caption = std::to_string(entry.number) + "  " + entry.title + "  " + std::to_string(entry.width) + "x" +
                        std::to_string(entry.height);
  DrawText(cr, caption, x + kCell / 2.0, y + kCell + 15, 11, Hex(0xe0e6ee), true, 0);
}

}  // namespace

Canvas MakeContactSheet(const Catalogue& catalogue, const std::vector<Canvas>& pictures) {
  // Rows round up: 30 entries need 4 rows, and each row is 222 pixels tall with its caption line.
  int rows = (static_cast<int>(catalogue.size()) + kColumns - 1) / kColumns;
  Canvas sheet(kColumns * kCell, rows * (kCell + kCaption));
  cairo_t* cr = sheet.cr();
  FillRect(cr, 0, 0, sheet.width(), sheet.height(), Hex(0x24282e));
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    int column = static_cast<int>(i) % kColumns;
    int row = static_cast<int>(i) / kColumns;
    // pictures[i] is read without a check, so the vector needs at least one canvas per entry.
    DrawCell(cr, catalogue[i], pictures[i], column * kCell, row * (kCell + kCaption));
  }
  return sheet;
}

}  // namespace kestrava::assetgen
