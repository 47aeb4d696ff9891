#pragma once

#include <memory>

#include "engine/render/bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Pixels that a renderer holds. It must not outlive that renderer.
class Texture {
 public:
  Texture() = default;
  Texture(SDL_Renderer* renderer, const Bitmap& bitmap);
  /// One that can be drawn into.
  static Texture Target(SDL_Renderer* renderer, Pixels size, bool opaque);

  SDL_Texture* Get() const { return handle.get(); }
  Pixels Size() const { return size; }
  bool IsOpaque() const { return opaque; }
  std::size_t Bytes() const { return sizeof(Pixel) * size.x * size.y; }

 private:
  Texture(SDL_Renderer* renderer, Pixels size, bool opaque, int access);

  std::shared_ptr<SDL_Texture> handle;
  Pixels size{0};
  bool opaque = false;
};

}  // namespace engine
