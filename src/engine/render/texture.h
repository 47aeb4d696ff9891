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
  /// One whose pixels are written in memory, through `SDL_LockTexture`.
  static Texture Streaming(SDL_Renderer* renderer, Pixels size, bool opaque);
  /// Pixels kept in memory alone, for the painter's own blitting: the renderer never sees them.
  static Texture InMemory(Bitmap bitmap, bool opaque);

  /// How it was last set to be drawn, for all copies of it: unknown after it was made or set by other means.
  struct Settings {
    bool known = false;
    Pixel mods;
    int blend = 0;
  };

  SDL_Texture* Get() const { return handle ? handle->texture : nullptr; }
  /// Of one in memory; null for the renderer's.
  Bitmap* Memory() const { return handle && handle->inMemory ? &handle->bitmap : nullptr; }
  /// The same for all copies of one texture, and for no other.
  const void* Identity() const { return handle.get(); }
  Pixels Size() const { return size; }
  bool IsOpaque() const { return opaque; }
  std::size_t Bytes() const { return sizeof(Pixel) * size.x * size.y; }
  Settings& LastSettings() const { return handle->settings; }

 private:
  struct Handle {
    SDL_Texture* texture = nullptr;
    Settings settings;
    bool inMemory = false;
    Bitmap bitmap;

    ~Handle();
  };

  Texture(SDL_Renderer* renderer, Pixels size, bool opaque, int access);

  std::shared_ptr<Handle> handle;
  Pixels size{0};
  bool opaque = false;
};

}  // namespace engine
