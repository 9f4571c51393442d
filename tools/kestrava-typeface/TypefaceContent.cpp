// Encoding typefaces in both file forms, and reading them back through the gfx layer.
#include "TypefaceContent.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Files.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::typeface_tool {

namespace {

// Little-endian: 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutS16(std::vector<std::uint8_t>& out, int value) {
  // The clamp admits both negative offsets and codes up to 65535 in the same 16 bits; -10 becomes
  // 0xFFF6, written as F6 FF.
  const auto bits = static_cast<std::uint16_t>(std::clamp(value, -32768, 65535));
  out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

// Little-endian read of four bytes; the caller makes sure they exist.
std::uint32_t GetU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A chunk is its length, then a CRC-32, then the payload (a 4-byte type plus the body). Length and
// CRC both cover the type, so an empty body gives length 4.
void PutChunk(std::vector<std::uint8_t>& out, std::uint32_t type, const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> payload;
  PutU32(payload, type);
  payload.insert(payload.end(), body.begin(), body.end());
  PutU32(out, static_cast<std::uint32_t>(payload.size()));
  PutU32(out, static_cast<std::uint32_t>(crc32(0L, payload.data(), static_cast<uInt>(payload.size()))));
  out.insert(out.end(), payload.begin(), payload.end());
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Only '/' is treated as a separator.
std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Two passes through libpng's memory writer: the first, with no buffer, reports the size needed,
// and the second fills the buffer. A stride of 0 means tightly packed rows.
std::optional<std::vector<std::uint8_t>> EncodePng(const platform::RgbaImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

// Writes the magic, then chunk 1 (the PNG) and chunk 2 (a count plus nine 16-bit fields per
// character, so 4 + 18n bytes). Chunk 3 holds the kerning count plus 6 bytes per pair, and an
// empty chunk 0 ends the file. Two characters make a 40-byte body and a chunk length of 44.
std::optional<std::vector<std::uint8_t>> EncodeBinary(const TypefaceContent& content) {
  const std::optional<std::vector<std::uint8_t>> png = EncodePng(content.image);
  if (!png) return std::nullopt;
  std::vector<std::uint8_t> out(gfx::kTypefaceMagic.begin(), gfx::kTypefaceMagic.end());
  PutChunk(out, 1, *png);
  std::vector<std::uint8_t> characters;
  PutU32(characters, static_cast<std::uint32_t>(content.characters.size()));
  for (const gfx::Character& c : content.characters) {
    for (int value : {c.index, c.outlay.x, c.outlay.y, c.outlay.width, c.outlay.height, c.source.x, c.source.y,
                      c.source.width, c.source.height}) {
      PutS16(characters, value);
    }
  }
  PutChunk(out, 2, characters);
  std::vector<std::uint8_t> kerning;
  PutU32(kerning, static_cast<std::uint32_t>(content.kerning.size()));
  for (const KerningEntry& pair : content.kerning) {
    PutS16(kerning, pair.left);
    PutS16(kerning, pair.right);
    PutS16(kerning, pair.amount);
  }
  PutChunk(out, 3, kerning);
  PutChunk(out, 0, {});
  return out;
}

// Only the image name can hold markup characters; every other value is a number.
std::string EncodeXml(const TypefaceContent& content, const std::string& imageName) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Typeface Version=\"1.4\" Image=\"";
  for (char c : imageName) {
    if (c == '"')
      xml += "&quot;";
    else if (c == '&')
      xml += "&amp;";
    else if (c == '<')
      xml += "&lt;";
    else
      xml += c;
  }
  xml += "\">\n";
  const auto rect = [](const char* name, const gfx::Rect& r) {
    return "<" + std::string(name) + " X=\"" + std::to_string(r.x) + "\" Y=\"" + std::to_string(r.y) + "\" Width=\"" +
           std::to_string(r.width) + "\" Height=\"" + std::to_string(r.height) + "\"/>";
  };
  for (const gfx::Character& c : content.characters) {
    xml += "  <Character Index=\"" + std::to_string(c.index) + "\">" + rect("Source", c.source) +
           rect("Outlay", c.outlay) + "</Character>\n";
  }
  for (const KerningEntry& pair : content.kerning) {
    xml += "  <KerningPair Left=\"" + std::to_string(pair.left) + "\" Right=\"" + std::to_string(pair.right) +
           "\" Amount=\"" + std::to_string(pair.amount) + "\"/>\n";
  }
  xml += "</Typeface>\n";
  return xml;
}

// The ".xml" test is case-sensitive. The image goes beside the XML: "fonts/a.xml" writes
// "fonts/a.png" and names it "a.png". The PNG is written first, so it remains if the XML write
// fails.
std::optional<std::string> WriteTypefaceFile(const TypefaceContent& content, const std::string& path) {
  if (EndsWith(path, ".xml")) {
    const std::string imagePath = path.substr(0, path.size() - 4) + ".png";
    if (!platform::WritePng(imagePath, content.image)) return "cannot write " + imagePath;
    const std::string xml = EncodeXml(content, FileName(imagePath));
    if (!WriteBytes(path, {xml.begin(), xml.end()})) return "cannot write " + path;
    return std::nullopt;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = EncodeBinary(content);
  if (!bytes) return "cannot encode the glyph image";
  if (!WriteBytes(path, *bytes)) return "cannot write " + path;
  return std::nullopt;
}

// Loads the file through the gfx layer as the program itself would, then copies out the texture
// pixels, the character table and the kerning pairs.
std::optional<std::string> ReadTypefaceFile(const std::string& path, TypefaceContent& content) {
  platform::HeadlessPlatform platform;
  gfx::TypefaceRegistry registry(platform);
  const std::optional<int> id = gfx::LoadTypeface(registry, -1, path);
  if (!id) return "cannot read typeface " + path;
  const gfx::TypefaceData& data = *gfx::FindTypeface(registry, *id)->data;
  const platform::RgbaImage* pixels = platform.ImagePixels(data.texture);
  if (pixels == nullptr) return "typeface " + path + " has no glyph image";
  content.image = *pixels;
  content.characters = data.characters;
  content.kerning.clear();
  for (const gfx::KerningPair& pair : data.kerningPairs) {
    // The key holds the left code in its high 16 bits and the right in its low 16 bits: 0x00410056
    // gives 65 and 86.
    content.kerning.push_back({static_cast<int>(pair.key >> 16), static_cast<int>(pair.key & 0xFFFF), pair.amount});
  }
  return std::nullopt;
}

// A wrong magic gives an empty list. Each chunk needs 8 header bytes, and fewer leftover bytes are
// ignored. A chunk whose length runs past the end is recorded as truncated and ends the scan. The
// CRC is checked over the same type-plus-body bytes that PutChunk covers, and the type is read
// only when the length leaves room for it.
std::vector<ChunkInfo> ListChunks(const std::vector<std::uint8_t>& bytes) {
  std::vector<ChunkInfo> chunks;
  if (bytes.size() < gfx::kTypefaceMagic.size() ||
      !std::equal(gfx::kTypefaceMagic.begin(), gfx::kTypefaceMagic.end(), bytes.begin())) {
    return chunks;
  }
  for (std::size_t at = gfx::kTypefaceMagic.size(); bytes.size() - at >= 8;) {
    ChunkInfo chunk;
    chunk.offset = at;
    chunk.length = GetU32(bytes, at);
    if (chunk.length > bytes.size() - at - 8) {
      chunk.truncated = true;
      chunks.push_back(chunk);
      break;
    }
    const std::uint8_t* payload = bytes.data() + at + 8;
    chunk.crcValid =
        static_cast<std::uint32_t>(crc32(0L, payload, static_cast<uInt>(chunk.length))) == GetU32(bytes, at + 4);
    if (chunk.length >= 4) chunk.type = GetU32(bytes, at + 8);
    chunks.push_back(chunk);
    at += 8 + static_cast<std::size_t>(chunk.length);
  }
  return chunks;
}

TypefaceForm FormOf(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= gfx::kTypefaceMagic.size() &&
      std::equal(gfx::kTypefaceMagic.begin(), gfx::kTypefaceMagic.end(), bytes.begin())) {
    return TypefaceForm::Binary;
  }
  // An optional UTF-8 byte order mark and leading whitespace are skipped. The form is Xml only if
  // '<' comes next, so an empty or all-blank file is Unknown.
  std::size_t at = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
  return at < bytes.size() && bytes[at] == '<' ? TypefaceForm::Xml : TypefaceForm::Unknown;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) { return platform::ReadWholeFile(path); }

// Truncates any existing file. Success is the stream state after the write, which also covers a
// file that failed to open.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace kestrava::typeface_tool
