// Graphic objects: textured quads with a size, a pivot, a rotation, a source rectangle, optional
// nine-slice borders and a tint, kept in a registry by number (0..65535) or by handle (above
// 65535), and drawn through a small perspective transform (focal length 1000).
//
// Index
//   geometry: Matrix3, Point3, RotationMatrix, ProjectPoint
//   records: GraphicLayer, Graphic, GraphicRegistry
//   registry operations: CreateGraphic, AddGraphicLayer, CatchGraphic, LoadGraphic, CopyGraphic,
//     FreeGraphic, FindGraphic
//   setters and queries: SetGraphicPivot, ResizeGraphic, RotateGraphic, ClipGraphic,
//     SetGraphicBorder, SetGraphicColor, GraphicWidth, GraphicHeight
//   drawing: DrawGraphic, SetGraphicSmoothing, RotateView, SetQuadTexture, SetQuadColor
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Platform.h"

namespace kestrava::gfx {

// Passed for a float or integer argument, means "keep the current value".
inline constexpr float kKeep = -65535.0f;
inline constexpr int kKeepInt = -65535;

inline constexpr int kHighestNumber = 65535;  // numbers are 0..65535; handles lie above
inline constexpr float kFocalLength = 1000.0f;

// ---------------------------------------------------------------- geometry

using Matrix3 = std::array<std::array<float, 3>, 3>;  // row-major

inline constexpr Matrix3 kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

struct Point3 {
  float x = 0, y = 0, z = 0;
};

// M = Rx(c) · Ry(b) · Rz(a), angles in degrees; a alone turns clockwise on the screen.
Matrix3 RotationMatrix(float a, float b, float c);

// p ← M·p + offset, then through the view rotation onto the screen with the focal length; p.z
// becomes the depth. Drawing projects four points at once in the same operations, with the same
// results.
inline void ProjectPoint(const Matrix3& view, Point3& point, const Matrix3& rotation, const Point3& offset,
                         float focal) {
  const Point3 p{rotation[0][0] * point.x + rotation[0][1] * point.y + rotation[0][2] * point.z + offset.x,
                 rotation[1][0] * point.x + rotation[1][1] * point.y + rotation[1][2] * point.z + offset.y,
                 rotation[2][0] * point.x + rotation[2][1] * point.y + rotation[2][2] * point.z + offset.z};
  const float depth = view[2][0] * p.x + view[2][1] * p.y + view[2][2] * p.z + focal;
  point.x = focal * (view[0][0] * p.x + view[0][1] * p.y + view[0][2] * p.z) / depth;
  point.y = focal * (view[1][0] * p.x + view[1][1] * p.y + view[1][2] * p.z) / depth;
  point.z = depth;
}

// ---------------------------------------------------------------- records

// A decoded image and the quad made from it. Shared by the layers of copies (CopyGraphic); the
// last owner frees both.
struct LayerMedia {
  LayerMedia(platform::Platform& platform, platform::ImageHandle image, platform::QuadHandle quad);
  ~LayerMedia();
  LayerMedia(const LayerMedia&) = delete;
  LayerMedia& operator=(const LayerMedia&) = delete;

  platform::Platform& platform;
  platform::ImageHandle image;
  platform::QuadHandle quad;
  // The quad's corners, looked up once: platforms keep them in place until the quad is freed.
  platform::QuadCorners& corners;
};

struct GraphicLayer {
  std::shared_ptr<LayerMedia> media;
  int imageWidth = 0, imageHeight = 0;                      // pixels
  int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;  // source rectangle, image pixels
  bool nineSlice = false;
  int top = 0, right = 0, bottom = 0, left = 0;  // nine-slice borders, pixels
  std::int64_t color = -1;                       // 0xAABBGGRR tint; only the RGB part is drawn
  // The source rectangle in texture units (u, u + w, v, v + h), kept with it for drawing.
  std::array<float, 4> clipTexture{};
};

struct Graphic {
  int id = 0;
  std::vector<GraphicLayer> layers;
  float pivotX = 0, pivotY = 0;        // fraction of the drawn size
  float width = 0, height = 0;         // drawn size, pixels, before rotation
  float posX = 0, posY = 0, posZ = 0;  // last drawing position
  Matrix3 rotation = kIdentity;
  bool turned = false;  // rotation is not the identity; kept with it by RotateGraphic
};

// Frees its images and quads through the platform when destroyed: the platform must outlive it.
struct GraphicRegistry {
  explicit GraphicRegistry(platform::Platform& platform) : platform(platform) {}
  GraphicRegistry(const GraphicRegistry&) = delete;
  GraphicRegistry& operator=(const GraphicRegistry&) = delete;

