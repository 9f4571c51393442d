// Bitmap typefaces: a glyph image with character and kerning tables (TypefaceData), shared by
// Typeface handles that carry their own drawing settings, kept in a registry by number
// (0..65535) or handle (above 65535). Reads the two file forms: XML beside a glyph image, and
// binary with CRC-32-checked chunks.
//
// Index
//   records: Rect, Character, KerningPair, TypefaceData, Typeface, TypefaceRegistry
//   registry operations: CreateTypeface, CatchTypeface, LoadTypeface, CopyTypeface, FreeTypeface,
//     FindTypeface
//   tables: AddCharacter, FindCharacter, AddKerningPair, KerningAmount
//   setters: SetTypefaceColor, SetTypefaceSize, RotateTypeface, SetTypefaceBend,
//     SetTypefaceTransparency, SetTypefaceItalic, SetTypefaceSpacing
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gfx/Graphic.h"
#include "platform/Platform.h"

namespace kestrava::gfx {

inline constexpr int kCharacterCount = 65536;  // UTF-16 code units
inline constexpr int kCharacterPageSize = 256;
inline constexpr int kKerningBuckets = 701;
inline constexpr std::array<std::uint8_t, 8> kTypefaceMagic = {0x54, 0x83, 0x7C, 0x31, 0x2E, 0x34, 0x30, 0x7C};

// ---------------------------------------------------------------- records

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// One glyph, unscaled pixels.
struct Character {
  int index = 0;  // character code
  Rect outlay;    // x, y: cell offset from the pen (pen at the line top); width: advance; height: line height
  Rect source;    // the glyph cell in the image
};

struct KerningPair {
  std::uint64_t key = 0;  // left << 16 | right, both as unsigned 16-bit
  int amount = 0;         // unscaled pixels added to the advance
  int next = -1;          // index of the next pair of its bucket in kerningPairs; −1 ends the chain
};

struct TypefaceData {
  TypefaceData();

  platform::ImageHandle texture = 0;  // 0: no glyph image, nothing is drawn
  platform::QuadHandle quad = 0;
  int textureWidth = 0, textureHeight = 0;  // pixels
  int shareCount = 0;                       // further handles sharing this record
  // code → index into characters, −1 none; in pages of kCharacterPageSize codes, a page made when
  // its first character is added (a whole table per typeface would be 256 kB, nearly all unused)
  std::vector<std::vector<std::int32_t>> characterPages;
  std::array<std::int32_t, kKerningBuckets> kerningBuckets;  // heads of the chains, −1 empty
  std::array<std::int32_t, kKerningBuckets> kerningTails;    // last pair of each chain, −1 empty
  std::vector<Character> characters;                         // in the order read, duplicates included
  std::vector<KerningPair> kerningPairs;                     // in the order added
};

struct Typeface {
  int id = 0;
  TypefaceData* data = nullptr;
  float size = 1.0f;  // scale of every metric and glyph
  int transparency = 255;
  int color = -1;           // 0xBBGGRR; −1 white
  float bendRadius = 0.0f;  // pixels; 0 straight
  float italic = 0.0f;      // degrees
  float spacing = 0.0f;     // extra advance, unscaled pixels
  Matrix3 rotation = kIdentity;
};

// Frees its images and quads through the platform when destroyed: the platform must outlive it.
struct TypefaceRegistry {
  explicit TypefaceRegistry(platform::Platform& platform) : platform(platform) {}
  ~TypefaceRegistry();
  TypefaceRegistry(const TypefaceRegistry&) = delete;
  TypefaceRegistry& operator=(const TypefaceRegistry&) = delete;

  platform::Platform& platform;
  std::vector<Typeface*> table;                                  // by number; grown on demand
  std::unordered_map<int, std::unique_ptr<Typeface>> typefaces;  // every live typeface by id
  std::vector<std::unique_ptr<TypefaceData>> data;               // every live TypefaceData
  int nextHandle = kHighestNumber + 1;
  std::u16string scratch;  // text converted for layout; reused so that drawing allocates nothing
};

// ---------------------------------------------------------------- registry operations

// id −1 asks for a fresh handle; a number in use frees its typeface first. Without shared data a
// new empty TypefaceData is made; with it, its shareCount grows. nullopt for an id outside
// 0..65535 other than −1.
std::optional<int> CreateTypeface(TypefaceRegistry& registry, int id, TypefaceData* shared = nullptr);
// Binary form when the bytes start with the magic, else XML whose glyph image is read from
// directory + its "Image" attribute. nullopt when XML data gives no document or when binary data
// yields no glyph image (no image chunk before the first damaged one, or one that does not decode).
std::optional<int> CatchTypeface(TypefaceRegistry& registry, int id, std::span<const std::uint8_t> bytes,
                                 std::string_view directory = {});
// The PNG bytes of the first glyph image chunk of a binary typeface file (inside the file's
// bytes), the ones CatchTypeface decodes; empty when there is none.
std::span<const std::uint8_t> BinaryTypefaceImage(std::span<const std::uint8_t> bytes);
// nullopt when the file can't be read or CatchTypeface fails.
std::optional<int> LoadTypeface(TypefaceRegistry& registry, int id, std::string_view path);
// A second handle on the source's data, starting from the source's settings.
std::optional<int> CopyTypeface(TypefaceRegistry& registry, int sourceId, int id);
void FreeTypeface(TypefaceRegistry& registry, int id);
// nullptr when the id names nothing.
Typeface* FindTypeface(TypefaceRegistry& registry, int id);

// ---------------------------------------------------------------- tables

// A later character with the same index replaces the earlier one in the table; both stay listed.
// Indexes outside 0..65535 are skipped.
void AddCharacter(TypefaceData& data, const Character& character);
inline const Character* FindCharacter(const TypefaceData& data, int code) {
  if (code < 0 || code >= kCharacterCount) return nullptr;
  const std::vector<std::int32_t>& page = data.characterPages[static_cast<std::size_t>(code / kCharacterPageSize)];
  if (page.empty()) return nullptr;
  const std::int32_t at = page[static_cast<std::size_t>(code % kCharacterPageSize)];
  return at < 0 ? nullptr : &data.characters[static_cast<std::size_t>(at)];
}
void AddKerningPair(TypefaceData& data, int left, int right, int amount);
// The first added pair with these characters wins; 0 when there is none.
int KerningAmount(const TypefaceData& data, int left, int right);
void AddKerningPair(TypefaceRegistry& registry, int id, int left, int right, int amount);
int KerningAmount(TypefaceRegistry& registry, int id, int left, int right);

// ---------------------------------------------------------------- setters

void SetTypefaceColor(TypefaceRegistry& registry, int id, int color);
void SetTypefaceSize(TypefaceRegistry& registry, int id, float size);
void RotateTypeface(TypefaceRegistry& registry, int id, float a, float b = 0, float c = 0);
void SetTypefaceBend(TypefaceRegistry& registry, int id, float radius);
void SetTypefaceTransparency(TypefaceRegistry& registry, int id, int alpha);
void SetTypefaceItalic(TypefaceRegistry& registry, int id, float angle);
// −65535 keeps the spacing.
void SetTypefaceSpacing(TypefaceRegistry& registry, int id, float spacing);

}  // namespace kestrava::gfx
