// kestrava-typeface: makes typefaces from TrueType fonts, converts between the binary and the
// XML form, describes a typeface file and renders sample text through the game's text drawing.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FontRaster.h"
#include "Render.h"
#include "TypefaceContent.h"

namespace kestrava::typeface_tool {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  kestrava-typeface make FONT.ttf --size PX [--first 32 --last 255] [--margin M] -o OUT.bin|OUT.xml\n"
    "        [--line-height H] [--skip LIST] [--duplicate LIST] [--kerning N] [--outline R] [--glow R]\n"
    "        [--image-width W]      (LIST: codes and ranges, e.g. 127-160,173)\n"
    "  kestrava-typeface convert IN OUT\n"
    "  kestrava-typeface info FILE\n"
    "  kestrava-typeface render FILE \"text\" OUT.png [--size S --italic A --bend R --rotate A --color 0xBBGGRR]\n"
    "        [--background 0xRRGGBB]\n";

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
};

// "--name value" pairs anywhere; everything else is positional. "-o" is "--output".
std::optional<Arguments> SplitArguments(int argc, char** argv, std::string& error) {
  Arguments arguments;
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "-o") word = "--output";
    if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
      if (i + 1 >= argc) {
        error = "option " + word + " needs a value";
        return std::nullopt;
      }
      arguments.options[word.substr(2)] = argv[++i];
    } else {
      arguments.positional.push_back(word);
    }
  }
  return arguments;
}

bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  value = hex ? static_cast<double>(std::strtoll(text.c_str() + 2, &end, 16)) : std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0';
}

// Reads option name into value when present; false (with the error) when it is not a number.
template <typename T>
bool TakeNumber(const Arguments& arguments, const std::string& name, T& value, std::string& error) {
  const auto found = arguments.options.find(name);
  if (found == arguments.options.end()) return true;
  double number = 0;
  if (!ParseNumber(found->second, number)) {
    error = "--" + name + " needs a number, not '" + found->second + "'";
    return false;
  }
  value = static_cast<T>(number);
  return true;
}

bool ParseCodeList(const std::string& text, std::vector<int>& codes, std::string& error) {
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, comma - at);
    const std::size_t dash = item.find('-', 1);
    double low = 0, high = 0;
    if (!ParseNumber(item.substr(0, dash), low) ||
        !ParseNumber(dash == std::string::npos ? item : item.substr(dash + 1), high) || low > high) {
      error = "bad code list item '" + item + "'";
      return false;
    }
    for (int code = static_cast<int>(low); code <= static_cast<int>(high); ++code) codes.push_back(code);
    at = comma + 1;
  }
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "kestrava-typeface: %s\n", message.c_str());
  return 1;
}

int Make(const Arguments& arguments) {
  if (arguments.positional.size() != 1 || !arguments.options.contains("output") ||
      !arguments.options.contains("size")) {
    return Fail(std::string("make needs FONT.ttf, --size and -o\n") + kUsage);
  }
  RasterOptions options;
  options.fontPath = arguments.positional[0];
  std::string error;
  if (!TakeNumber(arguments, "size", options.pixelSize, error) ||
      !TakeNumber(arguments, "first", options.first, error) || !TakeNumber(arguments, "last", options.last, error) ||
      !TakeNumber(arguments, "margin", options.margin, error) ||
      !TakeNumber(arguments, "line-height", options.lineHeight, error) ||
      !TakeNumber(arguments, "kerning", options.kerningPairs, error) ||
      !TakeNumber(arguments, "outline", options.outline, error) ||
      !TakeNumber(arguments, "glow", options.glow, error) ||
      !TakeNumber(arguments, "image-width", options.imageWidth, error)) {
    return Fail(error);
  }
  if (arguments.options.contains("skip") && !ParseCodeList(arguments.options.at("skip"), options.skip, error))
    return Fail(error);
  if (arguments.options.contains("duplicate") &&
      !ParseCodeList(arguments.options.at("duplicate"), options.duplicate, error)) {
    return Fail(error);
  }
  if (options.pixelSize < 4 || options.pixelSize > 512) return Fail("--size must lie in 4..512");
  if (options.first < 0 || options.last > 65535 || options.first > options.last)
    return Fail("bad --first/--last range");
  if (options.margin < 0 || options.margin > 200 || options.imageWidth < 16 || options.imageWidth > 16384) {
    return Fail("bad --margin or --image-width");
  }
  TypefaceContent content;
  if (const auto failure = RasterizeFont(options, content)) return Fail(*failure);
  if (const auto failure = WriteTypefaceFile(content, arguments.options.at("output"))) return Fail(*failure);
  return 0;
}

