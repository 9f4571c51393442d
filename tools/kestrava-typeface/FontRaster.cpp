// FreeType rasterisation with optional edge and halo effects, cell packing and kerning.
#include "FontRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace kestrava::typeface_tool {

namespace {

// Gap that Packer leaves after each cell and between rows.
constexpr int kCellGap = 2;  // pixels between cells, so that linear filtering never bleeds

// Holds the library and the face for RasterizeFont, so every early return releases them. The face
// is released before the library that owns it.
struct FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeType() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

// FreeType metrics are 26.6 fixed point, in 1/64 pixel; rounding gives whole pixels, e.g. 832 →
// 13.
int Round26(FT_Pos value) { return static_cast<int>(std::lround(static_cast<double>(value) / 64.0)); }

// Coverage 0..1 of one cell, row-major.
struct Cell {
  int width = 0, height = 0;
  std::vector<float> coverage;
  // Positions outside the cell read as 0, so Dilated and Blurred can sample past the edges without
  // checks.
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return coverage[static_cast<std::size_t>(y * width + x)];
  }
};

struct Metrics {
  int lineHeight;
  int baseline;  // from the line top
};

// Centres the font's ascender-to-descender height in the line. Example: ascender 12, descender -4,
// line height 20 gives fontHeight 16 and baseline (20 - 16) / 2 + 12 = 14.
Metrics LineMetrics(FT_Face face, int wantedLineHeight) {
  const int ascender = Round26(face->size->metrics.ascender);
  const int descender = Round26(face->size->metrics.descender);
  const int lineHeight = wantedLineHeight > 0 ? wantedLineHeight : Round26(face->size->metrics.height);
  const int fontHeight = ascender - descender;
  return {lineHeight, (lineHeight - fontHeight) / 2 + ascender};
}

// The cell is as wide as the advance or the bitmap's right edge, whichever is larger, and as tall
// as the line, plus the margin on every side. The bitmap is placed by bitmap_left and by baseline
// minus bitmap_top; rows are stepped by pitch and one byte is read per pixel.
Cell RenderCell(FT_Face face, int advance, const Metrics& metrics, int margin) {
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int left = face->glyph->bitmap_left, top = face->glyph->bitmap_top;
  Cell cell;
  cell.width = std::max(advance, left + static_cast<int>(bitmap.width)) + 2 * margin;
  cell.height = metrics.lineHeight + 2 * margin;
  cell.coverage.assign(static_cast<std::size_t>(cell.width * cell.height), 0.0f);
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
      const int x = margin + left + column, y = margin + metrics.baseline - top + row;
      // Pixels that land outside the cell, such as an overhang wider than the margin, are dropped.
      if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) continue;
      const unsigned char value = bitmap.buffer[row * bitmap.pitch + column];
      cell.coverage[static_cast<std::size_t>(y * cell.width + x)] = static_cast<float>(value) / 255.0f;
    }
  }
  return cell;
}

// Largest coverage within the radius, with a one-pixel soft rim.
float Dilated(const Cell& cell, int x, int y, float radius) {
  // The weight is radius + 0.5 minus the distance, clamped to 0..1. For radius 1 the reach is 2;
  // the centre weighs 1, the four direct neighbours 0.5, the diagonals about 0.09 and pixels at
  // distance 2 nothing.
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  float best = 0;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float weight =
          std::clamp(radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
      best = std::max(best, cell.At(x + dx, y + dy) * weight);
    }
  }
  return best;
}

// Average coverage over a disc, with linear fall-off, scaled up so that a halo is visible.
float Blurred(const Cell& cell, int x, int y, float radius) {
  // The weight falls linearly from 1 at the centre to 0 at distance radius + 1. The centre always
  // adds 1 to total, so the division is never by zero. The sum is then multiplied by 2.5 and
  // capped at 1.
  const int reach = static_cast<int>(std::ceil(radius));
  float sum = 0, total = 0;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float weight =
          std::max(0.0f, 1.0f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)) / (radius + 1));
      sum += cell.At(x + dx, y + dy) * weight;
      total += weight;
    }
  }
  return std::min(1.0f, 2.5f * sum / total);
}

