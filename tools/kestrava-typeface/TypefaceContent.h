// A typeface as plain content (glyph image, characters, kerning pairs) and its two file forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Typeface.h"
#include "platform/ImageDecode.h"

namespace kestrava::typeface_tool {

struct KerningEntry {
  int left = 0, right = 0, amount = 0;
};

struct TypefaceContent {
  platform::RgbaImage image;
  std::vector<gfx::Character> characters;  // in file order, duplicates included
  std::vector<KerningEntry> kerning;
};

// One chunk of a binary file as found on disk.
struct ChunkInfo {
  std::size_t offset = 0;
  std::uint32_t length = 0;
  std::optional<std::uint32_t> type;  // none when the payload is shorter than a type
  bool crcValid = false;
  bool truncated = false;  // the length runs past the end of the file
};

std::optional<std::vector<std::uint8_t>> EncodePng(const platform::RgbaImage& image);
// Chunks in the order image, characters, kerning, end.
std::optional<std::vector<std::uint8_t>> EncodeBinary(const TypefaceContent& content);
// The XML document naming imageName as its glyph image.
std::string EncodeXml(const TypefaceContent& content, const std::string& imageName);

// Writes OUT.bin (binary) or OUT.xml with OUT.png beside it; the error text on failure.
std::optional<std::string> WriteTypefaceFile(const TypefaceContent& content, const std::string& path);
// Reads either form through the program's own reader; the error text on failure.
std::optional<std::string> ReadTypefaceFile(const std::string& path, TypefaceContent& content);

enum class TypefaceForm { Binary, Xml, Unknown };
// Binary by its magic; XML when the first thing after an optional byte order mark and white space
// is "<"; anything else (an empty file included) is no typeface.
TypefaceForm FormOf(const std::vector<std::uint8_t>& bytes);

// The chunk walk of a binary file; empty when the magic is missing.
std::vector<ChunkInfo> ListChunks(const std::vector<std::uint8_t>& bytes);

// nullopt unless the path names a regular file that can be read.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kestrava::typeface_tool
