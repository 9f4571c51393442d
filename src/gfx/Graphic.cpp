// Graphic objects: registry, setters and the perspective drawing of plain and nine-slice layers.
//
// Index
//   helpers
//   geometry
//   registry operations
//   setters and queries
//   drawing
#include "gfx/Graphic.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrava::gfx {

// ---------------------------------------------------------------- helpers

namespace {

// Four floats, each operation on all four at once. Every lane is an ordinary IEEE single-precision
// operation, so values computed side by side come out bit for bit as one by one.
using Float4 = float __attribute__((vector_size(16)));
using Uint4 = std::uint32_t __attribute__((vector_size(16)));

// Nearest integer, halves to the even neighbour; saturates instead of overflowing.
int RoundToInt(float value) {
  if (!(value == value)) return 0;  // NaN
  const auto wide = static_cast<double>(value);
  if (wide >= 2147483647.0) return 2147483647;
#if defined(__SSE2__)
  // One instruction in the floating-point unit's default rounding; below the range it gives INT_MIN.
  return _mm_cvtsd_si32(_mm_set_sd(wide));
#else
  const double rounded = std::nearbyint(wide);
  if (rounded <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(rounded);
#endif
}

// No turn at all: ones on the diagonal, zeros (of either sign) elsewhere.
bool IsUnturned(const Matrix3& m) {
  return m[0][0] == 1 && m[1][1] == 1 && m[2][2] == 1 && m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 && m[1][2] == 0 &&
         m[2][0] == 0 && m[2][1] == 0;
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

GraphicLayer* FindLayer(GraphicRegistry& registry, int id, int layer) {
  Graphic* graphic = FindGraphic(registry, id);
  return graphic == nullptr ? nullptr : FindLayer(*graphic, layer);
}

// u, u + w, v, v + h in texture units, divided at once: the divisions are most of a quad's cost.
Float4 TextureRect(int textureWidth, int textureHeight, float u, float v, float w, float h) {
  const float tw = textureWidth > 0 ? static_cast<float>(textureWidth) : 1.0f;
  const float th = textureHeight > 0 ? static_cast<float>(textureHeight) : 1.0f;
  return Float4{u, u + w, v, v + h} / Float4{tw, tw, th, th};
}

void WriteTexture(platform::QuadCorners& corners, const Float4& rect) {
  corners[0].u = rect[0], corners[0].v = rect[2];
  corners[1].u = rect[1], corners[1].v = rect[2];
  corners[2].u = rect[1], corners[2].v = rect[3];
  corners[3].u = rect[0], corners[3].v = rect[3];
}

// The layer's source rectangle as a texture rectangle; flipped vertically for a mirrored quad.
Float4 ClipTexture(const GraphicLayer& layer, bool flipped) {
  const float v = static_cast<float>(layer.clipY), h = static_cast<float>(layer.clipHeight);
  return TextureRect(layer.imageWidth, layer.imageHeight, static_cast<float>(layer.clipX), flipped ? v + h : v,
                     static_cast<float>(layer.clipWidth), flipped ? -h : h);
}

// After every change of the source rectangle. Only the layer keeps it: every drawing writes the
// texture rectangle into the quad itself.
void KeepClipTexture(GraphicLayer& layer) {
  layer.clipTexture = std::bit_cast<std::array<float, 4>>(ClipTexture(layer, false));
}

}  // namespace

// ---------------------------------------------------------------- geometry

namespace {

// The cosine and sine of an angle in degrees. Most turns are about one axis: a zero angle spares
// the library its call, with the same results (1 and the zero itself, its sign kept).
std::pair<float, float> CosSin(float degrees) {
  const float radians = Radians(degrees);
  if (radians == 0) return {1.0f, radians};
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

Matrix3 RotationMatrix(float a, float b, float c) {
  const auto [ca, sa] = CosSin(a);
  const auto [cb, sb] = CosSin(b);
  const auto [cc, sc] = CosSin(c);
  return {{{cb * ca, -cb * sa, sb},
           {sc * sb * ca + cc * sa, -sc * sb * sa + cc * ca, -sc * cb},
           {-cc * sb * ca + sc * sa, cc * sb * sa + sc * ca, cc * cb}}};
}

// ---------------------------------------------------------------- registry operations

LayerMedia::LayerMedia(platform::Platform& platform, platform::ImageHandle image, platform::QuadHandle quad)
    : platform(platform), image(image), quad(quad), corners(platform.Corners(quad)) {}

LayerMedia::~LayerMedia() {
  if (quad != 0) platform.FreeQuad(quad);
  if (image != 0) platform.FreeImage(image);
}

Graphic* FindUnnumberedGraphic(GraphicRegistry& registry, int id) {
  const auto found = registry.objects.find(id);
  return found == registry.objects.end() ? nullptr : found->second.get();
}

std::optional<int> CreateGraphic(GraphicRegistry& registry, int id) {
  if (id == -1) {
    id = registry.nextHandle++;
  } else if (id < 0 || id > kHighestNumber) {
    return std::nullopt;
  } else {
    FreeGraphic(registry, id);
    if (registry.table.size() <= static_cast<std::size_t>(id)) registry.table.resize(static_cast<std::size_t>(id) + 1);
  }
  auto graphic = std::make_unique<Graphic>();
  graphic->id = id;
  if (id <= kHighestNumber) registry.table[static_cast<std::size_t>(id)] = graphic.get();
  registry.objects[id] = std::move(graphic);
  return id;
}

int AddGraphicLayer(GraphicRegistry& registry, int id, platform::ImageHandle image) {
  Graphic* graphic = FindGraphic(registry, id);
  if (graphic == nullptr) {
    registry.platform.FreeImage(image);
    return -1;
  }
  platform::Platform& platform = registry.platform;
  GraphicLayer layer;
  layer.media = std::make_shared<LayerMedia>(platform, image, platform.CreateQuad(image));
  layer.imageWidth = platform.ImageWidth(image);
  layer.imageHeight = platform.ImageHeight(image);
  layer.clipWidth = layer.imageWidth;
  layer.clipHeight = layer.imageHeight;
  KeepClipTexture(layer);
  graphic->layers.push_back(std::move(layer));
  if (graphic->layers.size() == 1) {
    graphic->width = static_cast<float>(graphic->layers[0].imageWidth);
    graphic->height = static_cast<float>(graphic->layers[0].imageHeight);
  }
  return static_cast<int>(graphic->layers.size()) - 1;
}

std::optional<int> CatchGraphic(GraphicRegistry& registry, int id, const std::uint8_t* data, std::size_t size) {
  const platform::ImageHandle image = registry.platform.LoadImage(data, size);
  if (image == 0) return std::nullopt;
  const std::optional<int> handle = CreateGraphic(registry, id);
  if (!handle) {
    registry.platform.FreeImage(image);
    return std::nullopt;
  }
  AddGraphicLayer(registry, *handle, image);
  return handle;
}

std::optional<int> LoadGraphic(GraphicRegistry& registry, int id, std::string_view path) {
  const std::optional<std::vector<std::uint8_t>> bytes = registry.platform.ReadFile(path);
  if (!bytes) return std::nullopt;
  return CatchGraphic(registry, id, bytes->data(), bytes->size());
}

std::optional<int> CopyGraphic(GraphicRegistry& registry, int sourceId, int id) {
  if (FindGraphic(registry, sourceId) == nullptr) return std::nullopt;
  // Copy before creating: re-creating the source's own number would free it.
  const Graphic source = *FindGraphic(registry, sourceId);
  const std::optional<int> handle = CreateGraphic(registry, id);
  if (!handle) return std::nullopt;
  Graphic* copy = FindGraphic(registry, *handle);
  *copy = source;
  copy->id = *handle;
  return handle;
}

void FreeGraphic(GraphicRegistry& registry, int id) {
  const auto found = registry.objects.find(id);
  if (found == registry.objects.end()) return;
  if (id >= 0 && id <= kHighestNumber) registry.table[static_cast<std::size_t>(id)] = nullptr;
  registry.objects.erase(found);  // the layers' media go with their last owner
}

void FreeAllGraphics(GraphicRegistry& registry) {
  registry.objects.clear();
  registry.table.clear();
}

// ---------------------------------------------------------------- setters and queries

void RotateGraphic(GraphicRegistry& registry, int id, float a, float b, float c) {
  Graphic* graphic = FindGraphic(registry, id);
  if (graphic == nullptr) return;
  graphic->rotation = RotationMatrix(a, b, c);
  graphic->turned = !IsUnturned(graphic->rotation);
}

void ClipGraphic(GraphicRegistry& registry, int id, float x, float y, float w, float h, int layer) {
  if (Graphic* graphic = FindGraphic(registry, id)) ClipGraphic(*graphic, x, y, w, h, layer);
}

void ClipGraphic(Graphic& graphic, float x, float y, float w, float h, int layer) {
  GraphicLayer* target = FindLayer(graphic, layer);
  if (target == nullptr) return;
  const int clip[4] = {x == -1.0f ? 0 : RoundToInt(x), x == -1.0f ? 0 : RoundToInt(y),
                       x == -1.0f ? target->imageWidth : RoundToInt(w),
                       x == -1.0f ? target->imageHeight : RoundToInt(h)};
  // The same rectangle again (a floor of equal tiles) changes nothing.
  if (clip[0] == target->clipX && clip[1] == target->clipY && clip[2] == target->clipWidth &&
      clip[3] == target->clipHeight) {
    return;
  }
  target->clipX = clip[0];
  target->clipY = clip[1];
  target->clipWidth = clip[2];
  target->clipHeight = clip[3];
  KeepClipTexture(*target);
}

void SetGraphicBorder(GraphicRegistry& registry, int id, float top, float right, float bottom, float left, int layer) {
  GraphicLayer* target = FindLayer(registry, id, layer);
  if (target == nullptr) return;
  if (right == -1.0f) right = top;
  if (bottom == -1.0f) bottom = top;
  if (left == -1.0f) left = right;
  if (top == 0 && right == 0 && bottom == 0 && left == 0) {
    target->nineSlice = false;
    return;
  }
  target->nineSlice = true;
  target->top = RoundToInt(top);
  target->right = RoundToInt(right);
  target->bottom = RoundToInt(bottom);
  target->left = RoundToInt(left);
}

int GraphicWidth(GraphicRegistry& registry, int id, int layer) {
  const GraphicLayer* target = FindLayer(registry, id, layer);
  return target == nullptr ? 0 : target->imageWidth;
}

int GraphicHeight(GraphicRegistry& registry, int id, int layer) {
  const GraphicLayer* target = FindLayer(registry, id, layer);
  return target == nullptr ? 0 : target->imageHeight;
}

// ---------------------------------------------------------------- drawing

std::uint32_t DeviceColor(std::int64_t bgr) {
  const auto value = static_cast<std::uint32_t>(bgr);
  return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

void SetQuadTexture(platform::QuadCorners& corners, int textureWidth, int textureHeight, float u, float v, float w,
                    float h) {
  WriteTexture(corners, TextureRect(textureWidth, textureHeight, u, v, w, h));
}

void SetQuadColor(platform::QuadCorners& corners, std::int64_t rgb) {
  const std::uint32_t color = DeviceColor(rgb);
  for (platform::QuadVertex& corner : corners) corner.color = color;
}

namespace {

// Up to four points (x, y, depth) side by side.
struct Points4 {
  Float4 x, y, z;
};

// ProjectPoint on four points at once: the same operations in the same order, the same results.
// The divisions dominate a quad's cost; here they take one instruction per coordinate.
[[gnu::always_inline]] inline void ProjectPoints(const Matrix3& view, Points4& points, const Matrix3& rotation,
                                                 const Point3& offset, float focal) {
  const Float4 x = rotation[0][0] * points.x + rotation[0][1] * points.y + rotation[0][2] * points.z + offset.x;
  const Float4 y = rotation[1][0] * points.x + rotation[1][1] * points.y + rotation[1][2] * points.z + offset.y;
  const Float4 z = rotation[2][0] * points.x + rotation[2][1] * points.y + rotation[2][2] * points.z + offset.z;
  const Float4 depth = view[2][0] * x + view[2][1] * y + view[2][2] * z + focal;
  points.x = focal * (view[0][0] * x + view[0][1] * y + view[0][2] * z) / depth;
  points.y = focal * (view[1][0] * x + view[1][1] * y + view[1][2] * z) / depth;
  points.z = depth;
}

// Every lane finite and none zero: a zero's sign could depend on the products the short way skips.
// On the bits: a magnitude above zero (subnormals count) and below infinity's.
bool AllFiniteAndNonZero(const Float4& a) {
  using Int4 = std::int32_t __attribute__((vector_size(16)));
  const Int4 magnitude = std::bit_cast<Int4>(a) & 0x7FFFFFFF;
  const Int4 wanted = (magnitude > 0) & (magnitude < 0x7F800000);
#if defined(__SSE2__)
  return _mm_movemask_ps(std::bit_cast<__m128>(wanted)) == 0xF;
#else
  const Int4 pairs = wanted & __builtin_shufflevector(wanted, wanted, 2, 3, 0, 1);
  return (pairs & __builtin_shufflevector(pairs, pairs, 1, 0, 3, 2))[0] != 0;
#endif
}

// Whether the short way applies: most objects are drawn unturned under an unturned view, where the
// products with the zeros of the matrices add nothing to a finite, non-zero coordinate and the
// depth is the focal length itself (for an offset without depth, as every drawing's is), so that
// the same bits come at a fraction of the operations.
bool Unturned(const GraphicRegistry& registry, const Graphic& graphic) {
  return !graphic.turned && !registry.viewTurned;
}

// The short way's projection of coordinates already moved by the offset, lane by lane.
Float4 ProjectUnturned(const Float4& moved) { return kFocalLength * moved / (Float4{} + kFocalLength); }

// The points of a row of four, projected as DrawGraphic places them.
[[gnu::always_inline]] inline Points4 ProjectRow(const GraphicRegistry& registry, const Graphic& graphic,
                                                 const Float4& x, const Float4& y, const Point3& offset) {
  if (offset.z == 0 && Unturned(registry, graphic)) {
    const Float4 px = x + offset.x, py = y + offset.y;
    if (AllFiniteAndNonZero(px) && AllFiniteAndNonZero(py)) {
      return {ProjectUnturned(px), ProjectUnturned(py), Float4{} + kFocalLength};
    }
  }
  Points4 points{x, y, Float4{}};
  ProjectPoints(registry.view, points, graphic.rotation, offset, kFocalLength);
  return points;
}

// A plain layer's corners (lanes: top-left, top-right, bottom-left, bottom-right) the short way,
// from its edges {left, right, top, bottom} already moved by the offset: unturned, the corners
// have only two x and two y values, which are projected side by side as one row.
Points4 UnturnedCorners(const Float4& edges) {
  const Float4 projected = ProjectUnturned(edges);
  return {__builtin_shufflevector(projected, projected, 0, 1, 0, 1),
          __builtin_shufflevector(projected, projected, 2, 2, 3, 3), Float4{} + kFocalLength};
}

// The mirror test on three projected points: the top-left, top-right and bottom-left corners.
bool IsMirrored(const Points4& top, int topLeft, int topRight, const Points4& bottom, int bottomLeft) {
  const float cross = (top.x[topRight] - top.x[topLeft]) * (bottom.y[bottomLeft] - top.y[topLeft]) -
                      (top.y[topRight] - top.y[topLeft]) * (bottom.x[bottomLeft] - top.x[topLeft]);
  return cross < 0;
}

// A quad cut out of projected points: its top edge runs from lane `top` to the next lane of the
// row `upper`, its bottom edge likewise in `lower`.
struct Cell {
  const Points4& upper;
  int top;
  const Points4& lower;
  int bottom;
};

void SetCorner(platform::QuadVertex& corner, const Points4& points, int lane) {
  corner.x = points.x[lane];
  corner.y = points.y[lane];
  corner.z = points.z[lane];
}

// Writes the cell's corners TL, TR, BR, BL (screen position and depth) and its texture rectangle
// into the layer's quad, whose corners the caller has looked up and coloured, then draws it. A
// mirrored quad takes its corners in reverse order and, from the caller, its texture flipped
// vertically, so that it stays front-facing and shows the image mirrored.
[[gnu::always_inline]] inline void DrawCell(platform::Platform& platform, const GraphicLayer& layer,
                                            platform::QuadCorners& corners, const Cell& cell, const Float4& texture,
                                            bool mirrored, int alpha) {
  WriteTexture(corners, texture);
  // Fixed slots in each branch, so that the corners are written straight to their places.
  const auto place = [&](std::size_t topLeft, std::size_t topRight, std::size_t bottomRight, std::size_t bottomLeft) {
    SetCorner(corners[topLeft], cell.upper, cell.top);
    SetCorner(corners[topRight], cell.upper, cell.top + 1);
    SetCorner(corners[bottomRight], cell.lower, cell.bottom + 1);
    SetCorner(corners[bottomLeft], cell.lower, cell.bottom);
  };
  if (mirrored) {
    place(3, 2, 1, 0);
  } else {
    place(0, 1, 2, 3);
  }
  platform.DrawQuad(layer.media->quad, 0, 0, alpha);
}

platform::QuadCorners& ColouredCorners(const GraphicLayer& layer) {
  platform::QuadCorners& corners = layer.media->corners;
  SetQuadColor(corners, layer.color & 0xFFFFFF);
  return corners;
}

static_assert(sizeof(platform::QuadCorners) == 6 * sizeof(Float4), "a quad's corners are six rows of four floats");

// Writes a whole quad: the points' lanes `first`..`fourth` become corners 0..3, with the texture
// rectangle and the colour of DrawCell. Built in registers and stored in six 16-byte rows, so that
// the platform, which copies the corners at once, reads them straight from the stores.
template <int first, int second, int third, int fourth>
[[gnu::always_inline]] inline void WriteQuad(platform::QuadCorners& quad, const Points4& points, const Float4& texture,
                                             std::uint32_t color) {
  const Float4 x = __builtin_shufflevector(points.x, points.x, first, second, third, fourth);
  const Float4 y = __builtin_shufflevector(points.y, points.y, first, second, third, fourth);
  const Float4 z = __builtin_shufflevector(points.z, points.z, first, second, third, fourth);
  const Float4 u = __builtin_shufflevector(texture, texture, 0, 1, 1, 0);
  const Float4 v = __builtin_shufflevector(texture, texture, 2, 2, 3, 3);
  const Float4 c = std::bit_cast<Float4>(Uint4{} + color);  // bits moved, never computed with
  // Pairs of the corners 0, 1 (low) and 2, 3 (high), then the rows x y z u | v c x y | z u v c.
  const Float4 xyLow = __builtin_shufflevector(x, y, 0, 4, 1, 5), xyHigh = __builtin_shufflevector(x, y, 2, 6, 3, 7);
  const Float4 zuLow = __builtin_shufflevector(z, u, 0, 4, 1, 5), zuHigh = __builtin_shufflevector(z, u, 2, 6, 3, 7);
  const Float4 vcLow = __builtin_shufflevector(v, c, 0, 4, 1, 5), vcHigh = __builtin_shufflevector(v, c, 2, 6, 3, 7);
  const Float4 rows[6] = {
      __builtin_shufflevector(xyLow, zuLow, 0, 1, 4, 5),   __builtin_shufflevector(vcLow, xyLow, 0, 1, 6, 7),
      __builtin_shufflevector(zuLow, vcLow, 2, 3, 6, 7),   __builtin_shufflevector(xyHigh, zuHigh, 0, 1, 4, 5),
      __builtin_shufflevector(vcHigh, xyHigh, 0, 1, 6, 7), __builtin_shufflevector(zuHigh, vcHigh, 2, 3, 6, 7)};
  std::memcpy(quad.data(), rows, sizeof rows);
}

[[gnu::always_inline]] inline void DrawPlainLayer(GraphicRegistry& registry, const GraphicLayer& layer,
                                                  const Points4& corners, int alpha) {
  const std::uint32_t color = DeviceColor(layer.color & 0xFFFFFF);
  // As DrawCell places them: TL, TR, BR, BL, or mirrored BL, BR, TR, TL with the texture flipped.
  if (IsMirrored(corners, 0, 1, corners, 2)) {
    WriteQuad<2, 3, 1, 0>(layer.media->corners, corners, ClipTexture(layer, true), color);
  } else {
    WriteQuad<0, 1, 3, 2>(layer.media->corners, corners, std::bit_cast<Float4>(layer.clipTexture), color);
  }
  registry.platform.DrawQuad(layer.media->quad, 0, 0, alpha);
}

[[gnu::noinline]] void DrawNineSliceLayer(GraphicRegistry& registry, const Graphic& graphic, const GraphicLayer& layer,
                                          const Point3 (&outer)[2], const Point3& offset, int alpha) {
  // Borders run inwards from the outer edges; a mirrored (negative) size turns their direction
  // too, so that the corners stay inside the drawn rectangle.
  const float sx = outer[1].x < outer[0].x ? -1.0f : 1.0f, sy = outer[1].y < outer[0].y ? -1.0f : 1.0f;
  const Float4 xs{outer[0].x, outer[0].x + sx * static_cast<float>(layer.left),
                  outer[1].x - sx * static_cast<float>(layer.right), outer[1].x};
  const float ys[4] = {outer[0].y, outer[0].y + sy * static_cast<float>(layer.top),
                       outer[1].y - sy * static_cast<float>(layer.bottom), outer[1].y};
  const float us[4] = {static_cast<float>(layer.clipX), static_cast<float>(layer.clipX + layer.left),
                       static_cast<float>(layer.clipX + layer.clipWidth - layer.right),
                       static_cast<float>(layer.clipX + layer.clipWidth)};
  const float vs[4] = {static_cast<float>(layer.clipY), static_cast<float>(layer.clipY + layer.top),
                       static_cast<float>(layer.clipY + layer.clipHeight - layer.bottom),
                       static_cast<float>(layer.clipY + layer.clipHeight)};
  Points4 rows[4];
  for (int r = 0; r < 4; ++r) rows[r] = ProjectRow(registry, graphic, xs, Float4{} + ys[r], offset);
  const bool mirrored = IsMirrored(rows[0], 0, 3, rows[3], 0);
  platform::QuadCorners& quad = ColouredCorners(layer);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const float u = us[c], v = vs[r], w = us[c + 1] - us[c], h = vs[r + 1] - vs[r];
      const Float4 texture = mirrored ? TextureRect(layer.imageWidth, layer.imageHeight, u, v + h, w, -h)
                                      : TextureRect(layer.imageWidth, layer.imageHeight, u, v, w, h);
      DrawCell(registry.platform, layer, quad, Cell{rows[r], c, rows[r + 1], c}, texture, mirrored, alpha);
    }
  }
}

}  // namespace

void DrawGraphic(GraphicRegistry& registry, int id, float x, float y, int alpha) {
  if (Graphic* graphic = FindGraphic(registry, id)) DrawGraphic(registry, *graphic, x, y, alpha);
}

namespace {

[[gnu::noinline]] void DrawLayers(GraphicRegistry& registry, Graphic& graphic, float x, float y, int alpha) {
  const float x0 = -graphic.width * graphic.pivotX, y0 = -graphic.height * graphic.pivotY;
  const Point3 outer[2] = {{x0, y0, 0}, {x0 + graphic.width, y0 + graphic.height, 0}};
  const Point3 offset{x, y, 0};
  for (const GraphicLayer& layer : graphic.layers) {
    graphic.posX = x;
    graphic.posY = y;
    if (layer.nineSlice) {
      DrawNineSliceLayer(registry, graphic, layer, outer, offset, alpha);
    } else {
      const Points4 corners = ProjectRow(registry, graphic, Float4{outer[0].x, outer[1].x, outer[0].x, outer[1].x},
                                         Float4{outer[0].y, outer[0].y, outer[1].y, outer[1].y}, offset);
      DrawPlainLayer(registry, layer, corners, alpha);
    }
  }
}

}  // namespace

// Most objects are one plain layer, drawn unturned: they take the short way here, with the general
// one (every layer, any turn) out of line.
void DrawGraphic(GraphicRegistry& registry, Graphic& graphic, float x, float y, int alpha) {
  if (graphic.layers.size() == 1 && !graphic.layers.front().nineSlice && Unturned(registry, graphic)) {
    // The edges as DrawLayers takes them, moved by x, y. Worked out one by one: the caller has
    // just set size and pivot, and a load of all four at once would wait for those stores.
    const float x0 = -graphic.width * graphic.pivotX, y0 = -graphic.height * graphic.pivotY;
    const Float4 edges = Float4{x0, x0 + graphic.width, y0, y0 + graphic.height} + Float4{x, x, y, y};
    if (AllFiniteAndNonZero(edges)) {
      graphic.posX = x;
      graphic.posY = y;
      DrawPlainLayer(registry, graphic.layers.front(), UnturnedCorners(edges), alpha);
      return;
    }
  }
  DrawLayers(registry, graphic, x, y, alpha);
}

void SetGraphicSmoothing(GraphicRegistry& registry) { registry.platform.SetFilter(platform::Filter::Linear); }

void RotateView(GraphicRegistry& registry, float a, float b, float c) {
  registry.view = RotationMatrix(a, b, c);
  registry.viewTurned = !IsUnturned(registry.view);
}

}  // namespace kestrava::gfx
