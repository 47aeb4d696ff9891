/*
 * Notes the SDL drawing calls that pass through the `__wrap_` functions and makes them again on
 * request. While recording is on, each wrapper turns its arguments into a small struct and appends
 * it to one shared list, then calls SDL's own function and returns its result, so the caller sees
 * no difference. `Play` walks that list in order and hands each entry to SDL directly. The order
 * of use is StartRecording, the drawing, StopRecording, then `Count` and `Play`, which read the
 * list until the next start empties it. No lock guards the list or the flag, so drawing and
 * recording must stay on one thread.
 */
#include "bench/draw_replay.h"

#include <SDL.h>

#include <optional>
#include <variant>
#include <vector>

// The program is linked with --wrap for each of these, so that the engine's calls come here first.
extern "C" {
// The linker resolves the `__real_` names to SDL's own functions. No SDL header declares them, so
// each signature has to be kept equal to SDL's by hand.
int __real_SDL_SetRenderTarget(SDL_Renderer*, SDL_Texture*);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double, const SDL_FPoint*,
                             SDL_RendererFlip);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
}

namespace bench::DrawReplay {
namespace {

// The entries hold no renderer: calls on different renderers would be noted alike and all be
// played on the one given to `Play`. Texture pointers are kept as they are, without ownership.
struct Target {
  SDL_Texture* texture;
};
// No rectangle means that clipping is turned off, which is not the same as an empty rectangle.
struct Clip {
  std::optional<SDL_Rect> rect;
};
struct DrawColor {
  Uint8 r, g, b, a;
};
struct DrawBlend {
  SDL_BlendMode mode;
};
struct Clear {};
struct Fill {
  std::optional<SDL_Rect> rect;
};
struct Copy {
  SDL_Texture* texture;
  std::optional<SDL_Rect> from, to;
};
struct CopyF {
  SDL_Texture* texture;
  std::optional<SDL_Rect> from;
  std::optional<SDL_FRect> to;
};
// Without a `centre` SDL turns the picture about the middle of its destination, so the absence is
// kept too.
struct CopyEx {
  SDL_Texture* texture;
  std::optional<SDL_Rect> from;
  std::optional<SDL_FRect> to;
  double angle;
  std::optional<SDL_FPoint> centre;
  SDL_RendererFlip flip;
};
struct TextureTint {
  SDL_Texture* texture;
  Uint8 r, g, b;
};
struct TextureAlpha {
  SDL_Texture* texture;
  Uint8 a;
};
struct TextureBlend {
  SDL_Texture* texture;
  SDL_BlendMode mode;
};

// Owns copies of both arrays, since the caller may reuse or free its own as soon as the call
// returns.
struct Geometry {
  SDL_Texture* texture;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

using Call = std::variant<Target, Clip, DrawColor, DrawBlend, Clear, Fill, Copy, CopyF, CopyEx, TextureTint,
                          TextureAlpha, TextureBlend, Geometry>;

// Set at compile time, so a wrapper reached while other globals are still being constructed reads
// false and leaves `calls` alone.
constinit bool recording = false;
std::vector<Call> calls;

// Copies what an SDL argument points to, as the caller's rectangle may be gone by the time of the
// replay. Null has a meaning of its own to SDL and is kept as nullopt: a fill with a null
// rectangle is noted as an empty `Fill::rect`, `Pointer` turns that back into null, and the replay
// fills the whole target again.
template <class T>
std::optional<T> Maybe(const T* value) {
  return value ? std::optional(*value) : std::nullopt;
}
// The result points into `value`, so it holds only while the noted call stays where it is in the
// list.
template <class T>
const T* Pointer(const std::optional<T>& value) {
  return value ? &*value : nullptr;
}

// The entry is built by the caller even when recording is off; that costs little for all but
// `Geometry`, whose wrapper checks the flag first.
void Note(Call call) {
  if (recording) calls.push_back(std::move(call));
}

// Goes to the `__real_` functions, because the wrapped ones would append to `calls` while `Play`
// iterates over it if recording were on. A type added to `Call` needs an overload here, or
// `std::visit` does not compile.
struct Player {
  SDL_Renderer* renderer;

