// Reading typefaces from memory: the binary form (magic, then CRC-32-checked chunks) and the XML
// form (Expat) whose glyph image lies beside the file.
#include <expat.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gfx/Typeface.h"

namespace kestrava::gfx {

namespace {

// ---------------------------------------------------------------- glyph image

void SetGlyphImage(TypefaceRegistry& registry, TypefaceData& data, const std::uint8_t* bytes, std::size_t size) {
  platform::Platform& platform = registry.platform;
  const platform::ImageHandle image = platform.LoadImage(bytes, size);
  if (image == 0) return;
  if (data.quad != 0) platform.FreeQuad(data.quad);
  if (data.texture != 0) platform.FreeImage(data.texture);
  data.texture = image;
  data.quad = platform.CreateQuad(image);
  data.textureWidth = platform.ImageWidth(image);
  data.textureHeight = platform.ImageHeight(image);
}

// ---------------------------------------------------------------- binary form

std::uint32_t ReadU32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

int ReadU16(const std::uint8_t* at) { return at[0] | at[1] << 8; }

int ReadS16(const std::uint8_t* at) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadU16(at))); }

// Entries of a counted table that really lie inside the payload.
std::size_t EntriesInPayload(std::span<const std::uint8_t> body, std::size_t entrySize) {
  if (body.size() < 4) return 0;
  return std::min<std::size_t>(ReadU32(body.data()), (body.size() - 4) / entrySize);
}

void ReadCharacterChunk(TypefaceData& data, std::span<const std::uint8_t> body) {
  const std::size_t count = EntriesInPayload(body, 18);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* at = body.data() + 4 + i * 18;
    Character character;
    character.index = ReadU16(at);
    character.outlay = {ReadS16(at + 2), ReadS16(at + 4), ReadS16(at + 6), ReadS16(at + 8)};
    character.source = {ReadS16(at + 10), ReadS16(at + 12), ReadS16(at + 14), ReadS16(at + 16)};
    AddCharacter(data, character);
  }
}

void ReadKerningChunk(TypefaceData& data, std::span<const std::uint8_t> body) {
  const std::size_t count = EntriesInPayload(body, 6);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* at = body.data() + 4 + i * 6;
    AddKerningPair(data, ReadU16(at), ReadU16(at + 2), ReadS16(at + 4));
  }
}

// Calls visit(type, body) for each chunk in order; stops at the end chunk, at a chunk whose CRC or
// length does not check out, at the end of the data, or when visit returns false.
template <typename Visit>
void WalkChunks(std::span<const std::uint8_t> bytes, Visit visit) {
  std::size_t at = kTypefaceMagic.size();
  while (bytes.size() >= at && bytes.size() - at >= 8) {
    const std::uint32_t length = ReadU32(bytes.data() + at);
    const std::uint32_t storedCrc = ReadU32(bytes.data() + at + 4);
    if (length > bytes.size() - at - 8) return;
    const std::span<const std::uint8_t> payload = bytes.subspan(at + 8, length);
    const auto crc = static_cast<std::uint32_t>(crc32(0L, payload.data(), static_cast<uInt>(payload.size())));
    if (crc != storedCrc) return;
    if (payload.size() >= 4) {
      const std::uint32_t type = ReadU32(payload.data());
      if (type == 0 || !visit(type, payload.subspan(4))) return;
    }
    at += 8 + static_cast<std::size_t>(length);
  }
}

// What was read before a chunk that stops the walk stays. False when no glyph image was read: a
// binary face without one would draw nothing at all, so its file is damaged, not merely short.
bool ReadBinaryTypeface(TypefaceRegistry& registry, TypefaceData& data, std::span<const std::uint8_t> bytes) {
  WalkChunks(bytes, [&](std::uint32_t type, std::span<const std::uint8_t> body) {
    if (type == 1) SetGlyphImage(registry, data, body.data(), body.size());
    if (type == 2) ReadCharacterChunk(data, body);
    if (type == 3) ReadKerningChunk(data, body);
    return true;
  });
  return data.texture != 0;
}

// ---------------------------------------------------------------- XML form

