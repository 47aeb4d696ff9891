/*
 * Wraps an SDL texture or a plain bitmap in one handle that all copies share. `Target`,
 * `Streaming` and the bitmap constructor differ in the access mode they hand to the private
 * constructor, while `InMemory` makes no SDL texture and needs no renderer. The SDL texture is
 * destroyed when the last copy lets go of the handle.
 */
#include "engine/render/texture.h"

#include "engine/render/sdl.h"

namespace engine {

Texture::Texture(SDL_Renderer* renderer, Pixels size, bool opaque, int access) : size(size), opaque(opaque) {
  const SDL_PixelFormatEnum format = opaque ? sdl::kOpaqueFormat : sdl::kPixelFormat;
  handle = std::make_shared<Handle>();
  handle->texture = sdl::Require(SDL_CreateTexture(renderer, format, access, size.x, size.y), "a texture").release();
  SDL_SetTextureScaleMode(Get(), SDL_ScaleModeLinear);
}

Texture::Handle::~Handle() {
  // Null for pixels kept in memory.
  if (texture) SDL_DestroyTexture(texture);
}

Texture::Texture(SDL_Renderer* renderer, const Bitmap& bitmap)
    : Texture(renderer, bitmap.Size(), bitmap.IsOpaque(), SDL_TEXTUREACCESS_STATIC) {
  SDL_UpdateTexture(Get(), nullptr, bitmap.Row(0), bitmap.Pitch());
}

Texture Texture::Target(SDL_Renderer* renderer, Pixels size, bool opaque) {
  return {renderer, size, opaque, SDL_TEXTUREACCESS_TARGET};
}

Texture Texture::Streaming(SDL_Renderer* renderer, Pixels size, bool opaque) {
  return {renderer, size, opaque, SDL_TEXTUREACCESS_STREAMING};
}

Texture Texture::InMemory(Bitmap bitmap, bool opaque) {
  Texture texture;
  // Read before the bitmap is moved away below.
  texture.size = bitmap.Size();
  texture.opaque = opaque;
  texture.handle = std::make_shared<Handle>();
  texture.handle->inMemory = true;
  texture.handle->bitmap = std::move(bitmap);
  return texture;
}

}  // namespace engine
