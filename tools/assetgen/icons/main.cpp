// assetgen-icons <hicolor-dir> <application-id>
// Draws the desktop icons: the game's emblem at every usual hicolor size, each drawn at its own
// size (not scaled from one picture), as <hicolor-dir>/<n>x<n>/apps/<application-id>.png.
#include "Catalogue.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace kestrava::assetgen {
namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr double kUnits = 256;  // the emblem is designed on a 256-unit square

// A chamfered steel plate with a dark seam and a cyan rim, the frame of the game's menus.
void Plate(cairo_t* cr, bool detailed) {
  ChamferRectPath(cr, 8, 8, 240, 240, 44);
  SetColour(cr, palette::kSeam);
  cairo_fill(cr);
  ChamferRectPath(cr, 18, 18, 220, 220, 38);
  FillPathVertical(cr, 18, 238, palette::kUiSteel, palette::kUiSteelDark);
  if (detailed) {
    SavedState saved(cr);
    ChamferRectPath(cr, 18, 18, 220, 220, 38);
    cairo_clip(cr);
    HazardStripes(cr, 18, 206, 220, 32, 16, palette::kHazardYellow, palette::kHazardBlack);
    FillRect(cr, 18, 204, 220, 3, palette::kSeam);
  }
  ChamferRectPath(cr, 18, 18, 220, 220, 38);
  SetColour(cr, palette::kCyan);
  cairo_set_line_width(cr, detailed ? 6 : 10);
  cairo_stroke(cr);
}

// The alien facing up, filling most of the plate, on a cold light.
void Crawler(cairo_t* cr) {
  Glow(cr, 128, 120, 110, WithAlpha(palette::kColdBlue, 0.55));
  SavedState saved(cr);
  constexpr double kScale = 12.5;  // its 16 units to 200
  cairo_translate(cr, 128, 122);
  cairo_rotate(cr, -M_PI / 2);
  cairo_scale(cr, kScale, kScale);
  cairo_translate(cr, -8, -5.5);
  DrawAlien(cr);
}

void PaintEmblem(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  SavedState saved(cr);
  cairo_scale(cr, canvas.width() / kUnits, canvas.height() / kUnits);
  // Below 48 pixels the hazard band is noise; a thicker rim reads better.
  Plate(cr, canvas.width() >= 48);
  Crawler(cr);
}

void WriteIcons(const std::filesystem::path& hicolor, const std::string& id) {
  for (const int size : kSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::create_directories(hicolor / folder / "apps");
    Canvas canvas(size, size);
    PaintEmblem(canvas);
    canvas.WritePng((hicolor / folder / "apps" / (id + ".png")).string());
  }
}

}  // namespace
}  // namespace kestrava::assetgen

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <hicolor-dir> <application-id>\n", argv[0]);
    return 2;
  }
  int status = 0;
  try {
    kestrava::assetgen::WriteIcons(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assetgen-icons: %s\n", error.what());
    status = 1;
  }
  kestrava::assetgen::ReleaseGraphicsLibraries();
  return status;
}
