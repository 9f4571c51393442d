// Throughput of text drawing, plain and bent and rotated, each against the bare platform quad
// submission it is built on (the baseline, measured in the same run), with the heap allocations
// per call; and text measuring on its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "gfx/TextLayout.h"
#include "platform/EmbeddedFiles.h"
#include "platform/HeadlessPlatform.h"
#include "support/AllocationCount.h"

namespace {

using namespace kestrava;

const std::string kText = "Level 12  EXP 12500/20000\nNot Enough Energie - Critical 27";

int GlyphCount() {
  int count = 0;
  for (char c : kText) count += c != '\n' ? 1 : 0;
  return count;
}

struct Fixture {
  platform::HeadlessPlatform platform;
  gfx::TypefaceRegistry typefaces{platform};
  gfx::GraphicRegistry graphics{platform};
  Fixture() {
    const platform::EmbeddedFile* file = platform::FindEmbeddedFile("typeface-40.bin");
    if (file == nullptr || !gfx::CatchTypeface(typefaces, 40, file->bytes)) std::abort();
  }
};

// One call of `call` per iteration; reports the glyphs (or quads) per second and the counter
// "allocs", the heap allocations per call.
template <class Call>
void Measure(benchmark::State& state, int itemsPerCall, Call call) {
  {
    bench::AllocationCounter allocations(state);
    for (auto _ : state) call();
  }
  state.SetItemsProcessed(state.iterations() * itemsPerCall);
}

void DrawText_Game(benchmark::State& state) {
  Fixture f;
  gfx::DrawTypefaceText(f.typefaces, 40, 100, 100, kText);  // warms the recording buffer
  f.platform.ClearScreen(0);
  Measure(state, GlyphCount(), [&] {
    gfx::DrawTypefaceText(f.typefaces, 40, 100, 100, kText);
    f.platform.ClearScreen(0);
  });
}
BENCHMARK(DrawText_Game);

void DrawTextBentRotated_Game(benchmark::State& state) {
  Fixture f;
  gfx::SetTypefaceBend(f.typefaces, 40, 300);
  gfx::RotateTypeface(f.typefaces, 40, 20, 10, 0);
  gfx::DrawTypefaceText(f.typefaces, 40, 100, 100, kText, 255, -1, 2.0f, 15.0f);
  f.platform.ClearScreen(0);
  Measure(state, GlyphCount(), [&] {
    gfx::DrawTypefaceText(f.typefaces, 40, 100, 100, kText, 255, -1, 2.0f, 15.0f);
    f.platform.ClearScreen(0);
  });
}
BENCHMARK(DrawTextBentRotated_Game);

// Baseline of both: the same number of bare quad submissions with fixed corners.
void BareQuads(benchmark::State& state) {
  Fixture f;
  const platform::QuadHandle quad = gfx::FindTypeface(f.typefaces, 40)->data->quad;
  const int glyphs = GlyphCount();
  for (int i = 0; i < glyphs; ++i) f.platform.DrawQuad(quad, 0, 0, 255);
  f.platform.ClearScreen(0);
  Measure(state, glyphs, [&] {
    for (int i = 0; i < glyphs; ++i) f.platform.DrawQuad(quad, 0, 0, 255);
    f.platform.ClearScreen(0);
  });
}
BENCHMARK(BareQuads)->Name("DrawText_Baseline");
BENCHMARK(BareQuads)->Name("DrawTextBentRotated_Baseline");

void MeasureText_Game(benchmark::State& state) {
  Fixture f;
  Measure(state, GlyphCount(), [&] { benchmark::DoNotOptimize(gfx::TypefaceTextWidth(f.typefaces, 40, kText)); });
}
BENCHMARK(MeasureText_Game);

}  // namespace

BENCHMARK_MAIN();
