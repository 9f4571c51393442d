// Files stored inside the program by the build (graphics and typefaces). The table is generated;
// see cmake/Embed.cmake. Link `kestrava_embedded` to use it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kestrava::platform {

struct EmbeddedFile {
  std::string_view name;  // e.g. "graphic-60.png", "typeface-40.bin"
  std::span<const std::uint8_t> bytes;
};

std::span<const EmbeddedFile> EmbeddedFiles();

// nullptr when no file of that name is stored.
const EmbeddedFile* FindEmbeddedFile(std::string_view name);

}  // namespace kestrava::platform