// Glyph (white) over edge (black) over halo (white), straight alpha.
std::array<float, 2> ComposePixel(const Cell& cell, int x, int y, const RasterOptions& options) {
  float value = 0, alpha = 0;  // grey level 0..1 and alpha
  // Straight-alpha "over": for example, glyph coverage 0.5 over an edge of alpha 0.85 and value 0
  // gives alpha 0.5 + 0.85 × 0.5 = 0.925 and value 0.5 / 0.925 ≈ 0.54.
  const auto over = [&](float layerValue, float layerAlpha) {
    const float out = layerAlpha + alpha * (1 - layerAlpha);
    // When the combined alpha is still 0, value is left as it is rather than divided by zero.
    if (out > 0) value = (layerValue * layerAlpha + value * alpha * (1 - layerAlpha)) / out;
    alpha = out;
  };
  // Layers are added bottom-up: halo first, then edge, then glyph. The factors keep the halo and
  // the edge below full opacity.
  if (options.glow > 0) over(1.0f, 0.55f * Blurred(cell, x, y, options.glow));
  if (options.outline > 0) over(0.0f, 0.85f * Dilated(cell, x, y, options.outline));
  over(1.0f, cell.At(x, y));
  return {value, alpha};
}

// Places cells left to right in rows. A new row starts below the tallest cell of the last one when
// the next cell would cross imageWidth. The x > 0 test lets a cell wider than the image sit alone
// on a row, so RasterizeFont refuses such cells before placing them.
struct Packer {
  int imageWidth;
  int x = 0, y = 0, rowHeight = 0;
  gfx::Rect Place(int width, int height) {
    if (x > 0 && x + width > imageWidth) {
      x = 0;
      y += rowHeight + kCellGap;
      rowHeight = 0;
    }
    const gfx::Rect placed{x, y, width, height};
    x += width + kCellGap;
    rowHeight = std::max(rowHeight, height);
    return placed;
  }
  // No gap is counted after the last row.
  int Height() const { return y + rowHeight; }
};

struct PlacedCell {
  Cell cell;
  gfx::Rect source;
};

// Writes every texel of the cell into its source rectangle, at byte offset ((source.y + y) × width
// + source.x + x) × 4. The gaps between cells keep the zeros that RasterizeFont filled in.
void Paint(platform::RgbaImage& image, const PlacedCell& placed, const RasterOptions& options) {
  for (int y = 0; y < placed.cell.height; ++y) {
    for (int x = 0; x < placed.cell.width; ++x) {
      const auto [value, alpha] = ComposePixel(placed.cell, x, y, options);
      const std::size_t at = (static_cast<std::size_t>(placed.source.y + y) * static_cast<std::size_t>(image.width) +
                              static_cast<std::size_t>(placed.source.x + x)) *
                             4;
      // Empty texels take the colour of the layer they border, so that linear filtering fades
      // an edge into transparency instead of into a fringe of another colour.
      const float fill = alpha > 0 ? value : (options.outline > 0 ? 0.0f : 1.0f);
      // The same grey goes into R, G and B; coverage goes only into alpha.
      const auto grey = static_cast<std::uint8_t>(std::lround(fill * 255));
      image.pixels[at] = image.pixels[at + 1] = image.pixels[at + 2] = grey;
      image.pixels[at + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  }
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Queries every ordered pair of rendered codes, so n codes make n² queries; 224 codes make 50176.
// Zero amounts are dropped. A font without kerning leaves out unchanged.
void CollectKerning(FT_Face face, const std::vector<int>& codes, int keep, std::vector<KerningEntry>& out) {
  if (!FT_HAS_KERNING(face)) return;
  std::vector<KerningEntry> pairs;
  for (int left : codes) {
    for (int right : codes) {
      FT_Vector delta{};
      if (FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(left)),
                         FT_Get_Char_Index(face, static_cast<FT_ULong>(right)), FT_KERNING_DEFAULT, &delta) != 0) {
        continue;
      }
      const int amount = Round26(delta.x);
      if (amount != 0) pairs.push_back({left, right, amount});
    }
  }
  // Pairs of plain ASCII letters first (they occur in the program's texts), the strongest first.
  const auto rank = [](const KerningEntry& pair) { return pair.left < 127 && pair.right < 127 ? 0 : 1; };
  // Stable, so pairs that tie on rank and strength keep the order in which they were collected:
  // left code first, then right code.
  std::stable_sort(pairs.begin(), pairs.end(), [&](const KerningEntry& a, const KerningEntry& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return std::abs(a.amount) > std::abs(b.amount);
  });
  // Any negative keep keeps every pair, and 0 keeps none.
  if (keep >= 0 && static_cast<std::size_t>(keep) < pairs.size()) pairs.resize(static_cast<std::size_t>(keep));
  out = std::move(pairs);
}

}  // namespace

