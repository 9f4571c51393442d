// Feeds arbitrary bytes to the typeface readers (binary and XML form), then measures and draws
// with whatever was read. The first byte picks the form: odd puts the binary magic in front.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/TextLayout.h"
#include "platform/HeadlessPlatform.h"

namespace {

// Serves only the glyph image given to it, so that a file name in the XML can't reach the disk.
class SealedPlatform : public kestrava::platform::HeadlessPlatform {
 public:
  std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view path) override {
    if (path == "fuzz/glyphs.png") return glyphs;
    return std::nullopt;
  }
  // A 4 × 4 half-transparent white PNG.
  std::vector<std::uint8_t> glyphs = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
      0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0xA9, 0xF1, 0x9E, 0x7E, 0x00, 0x00, 0x00, 0x12, 0x49,
      0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xFF, 0xFF, 0x7F, 0x03, 0x32, 0x66, 0x20, 0x5D, 0x00, 0x00, 0x76, 0x35,
      0x37, 0xD1, 0x84, 0xF8, 0xC1, 0x6C, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrava::gfx;
  if (size == 0) return 0;
  std::vector<std::uint8_t> bytes;
  if (data[0] & 1) bytes.assign(kTypefaceMagic.begin(), kTypefaceMagic.end());
  bytes.insert(bytes.end(), data + 1, data + size);

  SealedPlatform platform;
  TypefaceRegistry registry(platform);
  const std::optional<int> id = CatchTypeface(registry, 40, bytes, "fuzz/");
  if (!id) return 0;
  const std::u16string_view texts[] = {u"Kestrava\nGO!", u"\n\n\u00C4\u00DF", u"LT AV\n"};
  for (const std::u16string_view text : texts) {
    (void)MeasureText(registry, *id, text, 2.0f);
    DrawTypefaceText(registry, *id, 10, 20, text);
    SetTypefaceBend(registry, *id, 20);
    RotateTypeface(registry, *id, 30, 60, 0);
    DrawTypefaceText(registry, *id, 10, 20, text, 128, 0xFF, 1.5f, 30.0f);
  }
  const std::optional<int> copy = CopyTypeface(registry, *id, -1);
  FreeTypeface(registry, *id);
  if (copy) DrawTypefaceText(registry, *copy, 0, 0, std::u16string_view(u"ok"));
  return 0;
}
