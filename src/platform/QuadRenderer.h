// Draws textured quads with SDL_RenderGeometry on any SDL renderer (the window's, or a software
// renderer over an offscreen surface). Shared by both platforms. Quads of an opaque image drawn
// fully opaque are copied without blending, which gives the same pixels for less work; quads can
// also be queued for the frame, so that what a later opaque quad over the whole output hides is
// never drawn, nor is its texture made.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/ImageDecode.h"
#include "platform/Platform.h"

namespace kestrava::platform {

class QuadRenderer {
 public:
  explicit QuadRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~QuadRenderer();
  QuadRenderer(const QuadRenderer&) = delete;
  QuadRenderer& operator=(const QuadRenderer&) = delete;

  // The texture of an image, made on first use; nullptr when it can't be made.
  SDL_Texture* Texture(ImageHandle handle, const RgbaImage& image);
  // The image's texture when it has one, else nullptr.
  SDL_Texture* MadeTexture(ImageHandle handle) const;
  void ForgetTexture(ImageHandle handle);
  bool HasTexture(ImageHandle handle) const { return textures_.contains(handle); }
  // Forgets the image's texture but keeps it, for the next image of its size to take in place of
  // a new one, until DropSpareTextures. No queued quad may use it.
  void SetTextureAside(ImageHandle handle);
  void DropSpareTextures();
  struct Quad {
    SDL_Texture* texture;  // nullptr: made at the flush, from `image`, by the texture source
    QuadCorners corners;
    float offsetX, offsetY;
    int alpha;
    BlendMode blend;
    Filter filter;
    bool opaque;  // the image has no transparent pixel
    ImageHandle image = 0;
  };
  // Gives the texture of a queued quad's image (nullptr when it can't be made), and whether the
  // image is opaque.
  using TextureSource = std::function<SDL_Texture*(ImageHandle image, bool& opaque)>;
  void SetTextureSource(TextureSource source) { source_ = std::move(source); }
  void Draw(const Quad& quad);
  // Queued quads are drawn, in order, by Flush. Discard drops them when the output is cleared;
  // DropQueued when they would only repeat the last frame.
  void Queue(const Quad& quad) { queued_.push_back(quad); }
  void Flush();
  void Discard() {
    queued_.clear();
    drawn_.clear();
  }
  void DropQueued() { queued_.clear(); }
  // Whether the queued quads are exactly those of the frame flushed last, so that presenting them
  // would show the same picture again.
  bool QueueRepeatsLastFrame() const;
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  // An opaque quad over the whole output of this size: nothing queued before it shows.
  static bool CoversOutput(const Quad& quad, int width, int height);
  // Gives a queued quad its texture; false when it has none.
  bool Resolve(Quad& quad);
  // A texture set aside of this size, taken; nullptr when there is none.
  SDL_Texture* TakeSpareTexture(int width, int height);

  SDL_Renderer* renderer_;
  TextureSource source_;
  std::map<ImageHandle, SDL_Texture*> textures_;
  std::vector<SDL_Texture*> spares_;
  std::vector<Quad> queued_;
  std::vector<Quad> drawn_;  // the quads of the last flush
};

}  // namespace kestrava::platform