// Opens the face, sizes it and measures the line. It then renders and packs one cell per code,
// adds the duplicate cells, paints the image and collects kerning. A failure before the content
// reset leaves content untouched; a later failure leaves it partly filled.
std::optional<std::string> RasterizeFont(const RasterOptions& options, TypefaceContent& content) {
  FreeType ft;
  if (FT_Init_FreeType(&ft.library) != 0) return "cannot start FreeType";
  if (FT_New_Face(ft.library, options.fontPath.c_str(), 0, &ft.face) != 0)
    return "cannot open font " + options.fontPath;
  // A width of 0 tells FreeType to use the same value as the height.
  if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(options.pixelSize)) != 0) return "font cannot take that size";
  const Metrics metrics = LineMetrics(ft.face, options.lineHeight);

  std::vector<PlacedCell> cells;
  std::vector<int> codes;
  Packer packer{options.imageWidth};
  content = {};
  for (int code = options.first; code <= options.last; ++code) {
    // Glyph index 0 is the font's missing-glyph, so codes the font lacks are skipped, along with
    // those listed in skip.
    if (Contains(options.skip, code) || FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(code)) == 0) continue;
    if (FT_Load_Char(ft.face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
    const int advance = Round26(ft.face->glyph->advance.x);
    PlacedCell placed{RenderCell(ft.face, advance, metrics, options.margin), {}};
    // A cell wider than the image would overflow its row, because Packer still places it.
    if (placed.cell.width > options.imageWidth) return "glyph image too narrow for the cells";
    placed.source = packer.Place(placed.cell.width, placed.cell.height);
    // The outlay's width is the advance, not the cell width, so the margins and any overhang do
    // not count in spacing.
    content.characters.push_back(
        {code, {-options.margin, -options.margin, advance, metrics.lineHeight}, placed.source});
    codes.push_back(code);
    cells.push_back(std::move(placed));
  }
  if (cells.empty()) return "the font has no glyph in the range";
  // A listed-again code gets a second cell of the same picture; the later entry is the one read.
  const std::size_t firstCount = content.characters.size();
  for (int code : options.duplicate) {
    for (std::size_t i = 0; i < firstCount; ++i) {
      if (content.characters[i].index != code) continue;
      PlacedCell copy{cells[i].cell, packer.Place(cells[i].cell.width, cells[i].cell.height)};
      content.characters.push_back({code, content.characters[i].outlay, copy.source});
      cells.push_back(std::move(copy));
    }
  }
  content.image.width = options.imageWidth;
  content.image.height = packer.Height();
  // Zero-filled, so every texel outside the cells stays transparent black.
  content.image.pixels.assign(static_cast<std::size_t>(content.image.width * content.image.height) * 4, 0);
  for (const PlacedCell& placed : cells) Paint(content.image, placed, options);
  // Only first-pass codes are kerned; the duplicate entries add no pairs.
  CollectKerning(ft.face, codes, options.kerningPairs, content.kerning);
  return std::nullopt;
}

}  // namespace kestrava::typeface_tool
