#pragma once

// For the renderer's own source files only: it brings in SDL.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/blitter.h"
#include "engine/render/sdl.h"
#include "engine/render/texture.h"

namespace engine {

/// Holds what the painter puts on a frame until the frame is complete, and then puts it together with as little work
/// as it takes. What stood still since the last frame is drawn once into a layer that the frames after it copy whole,
/// for as long as all of it is drawn again alike; what lies over it is drawn after it, which only moves something
/// under a picture that it does not touch. Runs of copies of one texture go to the renderer in one call.
///
/// On the software renderer it puts the frame together in memory, blitting itself: there the renderer would blit every
/// copy on its own however they were batched, and make a new picture for every one that is turned. It keeps the last
/// frame, and draws again only the squares where a picture came, went or changed, from the layer up.
///
/// With caching off it makes the renderer's calls one by one, in the order in which they came.
class Composer {
 public:
  /// One thing put on the frame, with the clip that it is drawn in.
  struct Op {
    enum class Kind : std::uint8_t { Fill, Copy, CopyScaled, CopyTurned, SaveBackdrop, RestoreBackdrop };

    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    /// The colour of a fill, or the colour and alpha mods of a copy.
    Pixel tint;
    PixelRect clip;
    SDL_Rect from{};
    SDL_Rect to{};
    /// For the copies that may fall between pixels.
    SDL_FRect toExactly{};
    double degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Texture texture;
    /// What a backdrop is saved into or put back from.
    Texture backdrop;
    /// Of all of the above, set as it is added.
    std::uint64_t hash = 0;

    /// Alike when they put the same pixels on the same frame.
    bool operator==(const Op& other) const;
    std::uint64_t Hash() const;
    /// What it may change on the frame.
    PixelRect Reach() const;
    /// A backdrop reads the frame, so that nothing after one can be drawn ahead of what came before it.
    bool ReadsFrame() const { return kind == Kind::SaveBackdrop; }
  };

  Composer(SDL_Renderer* renderer, bool drawsBetweenPixels);

  void Begin(const Texture& frame, Pixel background);
  void Add(Op op);
  /// Puts all that was added on the frame and leaves the renderer drawing to its window.
  void Finish();

  void SetCaching(bool on);
  bool IsCaching() const { return caching; }
  /// Of the layer and the stretched pictures kept.
  std::size_t Bytes() const { return layer.Bytes() + stretchedBytes; }
  void Forget();
  /// Frames that the layer has been drawn from scratch in, since the start; for a measurement.
  long LayerRedraws() const { return redraws; }
  /// Where the last frame put the pixels of a picture in memory filtered, turned or stretched, as SDL's software
  /// renderer would place and filter them only to within a pixel; for a comparison.
  const std::vector<PixelRect>& Filtered() const { return filtered; }

 private:
  /// Makes the renderer's calls for the ops, keeping track of the state that they set so that it is set only when it
  /// changes, and joining copies of one texture into one call.
  class Pen;

  /// Whether the layer still holds, and if not plans a new one: true when the new one is to be drawn. Marks the ops
  /// that the layer holds.
  bool ChooseLayer(std::vector<bool>& inLayer);
  /// Draws the layer again when it no longer holds, copies it and draws the rest over it.
  void DrawOverLayer();
  /// The same in the pixels of the frame, which is a streaming texture on the software renderer.
  void ComposeInMemory();
  /// Within `within` only.
  void DrawInMemory(const PixelView& target, const Op& op, const PixelRect& within);
  /// `from` of the op's texture filtered to `size`, as it is drawn stretched at any place: null where it is too large
  /// to keep.
  const Bitmap* Stretched(const Op& op, const PixelRect& from, Pixels size);
  /// Notes the squares of the frame where a picture of this frame or the last is not drawn alike in the other: all of
  /// them unless the frame's pixels are still the last frame's.
  void MarkChanges(Pixels size, bool kept);
  /// Runs of those squares, cut to `reach`.
  template <class Visit>
  void ForChangedRuns(const PixelRect& reach, Visit visit) const;
  /// Whether the layer holds for this frame: every op of it comes again, in the same order, and nothing that comes
  /// before one of them in the frame touches it. Marks the ops that it holds.
  bool LayerHolds(std::vector<bool>& inLayer) const;
  /// Marks the ops that a new layer would hold: those that the last frame had too, unless something drawn before them
  /// touches them. False when too few would be in it to pay.
  bool PlanLayer(std::vector<bool>& inLayer) const;
  void DrawLayer(const std::vector<bool>& inLayer);
  /// Whether something that came before the op in the frame has lately moved over where it lies: a layer with it in
  /// would soon be stale.
  bool IsRestless(std::size_t index) const;
  /// Notes where what changed since the last frame lies, and what the frame held.
  void Remember(const std::vector<bool>& inLayer);

  SDL_Renderer* renderer;
  bool drawsBetweenPixels;
  bool caching = true;

  Texture frame;
  Pixel background;
  std::vector<Op> ops;

  Texture layer;
  Pixel layerBackground;
  /// What the layer holds, in order.
  std::vector<Op> layerOps;
  std::unordered_set<std::uint64_t> lastFrame;
  std::unordered_set<std::uint64_t> thisFrame;
  /// After a layer that lasted for less than two frames, the next one waits: the scene is changing all over.
  int framesToWait = 0;
  int nextWait = 1;
  long layerFrames = 0;
  long redraws = 0;
  long frameCount = 0;

  /// Of the frame in squares, where ops that changed from one frame to the next lately were.
  struct Unrest {
    long until = -1;
    /// The earliest place in a frame of any of them.
    std::size_t first = 0;
  };
  Pixels unrestSize{0};
  std::vector<Unrest> unrest;

  /// Of the frame in memory: where its pixels were, what the last frame drew, and where this one changes.
  Texture lastTarget;
  const Pixel* lastPixels = nullptr;
  Pixel lastBackground;
  std::vector<Op> lastOps;
  std::vector<PixelRect> filtered;
  Pixels changeTiles{0};
  std::vector<bool> changed;

  /// Stretched pictures as they were filtered, for as long as the frames draw them: a trail's stamps come at a few
  /// sizes, many times a frame, and a picture over changed squares is drawn in pieces. Each holds its texture, so that
  /// no other can come at its place.
  struct StretchedKey {
    const void* texture;
    PixelRect from;
    Pixels size;
    bool operator==(const StretchedKey& other) const {
      return texture == other.texture && from.min == other.from.min && from.max == other.from.max && size == other.size;
    }
  };
  struct StretchedHash {
    std::size_t operator()(const StretchedKey& key) const;
  };
  struct StretchedPicture {
    Texture texture;
    Bitmap pixels;
    long frame = 0;
  };
  std::unordered_map<StretchedKey, StretchedPicture, StretchedHash> stretched;
  std::size_t stretchedBytes = 0;
};

}  // namespace engine
