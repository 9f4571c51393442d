// Draws textured quads with SDL_RenderGeometry on any SDL renderer (the window's, or a software
// renderer over an offscreen surface). Shared by both platforms.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/ImageDecode.h"
#include "platform/Platform.h"

namespace kestrava::platform {

class QuadRenderer {
 public:
  explicit QuadRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~QuadRenderer();
  QuadRenderer(const QuadRenderer&) = delete;
  QuadRenderer& operator=(const QuadRenderer&) = delete;

  // The texture of an image, made on first use.
  SDL_Texture* Texture(ImageHandle handle, const RgbaImage& image);
  void ForgetTexture(ImageHandle handle);
  void Draw(SDL_Texture* texture, const QuadCorners& corners, float offsetX, float offsetY, int alpha, BlendMode blend,
            Filter filter);
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  SDL_Renderer* renderer_;
  std::map<ImageHandle, SDL_Texture*> textures_;
};

}  // namespace kestrava::platform