  platform::Platform& platform;
  std::vector<Graphic*> table;                                // by number; grown on demand
  std::unordered_map<int, std::unique_ptr<Graphic>> objects;  // every live object by id
  int nextHandle = kHighestNumber + 1;
  Matrix3 view = kIdentity;
  bool viewTurned = false;  // view is not the identity; kept with it by RotateView
};

// ---------------------------------------------------------------- registry operations

// id −1 asks for a fresh handle. A number in use frees its occupant first. nullopt for an id
// outside 0..65535 other than −1.
std::optional<int> CreateGraphic(GraphicRegistry& registry, int id);
// Returns the new layer's index; takes ownership of the image.
int AddGraphicLayer(GraphicRegistry& registry, int id, platform::ImageHandle image);
// PNG or JPEG bytes. nullopt (and nothing registered) when they can't be decoded.
std::optional<int> CatchGraphic(GraphicRegistry& registry, int id, const std::uint8_t* data, std::size_t size);
std::optional<int> LoadGraphic(GraphicRegistry& registry, int id, std::string_view path);
// The copy shares the source's images and quads.
std::optional<int> CopyGraphic(GraphicRegistry& registry, int sourceId, int id);
void FreeGraphic(GraphicRegistry& registry, int id);
// Frees every object with its images and quads (shutdown).
void FreeAllGraphics(GraphicRegistry& registry);
// nullptr when the id names no object.
Graphic* FindUnnumberedGraphic(GraphicRegistry& registry, int id);
// nullptr when the object has no such layer.
inline GraphicLayer* FindLayer(Graphic& graphic, int layer) {
  if (layer < 0 || layer >= static_cast<int>(graphic.layers.size())) return nullptr;
  return &graphic.layers[static_cast<std::size_t>(layer)];
}
// Inline: every setter and every draw looks its object up by number.
inline Graphic* FindGraphic(GraphicRegistry& registry, int id) {
  if (id < 0 || id > kHighestNumber) return FindUnnumberedGraphic(registry, id);
  const auto slot = static_cast<std::size_t>(id);
  return slot < registry.table.size() ? registry.table[slot] : nullptr;
}

// ---------------------------------------------------------------- setters and queries

// Pivot, size and colour are inline: shared graphics get them anew before every draw (each
// particle, object and alien).

// y = −1 takes x; −65535 keeps a value.
inline void SetGraphicPivot(Graphic& graphic, float x, float y = -1.0f) {
  if (y == -1.0f) y = x;
  if (x != kKeep) graphic.pivotX = x;
  if (y != kKeep) graphic.pivotY = y;
}
inline void SetGraphicPivot(GraphicRegistry& registry, int id, float x, float y = -1.0f) {
  if (Graphic* graphic = FindGraphic(registry, id)) SetGraphicPivot(*graphic, x, y);
}
// height = −1 takes width.
inline void ResizeGraphic(Graphic& graphic, float width, float height = -1.0f) {
  graphic.width = width;
  graphic.height = height == -1.0f ? width : height;
}
inline void ResizeGraphic(GraphicRegistry& registry, int id, float width, float height = -1.0f) {
  if (Graphic* graphic = FindGraphic(registry, id)) ResizeGraphic(*graphic, width, height);
}
void RotateGraphic(GraphicRegistry& registry, int id, float a, float b = 0, float c = 0);
// x = −1 clips to the whole image.
void ClipGraphic(GraphicRegistry& registry, int id, float x, float y, float w, float h, int layer = 0);
void ClipGraphic(Graphic& graphic, float x, float y, float w, float h, int layer = 0);
// right/bottom = −1 take top, left = −1 takes right; all zero switches nine-slice off.
void SetGraphicBorder(GraphicRegistry& registry, int id, float top, float right = -1.0f, float bottom = -1.0f,
                      float left = -1.0f, int layer = 0);
// A colour without alpha byte (below 0x1000000) becomes opaque.
inline void SetGraphicColor(Graphic& graphic, std::int64_t color, int layer = 0) {
  if (GraphicLayer* target = FindLayer(graphic, layer))
    target->color = color < 0x1000000 ? color + 0xFF000000LL : color;
}
inline void SetGraphicColor(GraphicRegistry& registry, int id, std::int64_t color, int layer = 0) {
  if (Graphic* graphic = FindGraphic(registry, id)) SetGraphicColor(*graphic, color, layer);
}
// The layer's image size, not the drawn size; 0 when there is no such layer.
int GraphicWidth(GraphicRegistry& registry, int id, int layer = 0);
int GraphicHeight(GraphicRegistry& registry, int id, int layer = 0);

// ---------------------------------------------------------------- drawing

// Draws every layer with the pivot at x, y; alpha 0..255.
void DrawGraphic(GraphicRegistry& registry, int id, float x, float y, int alpha);
// The same for an object at hand, for callers that draw one object many times.
void DrawGraphic(GraphicRegistry& registry, Graphic& graphic, float x, float y, int alpha);
void SetGraphicSmoothing(GraphicRegistry& registry);
void RotateView(GraphicRegistry& registry, float a, float b, float c);

// Texture rectangle in texels of the quad's image; corner 0 gets (u, v), 1 (u+w, v), 2 (u+w, v+h),
// 3 (u, v+h), for a texture of the given size. A negative w or h flips the mapping.
void SetQuadTexture(platform::QuadCorners& corners, int textureWidth, int textureHeight, float u, float v, float w,
                    float h);
// rgb is 0xBBGGRR; written to all four corners in the device's order 0xRRGGBB.
void SetQuadColor(platform::QuadCorners& corners, std::int64_t rgb);
std::uint32_t DeviceColor(std::int64_t bgr);

}  // namespace kestrava::gfx