int Convert(const Arguments& arguments) {
  if (arguments.positional.size() != 2) return Fail(std::string("convert needs IN and OUT\n") + kUsage);
  TypefaceContent content;
  if (const auto failure = ReadTypefaceFile(arguments.positional[0], content)) return Fail(*failure);
  if (const auto failure = WriteTypefaceFile(content, arguments.positional[1])) return Fail(*failure);
  return 0;
}

const char* ChunkName(std::optional<std::uint32_t> type) {
  if (!type) return "(no type)";
  switch (*type) {
    case 0:
      return "end";
    case 1:
      return "image";
    case 2:
      return "characters";
    case 3:
      return "kerning";
    default:
      return "unknown";
  }
}

int Info(const Arguments& arguments) {
  if (arguments.positional.size() != 1) return Fail(std::string("info needs FILE\n") + kUsage);
  const std::string& path = arguments.positional[0];
  const auto bytes = ReadBytes(path);
  if (!bytes) return Fail("cannot read " + path);
  const std::vector<ChunkInfo> chunks = ListChunks(*bytes);
  std::printf("file: %s (%s form, %zu bytes)\n", path.c_str(), chunks.empty() ? "XML" : "binary", bytes->size());
  for (const ChunkInfo& chunk : chunks) {
    std::printf("  chunk at %zu: type %s (%s), %u bytes, CRC %s%s\n", chunk.offset,
                chunk.type ? std::to_string(*chunk.type).c_str() : "-", ChunkName(chunk.type), chunk.length,
                chunk.truncated ? "not checked" : (chunk.crcValid ? "ok" : "WRONG"),
                chunk.truncated ? ", runs past the end of the file" : "");
  }
  TypefaceContent content;
  if (const auto failure = ReadTypefaceFile(path, content)) return Fail(*failure);
  int lineHeight = 0, first = 65536, last = -1;
  std::map<int, int> listed;
  for (const auto& c : content.characters) {
    if (c.index == 32) lineHeight = c.outlay.height;
    first = std::min(first, c.index);
    last = std::max(last, c.index);
    ++listed[c.index];
  }
  int twice = 0;
  for (const auto& [code, count] : listed) twice += count > 1 ? 1 : 0;
  std::printf("glyph image: %d x %d\n", content.image.width, content.image.height);
  std::printf("characters: %zu (%zu codes, %d listed more than once), codes %d..%d\n", content.characters.size(),
              listed.size(), twice, first, last);
  std::printf("kerning pairs: %zu\n", content.kerning.size());
  std::printf("line height: %d%s\n", lineHeight, listed.contains(32) ? "" : " (no space character)");
  return 0;
}

int RenderCommand(const Arguments& arguments) {
  if (arguments.positional.size() != 3) return Fail(std::string("render needs FILE, text and OUT.png\n") + kUsage);
  RenderOptions options;
  options.typefacePath = arguments.positional[0];
  options.text = arguments.positional[1];
  options.outputPath = arguments.positional[2];
  std::string error;
  if (!TakeNumber(arguments, "size", options.size, error) || !TakeNumber(arguments, "italic", options.italic, error) ||
      !TakeNumber(arguments, "bend", options.bend, error) || !TakeNumber(arguments, "rotate", options.rotate, error) ||
      !TakeNumber(arguments, "color", options.color, error) ||
      !TakeNumber(arguments, "background", options.background, error)) {
    return Fail(error);
  }
  if (!(options.size > 0 && options.size <= 64)) return Fail("--size must lie in 0..64");
  if (const auto failure = RenderSample(options)) return Fail(*failure);
  return 0;
}

}  // namespace

}  // namespace kestrava::typeface_tool

int main(int argc, char** argv) {
  using namespace kestrava::typeface_tool;
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  const std::optional<Arguments> arguments = SplitArguments(argc, argv, error);
  if (!arguments) return Fail(error);
  const std::string command = argv[1];
  if (command == "make") return Make(*arguments);
  if (command == "convert") return Convert(*arguments);
  if (command == "info") return Info(*arguments);
  if (command == "render") return RenderCommand(*arguments);
  std::fprintf(stderr, "kestrava-typeface: unknown command '%s'\n%s", command.c_str(), kUsage);
  return 2;
}
