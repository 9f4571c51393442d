// Loading a binary typeface with many kerning pairs: every pair in one bucket of the kerning
// table (the worst case of the chained table) against the same number spread over all buckets
// (the baseline, measured in the same run). Loading is linear when the ratio stays near 1 as the
// count grows.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gfx/Typeface.h"
#include "platform/EmbeddedFiles.h"
#include "platform/HeadlessPlatform.h"

namespace {

using namespace kestrava;
using Bytes = std::vector<std::uint8_t>;

void PutU32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutChunk(Bytes& file, std::uint32_t type, const Bytes& body) {
  Bytes payload;
  PutU32(payload, type);
  payload.insert(payload.end(), body.begin(), body.end());
  PutU32(file, static_cast<std::uint32_t>(payload.size()));
  PutU32(file, static_cast<std::uint32_t>(crc32(0L, payload.data(), static_cast<uInt>(payload.size()))));
  file.insert(file.end(), payload.begin(), payload.end());
}

// The glyph image of a stored typeface and `count` kerning pairs whose keys are `stride` apart:
// stride 1 spreads them over every bucket, a stride of the bucket count puts them all in one.
Bytes TypefaceWithKerning(std::uint32_t count, std::uint32_t stride) {
  const platform::EmbeddedFile* stored = platform::FindEmbeddedFile("typeface-40.bin");
  if (stored == nullptr) std::abort();
  const std::span<const std::uint8_t> image = gfx::BinaryTypefaceImage(stored->bytes);
  Bytes file(gfx::kTypefaceMagic.begin(), gfx::kTypefaceMagic.end());
  PutChunk(file, 1, Bytes(image.begin(), image.end()));
  Bytes kerning;
  PutU32(kerning, count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t key = i * stride;
    PutU16(kerning, key >> 16);
    PutU16(kerning, key & 0xFFFF);
    PutU16(kerning, static_cast<std::uint32_t>(-1));
  }
  PutChunk(file, 3, kerning);
  PutChunk(file, 0, {});
  return file;
}

void Load(benchmark::State& state, std::uint32_t stride) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  const Bytes file = TypefaceWithKerning(count, stride);
  platform::HeadlessPlatform platform;
  gfx::TypefaceRegistry typefaces{platform};
  for (auto _ : state) {
    if (!gfx::CatchTypeface(typefaces, 1, file)) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void KerningLoadOneBucket(benchmark::State& state) {
  Load(state, gfx::kKerningBuckets);
  state.SetLabel("goal <= 2");
}
void KerningLoadSpread(benchmark::State& state) { Load(state, 1); }

BENCHMARK(KerningLoadOneBucket)->Name("KerningLoad_Game")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(KerningLoadSpread)->Name("KerningLoad_Baseline")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