  void operator()(const Target& call) const { __real_SDL_SetRenderTarget(renderer, call.texture); }
  void operator()(const Clip& call) const { __real_SDL_RenderSetClipRect(renderer, Pointer(call.rect)); }
  void operator()(const DrawColor& c) const { __real_SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a); }
  void operator()(const DrawBlend& call) const { __real_SDL_SetRenderDrawBlendMode(renderer, call.mode); }
  void operator()(const Clear&) const { __real_SDL_RenderClear(renderer); }
  void operator()(const Fill& call) const { __real_SDL_RenderFillRect(renderer, Pointer(call.rect)); }
  void operator()(const Copy& call) const {
    __real_SDL_RenderCopy(renderer, call.texture, Pointer(call.from), Pointer(call.to));
  }
  void operator()(const CopyF& call) const {
    __real_SDL_RenderCopyF(renderer, call.texture, Pointer(call.from), Pointer(call.to));
  }
  void operator()(const CopyEx& call) const {
    __real_SDL_RenderCopyExF(renderer, call.texture, Pointer(call.from), Pointer(call.to), call.angle,
                             Pointer(call.centre), call.flip);
  }
  // This and the next two change the texture, not the renderer, so after a replay each texture
  // keeps the last value noted for it.
  void operator()(const TextureTint& c) const { __real_SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b); }
  void operator()(const TextureAlpha& call) const { __real_SDL_SetTextureAlphaMod(call.texture, call.a); }
  void operator()(const TextureBlend& call) const { __real_SDL_SetTextureBlendMode(call.texture, call.mode); }
  void operator()(const Geometry& call) const {
    __real_SDL_RenderGeometry(renderer, call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                              call.indices.data(), static_cast<int>(call.indices.size()));
  }
};

}  // namespace

// Clearing keeps the list's capacity, so recording frame after frame seldom has to grow it.
void StartRecording() {
  calls.clear();
  recording = true;
}

void StopRecording() { recording = false; }

int Count() { return static_cast<int>(calls.size()); }

// Colours, clips and targets set before the recording are not in the list; the replay starts from
// the state that the renderer is in. Results of the calls are ignored.
void Play(SDL_Renderer* renderer) {
  for (const Call& call : calls) std::visit(Player{renderer}, call);
}

}  // namespace bench::DrawReplay

extern "C" {
using namespace bench::DrawReplay;

int __wrap_SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
  Note(Target{texture});
  return __real_SDL_SetRenderTarget(renderer, texture);
}
int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  Note(Clip{Maybe(rect)});
  return __real_SDL_RenderSetClipRect(renderer, rect);
}
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  Note(DrawColor{r, g, b, a});
  return __real_SDL_SetRenderDrawColor(renderer, r, g, b, a);
}
int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
  Note(DrawBlend{mode});
  return __real_SDL_SetRenderDrawBlendMode(renderer, mode);
}
int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
  Note(Clear{});
  return __real_SDL_RenderClear(renderer);
}
int __wrap_SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  Note(Fill{Maybe(rect)});
  return __real_SDL_RenderFillRect(renderer, rect);
}
int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to) {
  Note(Copy{texture, Maybe(from), Maybe(to)});
  return __real_SDL_RenderCopy(renderer, texture, from, to);
}
int __wrap_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect* to) {
  Note(CopyF{texture, Maybe(from), Maybe(to)});
  return __real_SDL_RenderCopyF(renderer, texture, from, to);
}
int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect* to,
                             double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
  Note(CopyEx{texture, Maybe(from), Maybe(to), angle, Maybe(centre), flip});
  return __real_SDL_RenderCopyExF(renderer, texture, from, to, angle, centre, flip);
}
int __wrap_SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
  Note(TextureTint{texture, r, g, b});
  return __real_SDL_SetTextureColorMod(texture, r, g, b);
}
int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 a) {
  Note(TextureAlpha{texture, a});
  return __real_SDL_SetTextureAlphaMod(texture, a);
}
int __wrap_SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
  Note(TextureBlend{texture, mode});
  return __real_SDL_SetTextureBlendMode(texture, mode);
}
int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                              const int* indices, int indexCount) {
  // Checked here as well as in `Note`, to spare the copies of both arrays when nothing is
  // recorded. Null indices mean that the vertices are used in order; `indexCount` is then left
  // out, so that no range is formed from a null pointer.
  if (recording) {
    Note(Geometry{texture, {vertices, vertices + count}, {indices, indices + (indices ? indexCount : 0)}});
  }
  return __real_SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}
}
