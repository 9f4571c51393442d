// kestrava-typeface: makes typefaces from TrueType fonts, converts between the binary and the
// XML form, describes a typeface file and renders sample text through the game's text drawing.
// Exit status: 0 done, 1 the work failed, 2 a wrong command line.
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FontRaster.h"
#include "Render.h"
#include "TypefaceContent.h"

namespace kestrava::typeface_tool {

namespace {

// Printed ahead of every command's usage text by PrintUsage, so the full help is this heading
// followed by the four usage blocks in table order.
constexpr const char* kOverview =
    "kestrava-typeface: bitmap typefaces for Kestrava.\n"
    "\n"
    "usage: kestrava-typeface COMMAND ARGUMENTS...   (kestrava-typeface COMMAND --help for one command)\n"
    "\n";

// The ranges given here are the ones kMakeOptions enforces; when a range is changed in one place,
// it has to change in the other, or --help will describe limits the parser does not apply.
constexpr const char* kMakeUsage =
    "  kestrava-typeface make FONT.ttf --size PX -o OUT.bin|OUT.xml [options]\n"
    "      Rasterises a TrueType font into a typeface (OUT.xml also writes OUT.png beside it).\n"
    "      --size PX           glyph size in pixels, 4..512 (required)\n"
    "      --first C --last C  character codes, 0..65535 (default 32 and 255)\n"
    "      --skip LIST         codes left out; LIST: codes and ranges, e.g. 127-160,173\n"
    "      --duplicate LIST    codes listed a second time, with a cell of their own\n"
    "      --margin M          cell margin in pixels, 0..200 (default 10)\n"
    "      --line-height H     line height in pixels, 0..1024 (0, the default: the font's own)\n"
    "      --kerning N         the N strongest kerning pairs, -1..1000000 (default -1: all)\n"
    "      --outline R         radius of a dark edge in pixels, 0..16\n"
    "      --glow R            radius of a soft light halo in pixels, 0..16\n"
    "      --image-width W     glyph image width in pixels, 16..16384 (default 1024)\n";

constexpr const char* kConvertUsage =
    "  kestrava-typeface convert IN OUT\n"
    "      Reads either form and writes the form OUT names (.xml with a .png beside it, else binary).\n";

constexpr const char* kInfoUsage =
    "  kestrava-typeface info FILE\n"
    "      Describes a typeface file: its form, its chunks with their checksums, glyph image,\n"
    "      characters, kerning pairs and line height.\n";

constexpr const char* kRenderUsage =
    "  kestrava-typeface render FILE \"text\" OUT.png [options]\n"
    "      Draws the text (UTF-8) with the game's own text drawing into a PNG picture.\n"
    "      --size S            scale, above 0 and at most 64 (default 1)\n"
    "      --italic A          slant in degrees, -80..80\n"
    "      --bend R            radius of the arc the text follows in pixels, -1000000..1000000 (0: straight)\n"
    "      --rotate A          turn in degrees, -360..360\n"
    "      --color C           text colour 0xBBGGRR, or -1 for white (the default)\n"
    "      --background C      background colour 0xRRGGBB (default 0x202830)\n";

using Kind = OptionRule::Kind;

// Validation rules handed to ReadArguments for the make command. Integer and Number entries carry
// inclusive bounds that match the usage text. The output path is looked up under the key "output",
// which is what Make checks for.
const OptionRule kMakeOptions[] = {
    {"size", Kind::Integer, 4, 512},
    {"first", Kind::Integer, 0, 65535},
    {"last", Kind::Integer, 0, 65535},
    {"skip", Kind::Codes},
    {"duplicate", Kind::Codes},
    {"margin", Kind::Integer, 0, 200},
    {"line-height", Kind::Integer, 0, 1024},
    {"kerning", Kind::Integer, -1, 1000000},
    {"outline", Kind::Number, 0, 16},
    {"glow", Kind::Number, 0, 16},
    {"image-width", Kind::Integer, 16, 16384},
    {"output", Kind::Text},
};
// Bounds for render; color admits -1 below the colour range so that the renderer can be told to
// use white.
const OptionRule kRenderOptions[] = {
    {"size", Kind::Number, 0, 64, true},       {"italic", Kind::Number, -80, 80},
    {"bend", Kind::Number, -1000000, 1000000}, {"rotate", Kind::Number, -360, 360},
    {"color", Kind::Integer, -1, 0xFFFFFF},    {"background", Kind::Integer, 0, 0xFFFFFF},
};

// Reports a failure of the work itself and gives exit status 1. Make, Convert, Info and
// RenderCommand route every reader, rasteriser or writer error through here.
int Fail(const std::string& message) {
  std::fprintf(stderr, "kestrava-typeface: %s\n", message.c_str());
  return 1;
}

// Reports a wrong command line and gives exit status 2, pointing the user at that command's own
// --help.
int Misused(const std::string& command, const std::string& message) {
  std::fprintf(stderr, "kestrava-typeface %s: %s (see kestrava-typeface %s --help)\n", command.c_str(), message.c_str(),
               command.c_str());
  return 2;
}

// The font path, --size and the output path are required; every other option falls back to the
// value RasterOptions already holds, because each NumberOption call passes the current field as
// its default.
int Make(const Arguments& arguments) {
  if (arguments.positional.size() != 1 || !arguments.options.contains("output") ||
      !arguments.options.contains("size")) {
    return Misused("make", "needs FONT.ttf, --size and -o");
  }
  RasterOptions options;
  options.fontPath = arguments.positional[0];
  options.pixelSize = static_cast<int>(NumberOption(arguments, "size", options.pixelSize));
  options.first = static_cast<int>(NumberOption(arguments, "first", options.first));
  options.last = static_cast<int>(NumberOption(arguments, "last", options.last));
  options.margin = static_cast<int>(NumberOption(arguments, "margin", options.margin));
  options.lineHeight = static_cast<int>(NumberOption(arguments, "line-height", options.lineHeight));
  options.kerningPairs = static_cast<int>(NumberOption(arguments, "kerning", options.kerningPairs));
  options.outline = static_cast<float>(NumberOption(arguments, "outline", options.outline));
  options.glow = static_cast<float>(NumberOption(arguments, "glow", options.glow));
  options.imageWidth = static_cast<int>(NumberOption(arguments, "image-width", options.imageWidth));
  // This ordering check runs only after both codes are read. For example, --first 200 --last 100
  // stops here with exit status 2 before any font is opened.
  if (options.first > options.last) return Misused("make", "--first must not lie above --last");
  std::string error;
  // One loop fills both code lists; the option name picks the target vector, so skip and duplicate
  // are parsed in exactly the same way.
  for (const char* list : {"skip", "duplicate"}) {
    if (!arguments.options.contains(list)) continue;
    std::vector<int>& codes = std::string(list) == "skip" ? options.skip : options.duplicate;
    codes = ParseCodeList(arguments.options.at(list), error).value_or(std::vector<int>{});
  }
  TypefaceContent content;
  // RasterizeFont fills content, and only a complete content is written; a failure at either step
  // exits with 1 and no output file.
  if (const auto failure = RasterizeFont(options, content)) return Fail(*failure);
  if (const auto failure = WriteTypefaceFile(content, arguments.options.at("output"))) return Fail(*failure);
  return 0;
}

// The output form comes from the OUT name inside WriteTypefaceFile, so converting a file to the
// same form just rewrites it through the reader and writer.
int Convert(const Arguments& arguments) {
  if (arguments.positional.size() != 2) return Misused("convert", "needs IN and OUT");
  TypefaceContent content;
  if (const auto failure = ReadTypefaceFile(arguments.positional[0], content)) return Fail(*failure);
  if (const auto failure = WriteTypefaceFile(content, arguments.positional[1])) return Fail(*failure);
  return 0;
}

// Numbers chunk types 0 to 3 in the order the binary writer emits them, from end up to kerning.
// Any other number prints as "unknown" and no type prints as "(no type)".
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

// Lists the raw chunk layout first and parses the content second, so a damaged binary file still
// shows its chunks and checksums before the parse error ends the command.
int Info(const Arguments& arguments) {
  if (arguments.positional.size() != 1) return Misused("info", "needs FILE");
  const std::string& path = arguments.positional[0];
  const auto bytes = ReadBytes(path);
  if (!bytes) return Fail("cannot read " + path + " (no such file, or not a regular file)");
  const TypefaceForm form = FormOf(*bytes);
  if (form == TypefaceForm::Unknown) {
    return Fail(path + (bytes->empty() ? " is empty" : " is no typeface file (neither the binary form nor XML)"));
  }
  std::printf("file: %s (%s form, %zu bytes)\n", path.c_str(), form == TypefaceForm::Binary ? "binary" : "XML",
              bytes->size());
  // Binary chunks begin right after the magic, so that is where the covered span starts. For XML,
  // ListChunks finds no magic and returns nothing, and starting at the file size keeps the
  // leftover report below silent.
  std::size_t end = form == TypefaceForm::Binary ? gfx::kTypefaceMagic.size() : bytes->size();
  for (const ChunkInfo& chunk : ListChunks(*bytes)) {
    std::printf("  chunk at %zu: type %s (%s), %u bytes, CRC %s%s\n", chunk.offset,
                chunk.type ? std::to_string(*chunk.type).c_str() : "-", ChunkName(chunk.type), chunk.length,
                chunk.truncated ? "not checked" : (chunk.crcValid ? "ok" : "WRONG"),
                chunk.truncated ? ", runs past the end of the file" : "");
    // Each chunk covers an 8-byte header plus its payload. For example, a chunk at offset 8 with
    // length 20 moves end to 36. A truncated chunk claims the whole rest of the file.
    end = chunk.truncated ? bytes->size() : chunk.offset + 8 + chunk.length;
  }
  // Bytes after the last listed chunk are reported. For example, a 40-byte file whose chunks end
  // at 36 prints "4 bytes at 36".
  if (end < bytes->size()) std::printf("  %zu bytes at %zu: too short for a chunk\n", bytes->size() - end, end);
  TypefaceContent content;
  if (const auto failure = ReadTypefaceFile(path, content)) return Fail(*failure);
  // The starting values lie outside the 0..65535 code range, so the first character read sets both
  // first and last. The line height is the outlay height of code 32; if the space is listed twice,
  // the later entry wins.
  int lineHeight = 0, first = 65536, last = -1;
  std::map<int, int> listed;
  for (const auto& c : content.characters) {
    if (c.index == 32) lineHeight = c.outlay.height;
    first = std::min(first, c.index);
    last = std::max(last, c.index);
    ++listed[c.index];
  }
  int twice = 0;
  // Counts codes, not surplus entries. A code listed three times adds 1, so twice can be smaller
  // than characters minus codes.
  for (const auto& [code, count] : listed) twice += count > 1 ? 1 : 0;
  std::printf("glyph image: %d x %d\n", content.image.width, content.image.height);
  // Characters and listed are empty together, so this branch also keeps the 65536 and -1 starting
  // values from being printed.
  if (listed.empty()) {
    std::printf("characters: none\n");
  } else {
    std::printf("characters: %zu (%zu codes, %d listed more than once), codes %d..%d\n", content.characters.size(),
                listed.size(), twice, first, last);
  }
  std::printf("kerning pairs: %zu\n", content.kerning.size());
  std::printf("line height: %d%s\n", lineHeight, listed.contains(32) ? "" : " (no space character)");
  return 0;
}

int RenderCommand(const Arguments& arguments) {
  if (arguments.positional.size() != 3) return Misused("render", "needs FILE, text and OUT.png");
  RenderOptions options;
  options.typefacePath = arguments.positional[0];
  options.text = arguments.positional[1];
  options.outputPath = arguments.positional[2];
  // As in Make, options not given keep the defaults already in RenderOptions. Color stays signed
  // so that -1 survives, while background is read as an unsigned RGB value.
  options.size = static_cast<float>(NumberOption(arguments, "size", options.size));
  options.italic = static_cast<float>(NumberOption(arguments, "italic", options.italic));
  options.bend = static_cast<float>(NumberOption(arguments, "bend", options.bend));
  options.rotate = static_cast<float>(NumberOption(arguments, "rotate", options.rotate));
  options.color = static_cast<int>(NumberOption(arguments, "color", options.color));
  options.background = static_cast<std::uint32_t>(NumberOption(arguments, "background", options.background));
  if (const auto failure = RenderSample(options)) return Fail(*failure);
  return 0;
}

// One row per command: the name matched against argv[1], the text printed for its --help, the
// rules its arguments are checked against, and the function that runs it.
struct Command {
  const char* name;
  const char* usage;
  std::span<const OptionRule> options;
  int (*run)(const Arguments&);
};

// Table order is both the order of the usage blocks in the full help and the order in which names
// are matched.
const Command kCommands[] = {
    {"make", kMakeUsage, kMakeOptions, &Make},
    {"convert", kConvertUsage, {}, &Convert},
    {"info", kInfoUsage, {}, &Info},
    {"render", kRenderUsage, kRenderOptions, &RenderCommand},
};

void PrintUsage(std::FILE* out) {
  std::fputs(kOverview, out);
  for (const Command& command : kCommands) std::fputs(command.usage, out);
}

// Without a command, the full usage goes to stderr with status 2. An explicit help request sends
// it to stdout with status 0, so it can be piped.
int Run(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(stdout);
    return 0;
  }
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    std::string error;
    // Skips the program name and the command name; only the words after the command are parsed
    // against that command's rules.
    const std::optional<Arguments> arguments =
        ReadArguments(std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2)), command.options, error);
    if (!arguments) return Misused(name, error);
    // A --help anywhere in a command's arguments prints just that command's block and runs
    // nothing, even when required arguments are missing.
    if (arguments->help) {
      std::fputs(command.usage, stdout);
      return 0;
    }
    return command.run(*arguments);
  }
  std::fprintf(stderr, "kestrava-typeface: unknown command '%s' (see kestrava-typeface --help)\n", name.c_str());
  return 2;
}

}  // namespace

}  // namespace kestrava::typeface_tool

// Any std::exception that escapes a command is reported in the same form as Fail and gives exit
// status 1.
int main(int argc, char** argv) {
  try {
    return kestrava::typeface_tool::Run(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kestrava-typeface: %s\n", failure.what());
    return 1;
  }
}
