#pragma once

// For the renderer's own source files only: it brings in SDL.

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "engine/base/log.h"
#include "engine/render/bitmap.h"

namespace engine::sdl {

/// The layout of `Pixel`, with and without its alpha.
inline constexpr SDL_PixelFormatEnum kPixelFormat = SDL_PIXELFORMAT_BGRA32;
inline constexpr SDL_PixelFormatEnum kOpaqueFormat = SDL_PIXELFORMAT_XRGB8888;

struct Release {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
template <class T>
using Owned = std::unique_ptr<T, Release>;

/// Takes what SDL has made, or throws with SDL's reason.
template <class T>
Owned<T> Require(T* made, std::string_view what) {
  if (!made) throw std::runtime_error(fmt::format("Cannot create {}: {}", what, SDL_GetError()));
  return Owned<T>(made);
}

/// A surface over the bitmap's own pixels.
inline Owned<SDL_Surface> View(const Bitmap& bitmap) {
  return Require(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.Row(0)), bitmap.Size().x, bitmap.Size().y,
                                                    32, bitmap.Pitch(), kPixelFormat),
                 "a surface");
}

inline SDL_RWops* Reader(std::string_view bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

inline SDL_Rect ToSdl(const PixelRect& rect) { return {rect.min.x, rect.min.y, rect.Size().x, rect.Size().y}; }

}  // namespace engine::sdl