// The program's integer reading: leading blanks and tabs, an optional sign, then "$" and hex
// digits, "%" and binary digits, or decimal digits, up to the first other character; accumulated
// in 64 bits (wrapping) and cut to the low 32 bits; 0 without digits.
int LenientInteger(const char* text) {
  if (text == nullptr) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  std::uint64_t base = 10;
  if (*text == '$' || *text == '%') base = *text++ == '$' ? 16 : 2;
  std::uint64_t value = 0;
  for (;; ++text) {
    const char c = *text;
    std::uint64_t digit = base;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint64_t>(c - '0');
    if (c >= 'a' && c <= 'f') digit = static_cast<std::uint64_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') digit = static_cast<std::uint64_t>(c - 'A' + 10);
    if (digit >= base) break;
    value = value * base + digit;
  }
  if (negative) value = ~value + 1;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

const char* Attribute(const XML_Char** attributes, const char* name) {
  for (int i = 0; attributes[i] != nullptr; i += 2) {
    if (std::strcmp(attributes[i], name) == 0) return attributes[i + 1];
  }
  return nullptr;
}

int IntAttribute(const XML_Char** attributes, const char* name) { return LenientInteger(Attribute(attributes, name)); }

Rect RectAttributes(const XML_Char** attributes) {
  return {IntAttribute(attributes, "X"), IntAttribute(attributes, "Y"), IntAttribute(attributes, "Width"),
          IntAttribute(attributes, "Height")};
}

// Collected while Expat walks the document; applied only when the whole document parsed.
struct XmlReading {
  int depth = 0;
  std::string image;
  bool inCharacter = false;
  bool sawSource = false, sawOutlay = false;
  int characterIndex = 0;
  Character character;
  std::vector<Character> characters;
  struct Kerning {
    int left, right, amount;
  };
  std::vector<Kerning> kerning;
};

void XMLCALL StartElement(void* user, const XML_Char* name, const XML_Char** attributes) {
  auto& reading = *static_cast<XmlReading*>(user);
  ++reading.depth;
  if (reading.depth == 1) {
    if (const char* image = Attribute(attributes, "Image")) reading.image = image;
  } else if (reading.depth == 2 && std::strcmp(name, "KerningPair") == 0) {
    reading.kerning.push_back(
        {IntAttribute(attributes, "Left"), IntAttribute(attributes, "Right"), IntAttribute(attributes, "Amount")});
  } else if (reading.depth == 2 && std::strcmp(name, "Character") == 0) {
    reading.inCharacter = true;
    reading.sawSource = reading.sawOutlay = false;
    reading.characterIndex = LenientInteger(Attribute(attributes, "Index"));
    reading.character = {};
  } else if (reading.depth == 3 && reading.inCharacter) {
    if (std::strcmp(name, "Source") == 0 && !reading.sawSource) {
      reading.sawSource = true;
      reading.character.source = RectAttributes(attributes);
    } else if (std::strcmp(name, "Outlay") == 0 && !reading.sawOutlay) {
      reading.sawOutlay = true;
      reading.character.outlay = RectAttributes(attributes);
    }
  }
}

void XMLCALL EndElement(void* user, const XML_Char*) {
  auto& reading = *static_cast<XmlReading*>(user);
  if (reading.depth == 2 && reading.inCharacter) {
    reading.inCharacter = false;
    // Codes outside the table are skipped rather than wrapped.
    if (reading.characterIndex >= 0 && reading.characterIndex < kCharacterCount) {
      reading.character.index = reading.characterIndex;
      reading.characters.push_back(reading.character);
    }
  }
  --reading.depth;
}

bool ParseXml(std::span<const std::uint8_t> bytes, XmlReading& reading) {
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (parser == nullptr) return false;
  XML_SetUserData(parser, &reading);
  XML_SetElementHandler(parser, StartElement, EndElement);
  bool parsed = true;
  // Fed in slices so that sizes above the int range cannot wrap.
  constexpr std::size_t kSlice = 1 << 20;
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kSlice, bytes.size() - at);
    const bool last = at + length == bytes.size();
    const char* text = reinterpret_cast<const char*>(bytes.data() + at);
    parsed = XML_Parse(parser, text, static_cast<int>(length), last ? 1 : 0) == XML_STATUS_OK;
    at += length;
  } while (parsed && at < bytes.size());
  XML_ParserFree(parser);
  return parsed;
}

bool ReadXmlTypeface(TypefaceRegistry& registry, TypefaceData& data, std::span<const std::uint8_t> bytes,
                     std::string_view directory) {
  XmlReading reading;
  if (!ParseXml(bytes, reading)) return false;
  if (!reading.image.empty()) {
    std::string path(directory);
    path += reading.image;
    if (const auto image = registry.platform.ReadFile(path))
      SetGlyphImage(registry, data, image->data(), image->size());
  }
  for (const XmlReading::Kerning& pair : reading.kerning) AddKerningPair(data, pair.left, pair.right, pair.amount);
  for (const Character& character : reading.characters) AddCharacter(data, character);
  return true;
}

bool HasBinaryMagic(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kTypefaceMagic.size() &&
         std::equal(kTypefaceMagic.begin(), kTypefaceMagic.end(), bytes.begin());
}

}  // namespace

std::optional<int> CatchTypeface(TypefaceRegistry& registry, int id, std::span<const std::uint8_t> bytes,
                                 std::string_view directory) {
  const std::optional<int> handle = CreateTypeface(registry, id);
  if (!handle) return std::nullopt;
  TypefaceData& data = *FindTypeface(registry, *handle)->data;
  const bool read = HasBinaryMagic(bytes) ? ReadBinaryTypeface(registry, data, bytes)
                                          : ReadXmlTypeface(registry, data, bytes, directory);
  if (read) return handle;
  FreeTypeface(registry, *handle);  // a failed load leaves nothing registered
  return std::nullopt;
}

std::span<const std::uint8_t> BinaryTypefaceImage(std::span<const std::uint8_t> bytes) {
  std::span<const std::uint8_t> image;
  if (!HasBinaryMagic(bytes)) return image;
  WalkChunks(bytes, [&](std::uint32_t type, std::span<const std::uint8_t> body) {
    if (type == 1) image = body;
    return type != 1;
  });
  return image;
}

std::optional<int> LoadTypeface(TypefaceRegistry& registry, int id, std::string_view path) {
  const std::optional<std::vector<std::uint8_t>> bytes = registry.platform.ReadFile(path);
  if (!bytes) return std::nullopt;
  // Both slashes separate folders in the paths that designs give.
  const std::size_t separator = path.find_last_of("/\\");
  const std::string_view directory =
      separator == std::string_view::npos ? std::string_view{} : path.substr(0, separator + 1);
  return CatchTypeface(registry, id, *bytes, directory);
}

}  // namespace kestrava::gfx
