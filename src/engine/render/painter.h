#pragma once

#include <vector>

#include "engine/render/frame_cache.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class Composer;
class Mask;
class Sharpness;
class Sprite;

/// Where and how a picture goes down.
struct Quad {
  Affine toWorld;
  /// What the whole picture covers, before `toWorld`.
  Rect rect;
  Color tint;
  bool additive = false;
  /// The part of it that shows, in shares of its size from its bottom left corner.
  Rect part{{0, 0}, {1, 1}};
};

/// Puts pictures on a frame through an SDL renderer, and keeps their textures from frame to frame.
///
/// A picture that was rasterised for the size at which it shows is snapped to whole pixels and copied as it is, which
/// is both the sharpest and, without a GPU, by far the fastest way.
class Painter {
 public:
  /// A still rasterises everything exactly, even what is being scaled.
  enum class Mode { Motion, Still };

  Painter(SDL_Renderer* renderer, Mode mode);
  ~Painter();

  // For drawables

  bool CanShow(const Quad& quad) const;
  /// The pixels to a unit at which to rasterise the quad's picture.
  Vec2 Density(const Quad& quad, Sharpness& sharpness) const;

  /// Calls `rasterise` for a bitmap unless there is one for `key`, which must cover all that the bitmap depends on.
  template <class Rasterise>
  void Draw(const Quad& quad, Fingerprint key, Rasterise rasterise) {
    const bool padded = !IsUpright(quad.toWorld);
    const auto make = [&] { return padded ? rasterise().Padded() : rasterise(); };
    const Fingerprint plain = key.With(padded);
    const Pixel tint = Tint(quad);
    if (Pretints(quad, tint)) {
      const Fingerprint tinted = plain.With(tint.r, tint.g, tint.b, tint.a);
      const Texture* texture = pretinted.Find(tinted);
      if (!texture && Sight(sightings.Get(tinted, [] { return Sighting{}; }), quad)) {
        texture = &pretinted.Get(tinted, [&] { return MakeTexture(Tinted(untinted.Get(plain, make), tint)); });
      }
      if (texture) return Copy(*texture, quad, padded, kUntinted);
    }
    Copy(textures.Get(plain, [&] { return MakeTexture(make()); }), quad, padded, tint);
  }
  /// Keeps a bitmap from which others are derived frame after frame.
  template <class Rasterise>
  const Bitmap& Keep(Fingerprint key, Rasterise rasterise) {
    return bitmaps.Get(key, rasterise);
  }
  /// For the many small things whose sizes keep changing. An empty sprite is a solid rectangle.
  void Stamp(const Quad& quad, const Sprite& sprite);

  // For the renderer

  void BeginFrame(Pixels size, const Camera& camera);
  void SetAlpha(float inherited) { alpha = inherited; }
  void PushMask(const Mask& mask);
  void PopMask();
  const Texture& EndFrame();
  /// What the textures and bitmaps kept from frame to frame hold.
  std::size_t CachedBytes() const;
  /// Lets go of all that they hold, between frames, for a measurement of what is held besides.
  void Forget();
  /// On, what stands still is drawn once into a layer and copies of one texture are drawn together; off, every
  /// picture is drawn anew in every frame, one by one. On to begin with.
  void SetCaching(bool on);
  /// Where the last frame has pictures that were filtered in memory, turned or stretched; for a comparison.
  const std::vector<PixelRect>& Filtered() const;

 private:
  /// Of the renderer, or in memory when the frame is put together there.
  Texture MakeTexture(Bitmap bitmap) const;
  Texture MakeTarget(Pixels size, bool opaque) const;

  struct OpenMask {
    PixelRect outerClip;
    /// Where the backdrop is put back afterwards; empty when clipping does the whole job.
    PixelRect restored;
  };

  /// What was drawn with a tint, in case it comes back.
  struct Sighting {
    std::size_t Bytes() const { return sizeof(Sighting) + sizeof(Fingerprint); }
    mutable long frame = -1;
    mutable int uses = 0;
    /// One after another, before this one.
    mutable int framesBefore = 0;
  };
  /// Pixels tinted in one frame for which a texture of their own pays.
  static constexpr float kPretintPays = 2048;
  /// A fade may keep each tint for a frame or two.
  static constexpr int kSteadyFrames = 2;
  static constexpr Pixel kUntinted{255, 255, 255, 255};

  /// The software renderer blends a tinted copy at a third of the speed of a plain one, so on it a picture whose tint
  /// keeps coming back gets a texture with the tint in its pixels.
  bool Pretints(const Quad& quad, Pixel tint) const;
  /// Counts a use, and tells whether the tint is worth a texture: it has stayed for longer than a step of a fade, or it
  /// is on many copies.
  bool Sight(const Sighting& sighting, const Quad& quad) const;
  static Bitmap Tinted(const Bitmap& untinted, Pixel tint);
  float ShownArea(const Quad& quad) const;

  bool IsUpright(const Affine& toWorld) const;
  Vec2 ShownDensity(const Affine& toWorld) const;
  PixelRect PixelBounds(const Affine& toWorld, const Rect& rect) const;
  Pixel Tint(const Quad& quad) const;

  void Fill(const Quad& quad);
  void Copy(const Texture& texture, const Quad& quad, bool padded, Pixel tint);
  void CopyUpright(const Texture& texture, const Quad& quad, Pixel tint);
  void CopyTurned(const Texture& texture, const Quad& quad, Pixel tint);

  void SetClip(const PixelRect& rect);
  void SaveBackdrop(const Mask& mask, const PixelRect& region);

  SDL_Renderer* renderer;
  Mode mode;
  bool drawsBetweenPixels = false;
  /// On the software renderer, with caching on: the frame is put together in memory.
  bool inMemory = false;

  FrameCache<Texture> textures;
  FrameCache<Bitmap> bitmaps;
  FrameCache<Texture> pretinted;
  /// What the pre-tinted textures were made from, for their next tint.
  FrameCache<Bitmap> untinted;
  FrameCache<Sighting> sightings;
  long frameCount = 0;
  /// Since the allocator last gave memory back.
  std::size_t dropped = 0;
  Texture frame;
  /// What is drawn goes there until the end of the frame.
  std::unique_ptr<Composer> composer;
  /// One for each depth of masks.
  std::vector<Texture> backdrops;

  Affine worldToPixels;
  PixelRect clip;
  float alpha = 1;
  std::vector<OpenMask> openMasks;
};

/// The size of a bitmap that shows `size` units at `density`.
inline Pixels RasterSize(Vec2 size, Vec2 density) { return glm::max(Pixels(glm::round(size * density)), 1); }

}  // namespace engine
