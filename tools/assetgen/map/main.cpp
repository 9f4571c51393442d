// assetgen-map: turns a map source (legend and ASCII plan) into the Tiled map the game loads.
//   assetgen-map <source.txt> <output.tmx> <tileset (.tsx) path as seen from the map>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "MapSource.h"
#include "TmxWriter.h"

namespace {

int Fail(const std::string& file, const std::string& message) {
  std::fprintf(stderr, "assetgen-map: %s: %s\n", file.c_str(), message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kestrava::assetgen;
  if (argc != 4) {
    std::fprintf(stderr, "usage: assetgen-map <source.txt> <output.tmx> <tileset .tsx path>\n");
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::filesystem::path outputPath = argv[2];
  std::ifstream input(sourcePath);
  if (!input) return Fail(sourcePath, "cannot be read");
  std::string error;
  const auto source = ParseMapSource(input, error);
  if (!source) return Fail(sourcePath, error);
  const auto layers = ResolveLayers(*source, error);
  if (!layers) return Fail(sourcePath, error);

  std::error_code ignored;
  std::filesystem::create_directories(outputPath.parent_path(), ignored);
  std::ofstream output(outputPath, std::ios::binary);
  output << TmxDocument(*layers, argv[3]);
  output.close();
  if (!output) return Fail(outputPath.string(), "cannot be written");
  return 0;
}
