#include "platform/QuadRenderer.h"

#include <algorithm>

namespace kestrava::platform {

QuadRenderer::~QuadRenderer() {
  for (auto& [handle, texture] : textures_) SDL_DestroyTexture(texture);
}

SDL_Texture* QuadRenderer::Texture(ImageHandle handle, const RgbaImage& image) {
  auto found = textures_.find(handle);
  if (found != textures_.end()) return found->second;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
  textures_[handle] = texture;
  return texture;
}

void QuadRenderer::ForgetTexture(ImageHandle handle) {
  auto found = textures_.find(handle);
  if (found == textures_.end()) return;
  SDL_DestroyTexture(found->second);
  textures_.erase(found);
}

void QuadRenderer::Draw(SDL_Texture* texture, const QuadCorners& corners, float offsetX, float offsetY, int alpha,
                        BlendMode blend, Filter filter) {
  if (texture == nullptr) return;
  const Uint8 a = static_cast<Uint8>(std::clamp(alpha, 0, 255));
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& c = corners[i];
    vertices[i].position = {c.x + offsetX, c.y + offsetY};
    vertices[i].color = {static_cast<Uint8>(c.color >> 16), static_cast<Uint8>(c.color >> 8),
                         static_cast<Uint8>(c.color), a};
    vertices[i].tex_coord = {c.u, c.v};
  }
  // Only front faces are drawn: corners clockwise on screen (y down) give a positive cross product.
  const float cross = (corners[1].x - corners[0].x) * (corners[3].y - corners[0].y) -
                      (corners[1].y - corners[0].y) * (corners[3].x - corners[0].x);
  if (cross < 0) return;
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureBlendMode(texture, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, filter == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

}  // namespace kestrava::platform
