// Small images and typeface files made in memory for the gfx tests.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "gfx/Typeface.h"
#include "platform/TestPng.h"

namespace kestrava::gfx::testing {

using Bytes = std::vector<std::uint8_t>;

using platform::testing::PngBytes;

// Writes the value in little-endian order, lowest byte first.
inline void PutU32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Only the low 16 bits are kept, so a negative value is written as its two's-complement bit
// pattern.
inline void PutU16(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Builds the binary form chunk by chunk.
struct BinaryTypeface {
  // Every typeface starts with the magic bytes; chunks are appended after them.
  Bytes bytes{kTypefaceMagic.begin(), kTypefaceMagic.end()};

  // Writes the payload length (type plus body), then the CRC-32 of that payload, then the payload;
  // damageCrc flips the checksum's lowest bit so readers see a mismatch.
  BinaryTypeface& Chunk(std::uint32_t type, const Bytes& body, bool damageCrc = false) {
    Bytes payload;
    PutU32(payload, type);
    payload.insert(payload.end(), body.begin(), body.end());
    PutU32(bytes, static_cast<std::uint32_t>(payload.size()));
    auto crc = static_cast<std::uint32_t>(crc32(0L, payload.data(), static_cast<uInt>(payload.size())));
    PutU32(bytes, damageCrc ? crc ^ 1u : crc);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return *this;
  }
  BinaryTypeface& Image(const Bytes& png, bool damageCrc = false) { return Chunk(1, png, damageCrc); }
  // Body: a 32-bit count, then per character nine 16-bit values, the code followed by the outlay
  // and source rectangles.
  BinaryTypeface& Characters(const std::vector<Character>& characters, bool damageCrc = false) {
    Bytes body;
    PutU32(body, static_cast<std::uint32_t>(characters.size()));
    for (const Character& c : characters) {
      PutU16(body, c.index);
      for (int v : {c.outlay.x, c.outlay.y, c.outlay.width, c.outlay.height, c.source.x, c.source.y, c.source.width,
                    c.source.height}) {
        PutU16(body, v);
      }
    }
    return Chunk(2, body, damageCrc);
  }
  struct Pair {
    int left, right, amount;
  };
  BinaryTypeface& Kerning(const std::vector<Pair>& pairs) {
    Bytes body;
    PutU32(body, static_cast<std::uint32_t>(pairs.size()));
    for (const Pair& p : pairs) {
      PutU16(body, p.left);
      PutU16(body, p.right);
      PutU16(body, p.amount);
    }
    return Chunk(3, body);
  }
  // Type 0 with an empty body marks the end of the chunks.
  BinaryTypeface& End() { return Chunk(0, {}); }
};

}  // namespace kestrava::gfx::testing
