/*
 * Draws textured quads through the SDL renderer from a queue that Flush empties once per frame.
 * Textures are made from an image's pixels on first use, keyed by image handle, and Resolve asks
 * the source callback for those of queued quads not yet made. Flush skips every quad under the
 * last opaque quad that covers the whole output, draws the rest in order, and keeps the queue as
 * drawn_ so the next frame can be compared with it. Textures set aside keep their size and are
 * reused for a later image of the same size before a new one is made.
 */
#include "platform/QuadRenderer.h"

#include <algorithm>

namespace kestrava::platform {

QuadRenderer::~QuadRenderer() {
  // Spares are not in textures_, so both sets are destroyed.
  for (auto& [handle, texture] : textures_) SDL_DestroyTexture(texture);
  DropSpareTextures();
}

SDL_Texture* QuadRenderer::Texture(ImageHandle handle, const RgbaImage& image) {
  auto found = textures_.find(handle);
  if (found != textures_.end()) return found->second;
  // A 2 x 3 image needs 24 bytes; a shorter buffer makes no texture.
  if (image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    return nullptr;  // the pixels are gone (they went into a texture of an earlier renderer)
  }
  SDL_Texture* texture = TakeSpareTexture(image.width, image.height);
  if (texture == nullptr) {
    texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  }
  if (texture == nullptr) return nullptr;
  // The pitch is 4 bytes per pixel, with no padding between rows.
  SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
  textures_[handle] = texture;
  return texture;
}

// Looks up without making one; nullptr when none was made.
SDL_Texture* QuadRenderer::MadeTexture(ImageHandle handle) const {
  auto found = textures_.find(handle);
  return found == textures_.end() ? nullptr : found->second;
}

void QuadRenderer::ForgetTexture(ImageHandle handle) {
  // Checked before anything else: when neither a texture nor a queued quad uses the handle there
  // is nothing to flush or destroy.
  const bool queued = std::ranges::any_of(queued_, [&](const Quad& quad) { return quad.image == handle; });
  auto found = textures_.find(handle);
  if (found == textures_.end() && !queued) return;
  Flush();  // queued quads may still use it, or want it made
  // Looked up again, since the flush may have made the texture.
  found = textures_.find(handle);
  if (found == textures_.end()) return;
  drawn_.clear();  // a new texture may come to the same address
  SDL_DestroyTexture(found->second);
  textures_.erase(found);
}

void QuadRenderer::SetTextureAside(ImageHandle handle) {
  auto found = textures_.find(handle);
  if (found == textures_.end()) return;
  drawn_.clear();  // another image may come to the texture
  spares_.push_back(found->second);
  textures_.erase(found);
}

SDL_Texture* QuadRenderer::TakeSpareTexture(int width, int height) {
  for (auto spare = spares_.begin(); spare != spares_.end(); ++spare) {
    // A texture whose size can't be queried is passed over; the first spare of exactly this size
    // is taken.
    int spareWidth = 0, spareHeight = 0;
    if (SDL_QueryTexture(*spare, nullptr, nullptr, &spareWidth, &spareHeight) == 0 && spareWidth == width &&
        spareHeight == height) {
      SDL_Texture* texture = *spare;
      spares_.erase(spare);
      return texture;
    }
  }
  return nullptr;
}

void QuadRenderer::DropSpareTextures() {
  for (SDL_Texture* spare : spares_) SDL_DestroyTexture(spare);
  spares_.clear();
}

bool QuadRenderer::CoversOutput(const Quad& quad, int width, int height) {
  if (!quad.opaque || quad.alpha < 255 || quad.blend != BlendMode::Normal ||
      (quad.texture == nullptr && quad.image == 0)) {
    return false;
  }
  const auto x = [&](int i) { return quad.corners[i].x + quad.offsetX; };
  const auto y = [&](int i) { return quad.corners[i].y + quad.offsetY; };
  // An upright rectangle, corners clockwise from the top left, over the whole output.
  return x(0) == x(3) && x(1) == x(2) && y(0) == y(1) && y(2) == y(3) && x(0) <= 0 && y(0) <= 0 &&
         x(1) >= static_cast<float>(width) && y(2) >= static_cast<float>(height);
}

void QuadRenderer::Flush() {
  std::size_t first = 0;
  int width = 0, height = 0;
  const bool sized = SDL_GetRendererOutputSize(renderer_, &width, &height) == 0;
  // Searched from the end, so the last full cover wins; without a known output size every quad is
  // drawn.
  for (std::size_t i = queued_.size(); sized && i-- > 0;) {
    // Made first, a cover's texture tells whether it is there and opaque after all.
    if (CoversOutput(queued_[i], width, height) && Resolve(queued_[i]) && CoversOutput(queued_[i], width, height)) {
      first = i;
      break;
    }
  }
  for (std::size_t i = first; i < queued_.size(); ++i) {
    if (Resolve(queued_[i])) Draw(queued_[i]);
  }
  // drawn_ keeps the whole queue, skipped quads included, for QueueRepeatsLastFrame.
  drawn_.swap(queued_);
  queued_.clear();
}

bool QuadRenderer::Resolve(Quad& quad) {
  // Without a source callback, a quad whose texture is not yet made stays undrawn.
  if (quad.texture == nullptr && quad.image != 0 && source_) quad.texture = source_(quad.image, quad.opaque);
  return quad.texture != nullptr;
}

bool QuadRenderer::QueueRepeatsLastFrame() const {
  const auto same = [](const Quad& a, const Quad& b) {
    if (a.texture != b.texture || a.image != b.image || a.offsetX != b.offsetX || a.offsetY != b.offsetY ||
        a.alpha != b.alpha || a.blend != b.blend || a.filter != b.filter) {
      return false;
    }
    for (int i = 0; i < 4; ++i) {
      const QuadVertex &p = a.corners[i], &q = b.corners[i];
      if (p.x != q.x || p.y != q.y || p.u != q.u || p.v != q.v || p.color != q.color) return false;
    }
    return true;
  };
  // Texture pointers are compared, which is why drawn_ is cleared whenever a texture may be freed
  // or reused.
  return !drawn_.empty() && std::equal(queued_.begin(), queued_.end(), drawn_.begin(), drawn_.end(), same);
}

void QuadRenderer::Draw(const Quad& quad) {
  if (quad.texture == nullptr) return;
  const QuadCorners& corners = quad.corners;
  // An alpha of 300 becomes 255, and -5 becomes 0.
  const Uint8 a = static_cast<Uint8>(std::clamp(quad.alpha, 0, 255));
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& c = corners[i];
    vertices[i].position = {c.x + quad.offsetX, c.y + quad.offsetY};
    // For 0x336699 the shifts give red 0x33, green 0x66 and blue 0x99; the casts keep the low 8
    // bits.
    vertices[i].color = {static_cast<Uint8>(c.color >> 16), static_cast<Uint8>(c.color >> 8),
                         static_cast<Uint8>(c.color), a};
    vertices[i].tex_coord = {c.u, c.v};
  }
  // Only front faces are drawn: corners clockwise on screen (y down) give a positive cross product.
  const float cross = (corners[1].x - corners[0].x) * (corners[3].y - corners[0].y) -
                      (corners[1].y - corners[0].y) * (corners[3].x - corners[0].x);
  // Corners (0,0), (10,0), (10,10), (0,10) give 100 and are drawn; the same square mirrored gives
  // -100 and is skipped. A flat quad, at 0, is still drawn.
  if (cross < 0) return;
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_BlendMode mode = quad.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  // An opaque texture drawn at full alpha needs no blending, so it is copied.
  if (quad.blend == BlendMode::Normal && quad.opaque && a == 255) mode = SDL_BLENDMODE_NONE;
  SDL_SetTextureBlendMode(quad.texture, mode);
  SDL_SetTextureScaleMode(quad.texture, quad.filter == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderGeometry(renderer_, quad.texture, vertices, 4, kIndices, 6);
}

}  // namespace kestrava::platform
