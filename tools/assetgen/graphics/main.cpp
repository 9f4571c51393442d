// assetgen-graphics <embed-dir> <game-dir>
// Draws every numbered graphic of the game: graphic-NN.png into <embed-dir> (stored inside the
// program by the build), graphic 33 as <game-dir>/gfx/button_white.png, and a contact sheet.
#include "Catalogue.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using kestrava::assetgen::Canvas;
using kestrava::assetgen::Catalogue;

// Pads the number to at least two digits, so 7 gives "graphic-07.png" and 123 gives
// "graphic-123.png"; 32 bytes hold the name for any int.
std::string EmbeddedName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "graphic-%02d.png", number);
  return name;
}

// Paints each catalogue entry onto a new canvas of the entry's own size, keeping canvas i paired
// with entry i, which is the pairing WriteAll relies on.
std::vector<Canvas> PaintAll(const Catalogue& catalogue) {
  std::vector<Canvas> pictures;
  pictures.reserve(catalogue.size());
  for (const auto& entry : catalogue) {
    pictures.emplace_back(entry.width, entry.height);
    entry.paint(pictures.back());
  }
  return pictures;
}

// The pictures must come from PaintAll on this same catalogue, because picture i is written under
// entry i's number; graphic kFileGraphic goes to the game folder instead of the embed folder, and
// the contact sheet is written after all the graphics.
void WriteAll(const Catalogue& catalogue, const std::vector<Canvas>& pictures, const std::filesystem::path& embedDir,
              const std::filesystem::path& gameDir) {
  std::filesystem::create_directories(embedDir);
  std::filesystem::create_directories(gameDir / "gfx");
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    int number = catalogue[i].number;
    auto path = number == kestrava::assetgen::kFileGraphic ? gameDir / "gfx" / "button_white.png"
                                                           : embedDir / EmbeddedName(number);
    pictures[i].WritePng(path.string());
  }
  MakeContactSheet(catalogue, pictures).WritePng((embedDir / "contact-sheet.png").string());
}

}  // namespace

// Returns 2 on a wrong argument count and 1 on any std::exception. The graphics libraries are
// released on both the success path and the failure path, but not after a usage error.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <embed-dir> <game-dir>\n", argv[0]);
    return 2;
  }
  int status = 0;
  try {
    Catalogue catalogue = kestrava::assetgen::BuildCatalogue();
    std::vector<Canvas> pictures = PaintAll(catalogue);
    WriteAll(catalogue, pictures, argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assetgen-graphics: %s\n", error.what());
    status = 1;
  }
  kestrava::assetgen::ReleaseGraphicsLibraries();
  return status;
}
