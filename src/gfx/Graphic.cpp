// Graphic objects: registry, setters and the perspective drawing of plain and nine-slice layers.
//
// Index
//   helpers
//   geometry
//   registry operations
//   setters and queries
//   drawing
#include "gfx/Graphic.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace kestrava::gfx {

// ---------------------------------------------------------------- helpers

namespace {

// Nearest integer, halves to the even neighbour; saturates instead of overflowing.
int RoundToInt(float value) {
  if (!(value == value)) return 0;  // NaN
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (rounded >= 2147483647.0) return 2147483647;
  if (rounded <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(rounded);
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

GraphicLayer* FindLayer(GraphicRegistry& registry, int id, int layer) {
  Graphic* graphic = FindGraphic(registry, id);
  if (graphic == nullptr || layer < 0 || layer >= static_cast<int>(graphic->layers.size())) return nullptr;
  return &graphic->layers[static_cast<std::size_t>(layer)];
}

void ApplyClip(GraphicRegistry& registry, const GraphicLayer& layer) {
  SetQuadTexture(registry.platform, layer.media->quad, static_cast<float>(layer.clipX), static_cast<float>(layer.clipY),
                 static_cast<float>(layer.clipWidth), static_cast<float>(layer.clipHeight));
}

}  // namespace

// ---------------------------------------------------------------- geometry

Matrix3 RotationMatrix(float a, float b, float c) {
  const float ca = std::cos(Radians(a)), sa = std::sin(Radians(a));
  const float cb = std::cos(Radians(b)), sb = std::sin(Radians(b));
  const float cc = std::cos(Radians(c)), sc = std::sin(Radians(c));
  return {{{cb * ca, -cb * sa, sb},
           {sc * sb * ca + cc * sa, -sc * sb * sa + cc * ca, -sc * cb},
           {-cc * sb * ca + sc * sa, cc * sb * sa + sc * ca, cc * cb}}};
}

// ---------------------------------------------------------------- registry operations

LayerMedia::LayerMedia(platform::Platform& platform, platform::ImageHandle image, platform::QuadHandle quad)
    : platform(platform), image(image), quad(quad) {}

LayerMedia::~LayerMedia() {
  if (quad != 0) platform.FreeQuad(quad);
  if (image != 0) platform.FreeImage(image);
}

Graphic* FindGraphic(GraphicRegistry& registry, int id) {
  if (id >= 0 && id <= kHighestNumber) {
    return static_cast<std::size_t>(id) < registry.table.size() ? registry.table[static_cast<std::size_t>(id)]
                                                                : nullptr;
  }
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

void SetGraphicPivot(GraphicRegistry& registry, int id, float x, float y) {
  Graphic* graphic = FindGraphic(registry, id);
  if (graphic == nullptr) return;
  if (y == -1.0f) y = x;
  if (x != kKeep) graphic->pivotX = x;
  if (y != kKeep) graphic->pivotY = y;
}

void ResizeGraphic(GraphicRegistry& registry, int id, float width, float height) {
  Graphic* graphic = FindGraphic(registry, id);
  if (graphic == nullptr) return;
  graphic->width = width;
  graphic->height = height == -1.0f ? width : height;
}

void RotateGraphic(GraphicRegistry& registry, int id, float a, float b, float c) {
  Graphic* graphic = FindGraphic(registry, id);
  if (graphic != nullptr) graphic->rotation = RotationMatrix(a, b, c);
}

void ClipGraphic(GraphicRegistry& registry, int id, float x, float y, float w, float h, int layer) {
  GraphicLayer* target = FindLayer(registry, id, layer);
  if (target == nullptr) return;
  if (x == -1.0f) {
    target->clipX = 0;
    target->clipY = 0;
    target->clipWidth = target->imageWidth;
    target->clipHeight = target->imageHeight;
  } else {
    target->clipX = RoundToInt(x);
    target->clipY = RoundToInt(y);
    target->clipWidth = RoundToInt(w);
    target->clipHeight = RoundToInt(h);
  }
  ApplyClip(registry, *target);
}

void SetGraphicBorder(GraphicRegistry& registry, int id, float top, float right, float bottom, float left, int layer) {
  GraphicLayer* target = FindLayer(registry, id, layer);
  if (target == nullptr) return;
  if (right == -1.0f) right = top;
  if (bottom == -1.0f) bottom = top;
  if (left == -1.0f) left = right;
  if (top == 0 && right == 0 && bottom == 0 && left == 0) {
    target->nineSlice = false;
    ApplyClip(registry, *target);
    return;
  }
  target->nineSlice = true;
  target->top = RoundToInt(top);
  target->right = RoundToInt(right);
  target->bottom = RoundToInt(bottom);
  target->left = RoundToInt(left);
}

void SetGraphicColor(GraphicRegistry& registry, int id, std::int64_t color, int layer) {
  GraphicLayer* target = FindLayer(registry, id, layer);
  if (target == nullptr) return;
  if (color < 0x1000000) color += 0xFF000000LL;
  target->color = color;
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
  const float tw = textureWidth > 0 ? static_cast<float>(textureWidth) : 1.0f;
  const float th = textureHeight > 0 ? static_cast<float>(textureHeight) : 1.0f;
  const float u0 = u / tw, u1 = (u + w) / tw, v0 = v / th, v1 = (v + h) / th;
  corners[0].u = u0, corners[0].v = v0;
  corners[1].u = u1, corners[1].v = v0;
  corners[2].u = u1, corners[2].v = v1;
  corners[3].u = u0, corners[3].v = v1;
}

void SetQuadTexture(platform::Platform& platform, platform::QuadHandle quad, float u, float v, float w, float h) {
  const platform::ImageHandle image = platform.QuadImage(quad);
  SetQuadTexture(platform.Corners(quad), platform.ImageWidth(image), platform.ImageHeight(image), u, v, w, h);
}

void SetQuadColor(platform::QuadCorners& corners, std::int64_t rgb) {
  const std::uint32_t color = DeviceColor(rgb);
  for (platform::QuadVertex& corner : corners) corner.color = color;
}

void SetQuadColor(platform::Platform& platform, platform::QuadHandle quad, std::int64_t rgb) {
  SetQuadColor(platform.Corners(quad), rgb);
}

namespace {

bool IsMirrored(const Point3& topLeft, const Point3& topRight, const Point3& bottomLeft) {
  const float cross =
      (topRight.x - topLeft.x) * (bottomLeft.y - topLeft.y) - (topRight.y - topLeft.y) * (bottomLeft.x - topLeft.x);
  return cross < 0;
}

// Writes the quad's corners a, b, c, d (screen position and depth), its colour (0xBBGGRR) and its
// texture rectangle, then draws it. A mirrored quad takes its corners in reverse order and its
// texture flipped vertically, so that it stays front-facing and shows the image mirrored.
void DrawCell(platform::Platform& platform, platform::QuadHandle quad, std::int64_t color, int textureWidth,
              int textureHeight, const Point3& a, const Point3& b, const Point3& c, const Point3& d, float u, float v,
              float w, float h, bool mirrored, int alpha) {
  platform::QuadCorners& corners = platform.Corners(quad);
  SetQuadColor(corners, color);
  const Point3* order[4] = {&a, &b, &c, &d};
  if (mirrored) {
    order[0] = &d, order[1] = &c, order[2] = &b, order[3] = &a;
    SetQuadTexture(corners, textureWidth, textureHeight, u, v + h, w, -h);
  } else {
    SetQuadTexture(corners, textureWidth, textureHeight, u, v, w, h);
  }
  for (int i = 0; i < 4; ++i) {
    corners[static_cast<std::size_t>(i)].x = order[i]->x;
    corners[static_cast<std::size_t>(i)].y = order[i]->y;
    corners[static_cast<std::size_t>(i)].z = order[i]->z;
  }
  platform.DrawQuad(quad, 0, 0, alpha);
}

void DrawPlainLayer(GraphicRegistry& registry, const Graphic& graphic, const GraphicLayer& layer,
                    const Point3 (&outer)[2], const Point3& offset, int alpha) {
  Point3 corners[4] = {{outer[0].x, outer[0].y, 0},
                       {outer[1].x, outer[0].y, 0},
                       {outer[1].x, outer[1].y, 0},
                       {outer[0].x, outer[1].y, 0}};
  for (Point3& corner : corners) ProjectPoint(registry.view, corner, graphic.rotation, offset, kFocalLength);
  const bool mirrored = IsMirrored(corners[0], corners[1], corners[3]);
  DrawCell(registry.platform, layer.media->quad, layer.color & 0xFFFFFF, layer.imageWidth, layer.imageHeight,
           corners[0], corners[1], corners[2], corners[3], static_cast<float>(layer.clipX),
           static_cast<float>(layer.clipY), static_cast<float>(layer.clipWidth), static_cast<float>(layer.clipHeight),
           mirrored, alpha);
}

void DrawNineSliceLayer(GraphicRegistry& registry, const Graphic& graphic, const GraphicLayer& layer,
                        const Point3 (&outer)[2], const Point3& offset, int alpha) {
  // Borders run inwards from the outer edges; a mirrored (negative) size turns their direction
  // too, so that the corners stay inside the drawn rectangle.
  const float sx = outer[1].x < outer[0].x ? -1.0f : 1.0f, sy = outer[1].y < outer[0].y ? -1.0f : 1.0f;
  const float xs[4] = {outer[0].x, outer[0].x + sx * static_cast<float>(layer.left),
                       outer[1].x - sx * static_cast<float>(layer.right), outer[1].x};
  const float ys[4] = {outer[0].y, outer[0].y + sy * static_cast<float>(layer.top),
                       outer[1].y - sy * static_cast<float>(layer.bottom), outer[1].y};
  const float us[4] = {static_cast<float>(layer.clipX), static_cast<float>(layer.clipX + layer.left),
                       static_cast<float>(layer.clipX + layer.clipWidth - layer.right),
                       static_cast<float>(layer.clipX + layer.clipWidth)};
  const float vs[4] = {static_cast<float>(layer.clipY), static_cast<float>(layer.clipY + layer.top),
                       static_cast<float>(layer.clipY + layer.clipHeight - layer.bottom),
                       static_cast<float>(layer.clipY + layer.clipHeight)};
  Point3 grid[4][4];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      grid[r][c] = {xs[c], ys[r], 0};
      ProjectPoint(registry.view, grid[r][c], graphic.rotation, offset, kFocalLength);
    }
  }
  const bool mirrored = IsMirrored(grid[0][0], grid[0][3], grid[3][0]);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      DrawCell(registry.platform, layer.media->quad, layer.color & 0xFFFFFF, layer.imageWidth, layer.imageHeight,
               grid[r][c], grid[r][c + 1], grid[r + 1][c + 1], grid[r + 1][c], us[c], vs[r], us[c + 1] - us[c],
               vs[r + 1] - vs[r], mirrored, alpha);
    }
  }
}

}  // namespace

void DrawGraphic(GraphicRegistry& registry, int id, float x, float y, int alpha) {
  Graphic* graphic = FindGraphic(registry, id);
  if (graphic == nullptr) return;
  const float x0 = -graphic->width * graphic->pivotX, y0 = -graphic->height * graphic->pivotY;
  const Point3 outer[2] = {{x0, y0, 0}, {x0 + graphic->width, y0 + graphic->height, 0}};
  const Point3 offset{x, y, 0};
  for (const GraphicLayer& layer : graphic->layers) {
    graphic->posX = x;
    graphic->posY = y;
    if (layer.nineSlice) {
      DrawNineSliceLayer(registry, *graphic, layer, outer, offset, alpha);
    } else {
      DrawPlainLayer(registry, *graphic, layer, outer, offset, alpha);
    }
  }
}

void SetGraphicSmoothing(GraphicRegistry& registry) { registry.platform.SetFilter(platform::Filter::Linear); }

void RotateView(GraphicRegistry& registry, float a, float b, float c) { registry.view = RotationMatrix(a, b, c); }

}  // namespace kestrava::gfx
